/*
 * Gives components their shared behaviour: the enabled state with its hooks, and timed work by
 * coroutine or method name. Timed work is handed to the engine, with the component passed along as
 * its owner when it is started.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

std::string_view Component::TypeName() const {
    return type_ ? std::string_view(type_->name) : "Component";
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored, and a component being destroyed gets no more hooks
    // from here.
    if (!awoken_ || destroying_) return;
    if (enabled && owner_->activeInHierarchy() && !enabledCalled_) {
        // enabledCalled_ changes before the hook runs, so a SetEnabled call made inside the hook
        // sees the new state and the hooks stay paired.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

std::uint64_t Component::StartCoroutine(Coroutine routine) {
    // An inactive owner starts nothing, and the caller gets id 0.
    if (!owner_->activeInHierarchy()) {
        Debug::LogError("Cannot start a timed sequence on '" + owner_->name + "': the object is inactive");
        return 0;
    }
    return engine().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(std::uint64_t id) {
    engine().StopCoroutine(id);
}
void Component::StopAllCoroutines() {
    engine().StopCoroutines(*this);
}

void Component::Invoke(std::string_view methodName, float delay) {
    const MethodInfo* method = type_ ? type_->FindMethod(methodName) : nullptr;
    // A delayed call has no argument to pass, so a method that takes one is refused like an
    // unknown name.
    if (!method || method->arg != ArgKind::None) {
        Debug::LogError("Invoke: " + std::string(TypeName()) + " on '" + owner_->name + "' has no method '" +
                        std::string(methodName) + "' without arguments");
        return;
    }
    engine().ScheduleCall(*this, *method, delay);
}

void Component::CancelInvoke() {
    engine().CancelCalls(*this);
}
bool Component::IsInvoking() const {
    return engine().HasCalls(*this);
}

void Component::ReportMissing(const void* member, std::string_view referredType) const {
    const std::string who = std::string(TypeName()) + " on '" + owner_->Path() + "': ";
    // The field is found by asking each one whether it holds `member`, which is why callers must
    // pass the member itself and not a copy. The first match is logged and ends the search.
    if (type_)
        for (const FieldInfo& f : type_->fields)
            if (f.holds(this, member)) return Debug::LogError(who + "required field '" + f.name + "' is not set");
    Debug::LogError(who + "no " + std::string(referredType) + " is alive");
}

}  // namespace engine
