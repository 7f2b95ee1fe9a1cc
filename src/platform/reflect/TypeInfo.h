#pragma once
// The registration builder each type's Describe uses, and the readers that turn scene-file
// JSON into field values:
//   void DoorsOpen::Describe(TypeInfo<DoorsOpen>& t) {
//       t.field("OpenValue", &DoorsOpen::OpenValue).method("DoorOpen", &DoorsOpen::DoorOpen);
//   }
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

template <class T>
concept Describable = requires(TypeInfo<T>& t) { T::Describe(t); };

template <class V>
struct FieldIO;

std::string_view JsonKindName(const nlohmann::json& j);
void ReadEventBindings(Event& event, const nlohmann::json& j, ReadContext& ctx);
Component* ComponentOfType(GameObject& object, const TypeDescriptor* type);

template <class V>
void ReadValue(V& out, const nlohmann::json& j, ReadContext& ctx) {
    FieldIO<V>::Read(out, j, ctx);
}

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescriptor& d) : d_(d) {}

    template <class V, class Owner>
    TypeInfo& field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        d_.fields.push_back({std::move(name), [member](void* owner, const nlohmann::json& j, ReadContext& ctx) {
                                 ReadValue(Cast(owner)->*member, j, ctx);
                             }});
        return *this;
    }

    // A field whose value must also pass `check`, which returns what is wrong ("" when nothing is):
    // the load fails naming the file, the field's path and that text.
    template <class V, class Owner, class Check>
    TypeInfo& field(std::string name, V Owner::*member, Check check) {
        static_assert(std::is_base_of_v<Owner, T>);
        d_.fields.push_back({std::move(name), [member, check](void* owner, const nlohmann::json& j, ReadContext& ctx) {
                                 V& value = Cast(owner)->*member;
                                 ReadValue(value, j, ctx);
                                 if (std::string problem = check(value); !problem.empty()) ctx.Fail(problem);
                             }});
        return *this;
    }

    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)()) {
        d_.methods.push_back({std::move(name), ArgKind::None,
                              [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)(int)) {
        return add(std::move(name), ArgKind::Int, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)(float)) {
        return add(std::move(name), ArgKind::Float, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)(std::string)) {
        return add(std::move(name), ArgKind::Text, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }
    template <class Owner>
    TypeInfo& method(std::string name, void (Owner::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::Text, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }

    // Fields and methods of a registered base class.
    template <class Base>
    TypeInfo& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo<Base> base(d_);
        Base::Describe(base);
        return *this;
    }

    static T* Cast(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(owner));
        else
            return static_cast<T*>(owner);
    }

private:
    TypeInfo& add(std::string name, ArgKind kind, std::function<void(Component&, const Argument&)> call) {
        d_.methods.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    TypeDescriptor& d_;
};

template <class T>
bool TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeDescriptor& d = Add(std::move(name));
    d.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (Describable<T>) {
        TypeInfo<T> info(d);
        T::Describe(info);
    }
    descriptorOf<T> = &d;
    return true;
}

template <class R>
const TypeDescriptor& TypeRegistry::Record() {
    static const TypeDescriptor record = [] {
        TypeDescriptor d;
        TypeInfo<R> info(d);
        R::Describe(info);
        return d;
    }();
    return record;
}

// Reads every key of a JSON object into the described fields; unknown keys are errors.
void ReadFields(const TypeDescriptor& type, void* owner, const nlohmann::json& j, ReadContext& ctx);

// ---- value readers -------------------------------------------------------------------------

[[noreturn]] void FailExpected(ReadContext& ctx, std::string_view expected, const nlohmann::json& found);

template <>
struct FieldIO<bool> {
    static void Read(bool& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_boolean()) FailExpected(ctx, "true or false", j);
        out = j.get<bool>();
    }
};

template <>
struct FieldIO<int> {
    static void Read(int& out, const nlohmann::json& j, ReadContext& ctx);
};

template <>
struct FieldIO<float> {
    static void Read(float& out, const nlohmann::json& j, ReadContext& ctx);
};

template <>
struct FieldIO<double> {
    static void Read(double& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_number()) FailExpected(ctx, "a number", j);
        out = j.get<double>();
    }
};

template <>
struct FieldIO<std::string> {
    static void Read(std::string& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_string()) FailExpected(ctx, "a text", j);
        out = j.get<std::string>();
    }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldIO<E> {
    static void Read(E& out, const nlohmann::json& j, ReadContext& ctx) {
        int v = 0;
        FieldIO<int>::Read(v, j, ctx);
        out = static_cast<E>(v);
    }
};

template <int N>
void ReadFloats(float* out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N) FailExpected(ctx, "a list of " + std::to_string(N) + " numbers", j);
    for (int i = 0; i < N; ++i) {
        auto scope = ctx.Enter(static_cast<std::size_t>(i));
        FieldIO<float>::Read(out[i], j[static_cast<std::size_t>(i)], ctx);
    }
}

template <>
struct FieldIO<glm::vec2> {
    static void Read(glm::vec2& out, const nlohmann::json& j, ReadContext& ctx) { ReadFloats<2>(&out.x, j, ctx); }
};
template <>
struct FieldIO<glm::vec3> {
    static void Read(glm::vec3& out, const nlohmann::json& j, ReadContext& ctx) { ReadFloats<3>(&out.x, j, ctx); }
};
template <>
struct FieldIO<glm::quat> {  // Euler angles in degrees
    static void Read(glm::quat& out, const nlohmann::json& j, ReadContext& ctx) {
        glm::vec3 e{};
        ReadFloats<3>(&e.x, j, ctx);
        out = EulerDegrees(e);
    }
};
template <>
struct FieldIO<Color> {  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1
    static void Read(Color& out, const nlohmann::json& j, ReadContext& ctx);
};

template <>
struct FieldIO<Event> {
    static void Read(Event& out, const nlohmann::json& j, ReadContext& ctx) { ReadEventBindings(out, j, ctx); }
};

template <>
struct FieldIO<Ref<GameObject>> {
    static void Read(Ref<GameObject>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) FailExpected(ctx, "an object path", j);
        ctx.Later([&out, path = j.get<std::string>()](ReadContext& c) { out = &c.ResolveObject(path); });
    }
};

template <>
struct FieldIO<Ref<Transform>> {
    static void Read(Ref<Transform>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) FailExpected(ctx, "an object path", j);
        ctx.Later([&out, path = j.get<std::string>()](ReadContext& c) { out = &c.ResolveObject(path).transform(); });
    }
};

// A component reference names the object; the field's type picks the component on it.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldIO<Ref<C>> {
    static void Read(Ref<C>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) FailExpected(ctx, "an object path", j);
        ctx.Later([&out, path = j.get<std::string>()](ReadContext& c) {
            GameObject& object = c.ResolveObject(path);
            C* component = object.GetComponent<C>();
            if (!component) {
                const TypeDescriptor* d = TypeRegistry::Find<C>();
                c.Fail("object '" + path + "' has no " + (d ? d->name : std::string("component of the expected type")));
            }
            out = component;
        });
    }
};

template <class V>
struct FieldIO<std::vector<V>> {
    static void Read(std::vector<V>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_array()) FailExpected(ctx, "a list", j);
        out.clear();
        out.resize(j.size());  // element addresses stay put: references resolve into them later
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Enter(i);
            ReadValue(out[i], j[i], ctx);
        }
    }
};

template <class R>
    requires Describable<R> && (!std::is_base_of_v<Component, R>)
struct FieldIO<R> {
    static void Read(R& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_object()) FailExpected(ctx, "a record", j);
        ReadFields(TypeRegistry::Record<R>(), &out, j, ctx);
    }
};

}  // namespace engine
