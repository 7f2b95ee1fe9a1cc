#pragma once
// The one optional argument a bindable method takes (button presses, scheduled calls, scripts).
#include <string>
#include <string_view>

namespace engine {

enum class ArgKind { None, Int, Float, Bool, Text };

std::string_view ArgKindName(ArgKind kind);

struct Argument {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string text;

    static Argument Int(int v) { return {ArgKind::Int, v, 0.0f, false, {}}; }
    static Argument Float(float v) { return {ArgKind::Float, 0, v, false, {}}; }
    static Argument Bool(bool v) { return {ArgKind::Bool, 0, 0.0f, v, {}}; }
    static Argument Text(std::string v) { return {ArgKind::Text, 0, 0.0f, false, std::move(v)}; }
    // Reads a script word as the given kind; false when it does not fit.
    static bool Parse(ArgKind kind, std::string_view word, Argument& out);
};

}  // namespace engine
