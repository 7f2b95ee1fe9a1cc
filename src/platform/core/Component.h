#pragma once
// A behaviour on a game object. The frame loop calls the lifecycle steps:
// Awake when the object is first active in hierarchy, Start once before the first Update,
// Update every frame while active and enabled, trigger/collision hooks after physics,
// OnApplicationQuit at quit, OnDestroy when the component goes away.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Time;
class Collider;
struct Collision;
struct TypeDescriptor;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The engine this component lives in, and its services and frame time (kept at hand: many
    // components read the frame time every frame).
    Engine& engine() const { return *engine_; }
    Time& time() const { return *time_; }
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type, or null for types nobody registered (test doubles).
    const TypeDescriptor* type() const { return type_; }
    std::string_view TypeName() const;

    // Once the component has its object and engine, before any other step (also on inactive objects).
    virtual void OnAttach() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without an Update of its own gets this one once; the engine then leaves it out.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Runs the sequence at once up to its first wait; returns an id for StopCoroutine.
    std::uint64_t StartCoroutine(Coroutine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

    // Runs a bindable method of this component by name after `delay` seconds of game time.
    void Invoke(std::string_view methodName, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    // For a required scene reference, passed as the member itself (or an element of a list
    // member): when it is empty, logs an error naming the object, the type and the field.
    template <class T>
    T* Require(const Ref<T>& member) const {
        T* p = member.Get();
        if (!p) ReportMissing(&member, RequiredTypeName<T>());
        return p;
    }
    // Names the field of this component that holds `member`; a reference held elsewhere (a
    // class-wide instance) is named by the type it refers to.
    void ReportMissing(const void* member, std::string_view referredType) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

private:
    template <class T>
    static std::string_view RequiredTypeName() {
        const TypeDescriptor* d = TypeRegistry::Find<T>();
        return d ? std::string_view(d->name) : std::string_view("object");
    }

    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    Engine* engine_ = nullptr;
    Time* time_ = nullptr;
    const TypeDescriptor* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;         // false once its Update showed it has none
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

}  // namespace engine
