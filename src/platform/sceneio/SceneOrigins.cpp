/*
 * Traces a path of the expanded scene back to where its text was written and words the failure
 * message from that. A source is a single string: either a path of the scene file, or a mark, a
 * level's index and a path inside that level, which LevelOf takes apart again. Record fills the
 * map during expansion; Describe later finds the closest recorded ancestor of a failing path and
 * At turns its source into text.
 */
#include "platform/sceneio/SceneOrigins.h"

#include <charconv>

namespace engine {
namespace {

// Paths of the scene file start with '/', so this cannot be mistaken for one.
constexpr char kLevelMark = '@';

}  // namespace

std::size_t SceneOrigins::AddLevel(LevelSource level) {
    levels_.push_back(std::move(level));
    return levels_.size() - 1;
}

std::string SceneOrigins::LevelPath(std::size_t level, std::string_view path) {
    return kLevelMark + std::to_string(level) + std::string(path);
}

void SceneOrigins::Record(std::string expanded, std::string source, std::string useSite) {
    // A later record replaces an earlier one for the same path, so what is recorded last decides
    // the source.
    origins_.insert_or_assign(std::move(expanded), Origin{std::move(source), std::move(useSite)});
}

// Sets path only when it returns a level: "@12/rooms/3" gives level 12 and "/rooms/3", as the
// number ends at the first non-digit.
const LevelSource* SceneOrigins::LevelOf(std::string_view source, std::string_view& path) const {
    if (source.empty() || source.front() != kLevelMark) return nullptr;
    std::size_t level = 0;
    const auto [end, ec] = std::from_chars(source.data() + 1, source.data() + source.size(), level);
    if (ec != std::errc() || level >= levels_.size()) return nullptr;
    path = source.substr(static_cast<std::size_t>(end - source.data()));
    return &levels_[level];
}

std::string SceneOrigins::At(const std::string& file, std::string_view source, std::string_view what) const {
    std::string_view path;
    if (const LevelSource* level = LevelOf(source, path)) return level->Describe(path, what);
    return file + ": " + std::string(source) + ": " + std::string(what);
}

std::string SceneOrigins::Describe(const std::string& file, const std::string& expanded, std::string_view what) const {
    // The longest recorded prefix that ends at a segment boundary.
    std::string prefix = expanded;
    // With only "/objects/3" recorded, from "/templates/Door", a failure at
    // "/objects/3/components/0" is cut back twice and reported at "/templates/Door/components/0".
    // Cutting at slashes keeps "/objects/1" from answering for "/objects/12".
    for (;;) {
        if (const auto found = origins_.find(prefix); found != origins_.end()) {
            const Origin& origin = found->second;
            std::string text = At(file, origin.source + expanded.substr(prefix.size()), what);
            if (origin.useSite.empty()) return text;
            std::string_view path;
            const LevelSource* level = LevelOf(origin.useSite, path);
            return text + " (in the template used at " + (level ? level->Where(path) : origin.useSite) + ")";
        }
        const std::size_t slash = prefix.rfind('/');
        if (slash == std::string::npos || slash == 0) break;
        prefix.resize(slash);
    }
    return file + ": " + expanded + ": " + std::string(what);
}

}  // namespace engine
