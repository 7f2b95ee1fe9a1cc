/*
 * Holds the process-wide table of component descriptors and the list of name clashes. Add creates
 * an empty descriptor under a name and hands it back to be filled in, while Find looks it up
 * later. Both containers sit in function-local statics, so the first registration to run
 * constructs them, whatever the order of translation units.
 */
#include "platform/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {

struct Registration {
    std::unique_ptr<TypeDescriptor> descriptor;
    std::string source;
};

// Registration happens during static initialisation, from many translation units.
std::map<std::string, Registration, std::less<>>& Types() {
    static std::map<std::string, Registration, std::less<>> types;
    return types;
}

std::vector<std::string>& ConflictList() {
    static std::vector<std::string> conflicts;
    return conflicts;
}

}  // namespace

const FieldInfo* TypeDescriptor::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeDescriptor::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

TypeDescriptor* TypeRegistry::Add(std::string name, std::string source) {
    // The key is a copy of name, which leaves name intact for the conflict message below and for
    // the move into the descriptor.
    auto [it, added] = Types().try_emplace(name);
    if (!added) {
        ConflictList().push_back("component name '" + name + "' is registered twice: in " + it->second.source +
                                 " and in " + source);
        return nullptr;
    }
    it->second = {std::make_unique<TypeDescriptor>(), std::move(source)};
    it->second.descriptor->name = std::move(name);
    return it->second.descriptor.get();
}

const TypeDescriptor* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    // The transparent std::less<> compares string_view keys directly, so no temporary string is
    // built.
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.descriptor.get();
}

const std::vector<std::string>& TypeRegistry::Conflicts() {
    return ConflictList();
}

}  // namespace engine
