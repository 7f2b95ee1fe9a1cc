#include "platform/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {

// Registration happens during static initialisation, from many translation units.
std::map<std::string, std::unique_ptr<TypeDescriptor>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeDescriptor>, std::less<>> types;
    return types;
}

}  // namespace

const FieldInfo* TypeDescriptor::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeDescriptor::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

TypeDescriptor& TypeRegistry::Add(std::string name) {
    auto& slot = Types()[name];
    if (!slot) slot = std::make_unique<TypeDescriptor>();
    slot->name = std::move(name);
    return *slot;
}

const TypeDescriptor* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeDescriptor*> TypeRegistry::All() {
    std::vector<const TypeDescriptor*> all;
    for (const auto& [name, d] : Types())
        if (d->create) all.push_back(d.get());
    return all;
}

}  // namespace engine
