#pragma once
// The animation state of an object as game code drives it: named boolean parameters, declared in
// the scene with their starting values:
//   { "type": "Animator", "parameters": [ { "name": "Attack", "value": false } ] }
// Using a parameter that is not declared logs a warning naming it and the object, and changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

struct AnimatorParameter {
    std::string name;
    bool value = false;

    static void Describe(TypeInfo<AnimatorParameter>& t);
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;  // current values

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when not declared

    // Warns about parameters declared twice: only the first would ever change.
    void Awake() override;

    static void Describe(TypeInfo<Animator>& t);

private:
    static constexpr std::size_t kUndeclared = static_cast<std::size_t>(-1);
    std::size_t IndexOf(std::string_view name) const;
    void WarnUndeclared(std::string_view name) const;
};

}  // namespace engine
