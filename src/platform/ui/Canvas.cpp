/*
 * Registers the Canvas component, which describes no fields of its own.
 */
#include "platform/ui/Canvas.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Canvas);

}  // namespace engine
