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

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeDescriptor;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type, or null for types nobody registered (test doubles).
    const TypeDescriptor* type() const { return type_; }
    std::string_view TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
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

    // For required scene references: logs an error naming object, type and field when empty.
    template <class T>
    T* Require(const Ref<T>& ref, std::string_view field) const {
        T* p = ref.Get();
        if (!p) ReportMissing(field);
        return p;
    }
    void ReportMissing(std::string_view field) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    const TypeDescriptor* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

}  // namespace engine
