#pragma once
// Field reading and writing for an enum whose scene spelling is a table of names:
//   template <> struct FieldIO<LightKind> : EnumNames<LightKind, kLightKinds, kLightKindList> {};
// An unknown name fails with the list of the names it could have been.
#include <array>
#include <string>
#include <utility>

#include "platform/reflect/TypeInfo.h"

namespace engine {

template <class E, std::size_t N>
using EnumNameTable = std::array<std::pair<E, const char*>, N>;

template <class E, std::size_t N, const EnumNameTable<E, N>& kNames, const char* kExpected>
struct EnumNames {
    static void Read(E& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_string())
            for (const auto& [value, name] : kNames)
                if (j.get<std::string>() == name) {
                    out = value;
                    return;
                }
        FailExpected(ctx, kExpected, j);
    }
    static nlohmann::json Write(E e) {
        for (const auto& [value, name] : kNames)
            if (value == e) return name;
        return kNames[0].second;
    }
};

}  // namespace engine
