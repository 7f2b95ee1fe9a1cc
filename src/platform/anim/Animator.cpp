/*
 * Keeps an object's named booleans in a plain list that is searched from the front on each SetBool
 * or GetBool. An undeclared name is logged; a write to it is dropped and a read gives false.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Animator);

void AnimatorParameter::Describe(TypeInfo<AnimatorParameter>& t) {
    t.field(HH_MEMBER(name)).field(HH_MEMBER(value));
}

void Animator::Describe(TypeInfo<Animator>& t) {
    t.field(HH_MEMBER(parameters));
}

std::size_t Animator::IndexOf(std::string_view name) const {
    // The first match wins, so with duplicate names the later entries are never reached by name.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return kUndeclared;
}

void Animator::SetBool(std::string_view name, bool value) {
    const std::size_t i = IndexOf(name);
    if (i == kUndeclared)
        WarnUndeclared(name);
    else
        parameters[i].value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    if (i != kUndeclared) return parameters[i].value;
    WarnUndeclared(name);
    return false;
}

void Animator::Awake() {
    // A repeated name finds the earlier entry: for A, B, A, index 2 looks up 0 and is reported.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (IndexOf(parameters[i].name) != i)
            Debug::LogWarning("Animator on '" + gameObject().Path() + "': parameter '" + parameters[i].name +
                              "' is declared more than once");
}

void Animator::WarnUndeclared(std::string_view name) const {
    Debug::LogWarning("Animator on '" + gameObject().Path() + "' has no parameter '" + std::string(name) + "'");
}

}  // namespace engine
