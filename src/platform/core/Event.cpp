#include "platform/core/Event.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

void BoundCall::Run() const {
    Component* c = target.Get();
    if (!c) {
        Debug::LogError("Bound call to " + (method ? method->name : std::string("?")) + " on '" + targetPath +
                        "': the target no longer exists");
        return;
    }
    method->call(*c, arg);
}

void Event::Invoke() {
    // Listeners added while running wait for the next Invoke.
    const std::size_t boundCount = bound_.size();
    const std::size_t listenerCount = listeners_.size();
    for (std::size_t i = 0; i < boundCount && i < bound_.size(); ++i) bound_[i].Run();
    for (std::size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];  // a listener may clear the list under itself
        listener();
    }
}

}  // namespace engine
