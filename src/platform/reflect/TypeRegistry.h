#pragma once
// The single source of what each component type is: its factory, its fields by their exact
// names and its bindable methods. The scene loader, event bindings, scheduled calls by name
// and the scenario runner all read it.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Argument.h"

namespace engine {

class Component;
class ReadContext;
template <class T>
class TypeInfo;

struct FieldInfo {
    std::string name;
    // owner: the Component (for component types) or the record itself.
    std::function<void(void* owner, const nlohmann::json& value, ReadContext& ctx)> read;
    // The value as a scene file would write it (object references as paths).
    std::function<nlohmann::json(const void* owner)> write;
    // Whether `address` is this field of `owner`, or an element of it when it is a list.
    std::function<bool(const void* owner, const void* address)> holds;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& target, const Argument& arg)> call;
};

struct TypeDescriptor {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for records
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    // `source` is the file that registers, named when two registrations claim one name.
    template <class T>
    static bool Register(std::string name, std::string source);

    static const TypeDescriptor* Find(std::string_view name);
    template <class T>
    static const TypeDescriptor* Find() {
        return descriptorOf<T>;
    }
    // Every name registered twice, each naming both registrations; empty when all is well.
    // Registration runs during static initialisation, before anything could report it, so
    // start-up asks here and refuses to run.
    static const std::vector<std::string>& Conflicts();

    // Records (plain data such as level entries) are described on first use.
    template <class R>
    static const TypeDescriptor& Record();

private:
    // Null when the name is taken: the conflict is recorded and the first registration stays.
    static TypeDescriptor* Add(std::string name, std::string source);
    template <class T>
    static inline const TypeDescriptor* descriptorOf = nullptr;
};

}  // namespace engine

#define HH_CONCAT_INNER(a, b) a##b
#define HH_CONCAT(a, b) HH_CONCAT_INNER(a, b)
// Registers a component type under its own name; put it in the type's .cpp, in its namespace.
#define HH_REGISTER_COMPONENT(Type)                                         \
    [[maybe_unused]] static const bool HH_CONCAT(hhRegistered_, __LINE__) = \
        ::engine::TypeRegistry::Register<Type>(#Type, __FILE__)
