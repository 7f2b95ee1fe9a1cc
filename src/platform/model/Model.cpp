/*
 * Looks a clip up by exact name; of duplicates the first wins.
 */
#include "platform/model/Model.h"

namespace engine {

int Model::FindAnimation(std::string_view name) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
