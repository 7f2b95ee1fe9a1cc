#pragma once
// A scene field that may be left out or set to null, distinct from any value it can hold
// (an absent text against an empty one).
#include <optional>

#include "platform/reflect/TypeInfo.h"

namespace engine {

template <class V>
struct FieldIO<std::optional<V>> {
    static void Read(std::optional<V>& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        ReadValue(out.emplace(), j, ctx);
    }
    static nlohmann::json Write(const std::optional<V>& value) {
        return value ? FieldIO<V>::Write(*value) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
