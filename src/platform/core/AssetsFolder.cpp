/*
 * Starts the path at HH_SOURCE_ASSETS, where it stays until Set.
 */
#include "platform/core/AssetsFolder.h"

namespace engine {

AssetsFolder::AssetsFolder() : path_(HH_SOURCE_ASSETS) {}

}  // namespace engine
