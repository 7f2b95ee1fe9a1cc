#pragma once
// The registration builder each type's Describe uses, and the readers and writers that move
// field values between scene-file JSON and the members. A field or method is named by its
// member, so the name a scene uses cannot drift from the code:
//   void DoorsOpen::Describe(TypeInfo<DoorsOpen>& t) {
//       t.field(HH_MEMBER(OpenValue)).method(HH_MEMBER(DoorOpen));
//   }
#include <array>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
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

// Tells at compile time whether T has a static Describe taking its builder. Register uses it to
// make Describe optional, and FieldIO uses it to recognise records.
template <class T>
concept Describable = requires(TypeInfo<T>& t) {
    T::Describe(t);
};

// Declared without a body, so describing a field of a type that has no specialization fails to
// compile instead of failing at load.
template <class V>
struct FieldIO;

std::string_view JsonKindName(const nlohmann::json& j);
void ReadEventBindings(Event& event, const nlohmann::json& j, ReadContext& ctx);
nlohmann::json WriteEventBindings(const Event& event);
Component* ComponentOfType(GameObject& object, const TypeDescriptor* type);

template <class V>
void ReadValue(V& out, const nlohmann::json& j, ReadContext& ctx) {
    FieldIO<V>::Read(out, j, ctx);
}
template <class V>
nlohmann::json WriteValue(const V& value) {
    return FieldIO<V>::Write(value);
}

// Whether `address` lies within `value` (a record's member counts) or, for a list, within one
// of its elements.
template <class V>
bool Holds(const V& value, const void* address) {
    // The range is half open: a 12-byte value at address 1000 holds 1000 to 1011, not 1012.
    // std::less gives a total order even for pointers into unrelated objects, where the built-in <
    // does not.
    const auto* at = static_cast<const char*>(address);
    const auto* begin = reinterpret_cast<const char*>(&value);
    return !std::less<>{}(at, begin) && std::less<>{}(at, begin + sizeof(V));
}
template <class V>
bool Holds(const std::vector<V>& list, const void* address) {
    // The list object and its elements occupy different memory, so both are tested. An element
    // that is itself a list comes back to this overload.
    if (&list == address) return true;
    for (const V& element : list)
        if (Holds(element, address)) return true;
    return false;
}

// A member's name as scenes spell it: the member's own, less the trailing underscore of a
// private member behind an accessor (`fillAmount_` is the field "fillAmount").
class MemberName {
public:
    // Removes one underscore at most. Only a view is kept, so the text must outlive this object;
    // the literals made by HH_MEMBER do.
    explicit constexpr MemberName(std::string_view spelled)
        : name_(spelled.ends_with('_') ? spelled.substr(0, spelled.size() - 1) : spelled) {}
    // The member's name as it stands, trailing underscore and all (an operation named `Throw_`).
    static constexpr MemberName Exact(std::string_view name) {
        // The constructor may strip the underscore, so the full name is put back afterwards.
        MemberName m(name);
        m.name_ = name;
        return m;
    }
    std::string str() const { return std::string(name_); }

private:
    std::string_view name_;
};

template <class T>
class TypeInfo {
public:
    using Described = T;

    explicit TypeInfo(TypeDescriptor& d) : d_(d) {}

    template <class V, class Owner>
    TypeInfo& field(MemberName name, V Owner::*member) {
        // Delegates with a check that finds nothing wrong, so both forms of field() share one
        // registration path.
        return field(name, member, [](const V&) { return std::string(); });
    }

    // A field whose value must also pass `check`, which returns what is wrong ("" when nothing is):
    // the load fails naming the file, the field's path and that text. A check that also takes the
    // read's context can look at what lies beside the file (its assets folder).
    template <class V, class Owner, class Check>
    TypeInfo& field(MemberName name, V Owner::*member, Check check) {
        static_assert(std::is_base_of_v<Owner, T>);
        d_.fields.push_back(
            {name.str(),
             [member, check](void* owner, const nlohmann::json& j, ReadContext& ctx) {
                 V& value = Cast(owner)->*member;
                 ReadValue(value, j, ctx);
                 std::string problem;
                 if constexpr (std::is_invocable_v<Check, const V&, const ReadContext&>)
                     problem = check(value, ctx);
                 else
                     problem = check(value);
                 if (!problem.empty()) ctx.Fail(problem);
             },
             [member](const void* owner) { return WriteValue(Cast(owner)->*member); },
             [member](const void* owner, const void* address) { return Holds(Cast(owner)->*member, address); }});
        return *this;
    }

    // The method's parameter type selects the overload, and with it the ArgKind that scenes must
    // supply. The cast to T is unchecked: the caller must pass a component of this type, which
    // event bindings ensure by finding the target through its descriptor.
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)(float)) {
        return add(name, ArgKind::Float, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)(bool)) {
        return add(name, ArgKind::Bool, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)(std::string)) {
        return add(name, ArgKind::Text, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }
    // Text methods may take their string by value or by const reference; scenes see no difference.
    template <class Owner>
    TypeInfo& method(MemberName name, void (Owner::*fn)(const std::string&)) {
        return add(name, ArgKind::Text, [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }

    static T* Cast(void* owner) { return const_cast<T*>(Cast(static_cast<const void*>(owner))); }
    // A component travels as a void pointer made from Component*, so it must be cast back to
    // Component* before going down to T. The base may lie at another offset inside T, and a direct
    // cast would then give a wrong address. Records are passed by their own address and need no
    // middle step.
    static const T* Cast(const void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const T*>(static_cast<const Component*>(owner));
        else
            return static_cast<const T*>(owner);
    }

private:
    TypeInfo& add(MemberName name, ArgKind kind, std::function<void(Component&, const Argument&)> call) {
        d_.methods.push_back({name.str(), kind, std::move(call)});
        return *this;
    }
    TypeDescriptor& d_;
};

// Inside Describe (whose builder is `t`): the member's name and the member, as field() and
// method() take them.
#define HH_MEMBER(member) ::engine::MemberName(#member), &std::remove_reference_t<decltype(t)>::Described::member
// The same for a public member whose own name ends in an underscore.
#define HH_MEMBER_AS_IS(member) \
    ::engine::MemberName::Exact(#member), &std::remove_reference_t<decltype(t)>::Described::member

template <class T>
bool TypeRegistry::Register(std::string name, std::string source) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeDescriptor* d = Add(std::move(name), std::move(source));
    // When Add gives no descriptor, Describe is not run and descriptorOf<T> stays untouched.
    if (!d) return false;
    d->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    // A component without Describe is still registered and can be created; it just adds no fields
    // or methods here.
    if constexpr (Describable<T>) {
        TypeInfo<T> info(*d);
        T::Describe(info);
    }
    descriptorOf<T> = d;
    return true;
}

template <class R>
const TypeDescriptor& TypeRegistry::Record() {
    // Built once, on the first call, and shared from then on; the language makes this
    // initialization thread-safe. The name stays empty, which is why ReadFields leaves out the
    // "for ..." part when a record has an unknown key.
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
// Every described field of `owner`, as a scene file would write it.
nlohmann::json WriteFields(const TypeDescriptor& type, const void* owner);

// ---- value readers -------------------------------------------------------------------------

[[noreturn]] void FailExpected(ReadContext& ctx, std::string_view expected, const nlohmann::json& found);

template <>
struct FieldIO<bool> {
    static void Read(bool& out, const nlohmann::json& j, ReadContext& ctx) {
        // Strict on kind: 0 and 1 are refused, not converted.
        if (!j.is_boolean()) FailExpected(ctx, "true or false", j);
        out = j.get<bool>();
    }
    static nlohmann::json Write(bool value) { return value; }
};

template <>
struct FieldIO<int> {
    static void Read(int& out, const nlohmann::json& j, ReadContext& ctx);
    static nlohmann::json Write(int value) { return value; }
};

template <>
struct FieldIO<float> {
    static void Read(float& out, const nlohmann::json& j, ReadContext& ctx);
    static nlohmann::json Write(float value) { return value; }
};

template <>
struct FieldIO<double> {
    static void Read(double& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_number()) FailExpected(ctx, "a number", j);
        out = j.get<double>();
    }
    static nlohmann::json Write(double value) { return value; }
};

template <>
struct FieldIO<std::string> {
    static void Read(std::string& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_string()) FailExpected(ctx, "a text", j);
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& value) { return value; }
};

// Words a field is written in, each standing for a value: an enum's names, or a settings file's words.
template <class V, std::size_t N>
using NameTable = std::array<std::pair<V, const char*>, N>;

// "expected one of a, b, c, found …": what a field of names says when it meets anything else.
[[noreturn]] void FailUnknownName(ReadContext& ctx, const nlohmann::json& found, std::span<const char* const> names);

template <class V, std::size_t N>
void ReadName(V& out, const nlohmann::json& j, ReadContext& ctx, const NameTable<V, N>& table) {
    if (j.is_string())
        for (const auto& [value, name] : table)
            if (j.get_ref<const std::string&>() == name) {
                out = value;
                return;
            }
    std::array<const char*, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].second;
    FailUnknownName(ctx, j, names);
}
template <class V, std::size_t N>
const char* NameOf(const V& value, const NameTable<V, N>& table) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return table[0].second;
}
template <class V, std::size_t N>
nlohmann::json WriteName(const V& value, const NameTable<V, N>& table) {
    return NameOf(value, table);
}

// An enum field is read by name, never as a number. Each enum a scene may set says its names once:
//   template <> struct EnumNamesFor<LightKind> {
//       static constexpr NameTable<LightKind, 2> names{{{LightKind::Point, "point"}, {LightKind::Spot, "spot"}}};
//   };
// An enum without names cannot be a field (the build stops here).
template <class E>
struct EnumNamesFor;

template <class E>
requires std::is_enum_v<E>
struct FieldIO<E> {
    static void Read(E& out, const nlohmann::json& j, ReadContext& ctx) {
        ReadName(out, j, ctx, EnumNamesFor<E>::names);
    }
    static nlohmann::json Write(E value) { return WriteName(value, EnumNamesFor<E>::names); }
};

// `out` must point at N floats in a row; the vector readers pass the address of x and rely on y
// and z following it. The length must match exactly, so a vec3 given as [1, 2] fails.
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
    static nlohmann::json Write(const glm::vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldIO<glm::vec3> {
    static void Read(glm::vec3& out, const nlohmann::json& j, ReadContext& ctx) { ReadFloats<3>(&out.x, j, ctx); }
    static nlohmann::json Write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldIO<glm::quat> {  // Euler angles in degrees
    static void Read(glm::quat& out, const nlohmann::json& j, ReadContext& ctx) {
        // Read into a temporary first, because the three angles become a rotation only together.
        // Writing converts back, and since different angles can describe one rotation, the numbers
        // may differ from those in the file.
        glm::vec3 e{};
        ReadFloats<3>(&e.x, j, ctx);
        out = EulerDegrees(e);
    }
    static nlohmann::json Write(const glm::quat& q) { return FieldIO<glm::vec3>::Write(ToEulerDegrees(q)); }
};
template <>
struct FieldIO<Color> {  // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1
    static void Read(Color& out, const nlohmann::json& j, ReadContext& ctx);
    // The result is a list of four numbers even when the colour was read as text: "#ff0000" comes
    // back as [1, 0, 0, 1].
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldIO<Event> {
    static void Read(Event& out, const nlohmann::json& j, ReadContext& ctx) { ReadEventBindings(out, j, ctx); }
    static nlohmann::json Write(const Event& event) { return WriteEventBindings(event); }
};

template <>
struct FieldIO<Ref<GameObject>> {
    static void Read(Ref<GameObject>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) FailExpected(ctx, "an object path", j);
        ctx.Later([&out, path = j.get<std::string>()](ReadContext& c) { out = c.ResolveObject(path); });
    }
    static nlohmann::json Write(const Ref<GameObject>& ref) {
        return ref ? nlohmann::json(ref->Path()) : nlohmann::json();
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
        ctx.Later([&out, path = j.get<std::string>()](ReadContext& c) {
            GameObject* object = c.ResolveObject(path);
            out = object ? &object->transform() : nullptr;
        });
    }
    static nlohmann::json Write(const Ref<Transform>& ref) {
        return ref ? nlohmann::json(ref->gameObject().Path()) : nlohmann::json();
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
            GameObject* object = c.ResolveObject(path);
            if (!object) {
                out = nullptr;
                return;
            }
            C* component = object->GetComponent<C>();
            if (!component) {
                const TypeDescriptor* d = TypeRegistry::Find<C>();
                c.Fail("object '" + path + "' has no " + (d ? d->name : std::string("component of the expected type")));
            }
            out = component;
        });
    }
    static nlohmann::json Write(const Ref<C>& ref) {
        return ref ? nlohmann::json(ref->gameObject().Path()) : nlohmann::json();
    }
};

template <class V>
struct FieldIO<std::vector<V>> {
    static void Read(std::vector<V>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_array()) FailExpected(ctx, "a list", j);
        // Drops the old elements first, so each record in the list starts from its defaults. With
        // resize alone, keys missing from the JSON would keep values from the previous contents.
        out.clear();
        out.resize(j.size());  // element addresses stay put: references resolve into them later
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Enter(i);
            ReadValue(out[i], j[i], ctx);
        }
    }
    static nlohmann::json Write(const std::vector<V>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& element : list) out.push_back(WriteValue(element));
        return out;
    }
};

// Components are excluded because this reader passes the address of R itself, whereas Cast expects
// a component's owner pointer to come from Component*. They are reached through Ref instead.
template <class R>
requires Describable<R> &&(!std::is_base_of_v<Component, R>)struct FieldIO<R> {
    static void Read(R& out, const nlohmann::json& j, ReadContext& ctx) {
        if (!j.is_object()) FailExpected(ctx, "a record", j);
        ReadFields(TypeRegistry::Record<R>(), &out, j, ctx);
    }
    static nlohmann::json Write(const R& record) { return WriteFields(TypeRegistry::Record<R>(), &record); }
};

}  // namespace engine
