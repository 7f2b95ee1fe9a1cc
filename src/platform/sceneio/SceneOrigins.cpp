#include "platform/sceneio/SceneOrigins.h"

namespace engine {

void SceneOrigins::Record(std::string expanded, std::string source, std::string useSite) {
    origins_.insert_or_assign(std::move(expanded), Origin{std::move(source), std::move(useSite)});
}

std::string SceneOrigins::Describe(const std::string& expanded, std::string_view what) const {
    // The longest recorded prefix that ends at a segment boundary.
    std::string prefix = expanded;
    for (;;) {
        if (const auto found = origins_.find(prefix); found != origins_.end()) {
            const Origin& origin = found->second;
            std::string text = origin.source + expanded.substr(prefix.size()) + ": " + std::string(what);
            if (!origin.useSite.empty()) text += " (in the template used at " + origin.useSite + ")";
            return text;
        }
        const std::size_t slash = prefix.rfind('/');
        if (slash == std::string::npos || slash == 0) break;
        prefix.resize(slash);
    }
    return expanded + ": " + std::string(what);
}

}  // namespace engine
