/*
 * Ties a name check to the prop's one field; the check answers with a message for a bad name and
 * an empty string for a good one.
 */
#include "platform/model/Prop.h"

#include <algorithm>
#include <filesystem>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

std::string ModelNameProblem(const std::string& name, const ReadContext& ctx) {
    // all_of is true of an empty name, hence the separate test. Without dots or slashes the path
    // stays inside the models folder.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    if (!plain) return "'" + name + "' is not a model name (lower-case letters, digits and dashes)";
    const std::filesystem::path file = ctx.assets() / "models" / (name + ".glb");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "no model " + file.string();
    return "";
}

HH_REGISTER_COMPONENT(Prop);

void Prop::Describe(TypeInfo<Prop>& t) {
    t.field(HH_MEMBER(model), ModelNameProblem);
}

}  // namespace engine
