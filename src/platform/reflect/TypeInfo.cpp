/*
 * Moves values between scene JSON and described members, with the stricter number and colour
 * checks and the event bindings. ReadFields looks each key up in a type descriptor and hands the
 * value to that field's reader, which may come back here for nested records. Every mismatch ends
 * in ReadContext::Fail, which throws, so readers simply carry on after their checks. Event
 * bindings are read in two steps: method and argument at once, the target in a fixup that
 * ReadContext runs later.
 */
#include "platform/reflect/TypeInfo.h"

#include <cmath>

namespace engine {

// Integers and fractions are told apart so that 2.5 in an integer field reports "expected an
// integer, found a number with a fraction".
std::string_view JsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "a record";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

void FailExpected(ReadContext& ctx, std::string_view expected, const nlohmann::json& found) {
    ctx.Fail("expected " + std::string(expected) + ", found " + std::string(JsonKindName(found)));
}

// A wrong text is quoted back so a misspelling shows, while other values are named by their kind:
// with the names point and spot, "spto" gives: expected one of point, spot, found "spto".
void FailUnknownName(ReadContext& ctx, const nlohmann::json& found, std::span<const char* const> names) {
    std::string list;
    for (const char* name : names) list.append(list.empty() ? "" : ", ").append(name);
    ctx.Fail(
        std::string("expected one of ")
            .append(list)
            .append(", found ")
            .append(found.is_string() ? "\"" + found.get<std::string>() + "\"" : std::string(JsonKindName(found))));
}

// The JSON parser stores non-negative integers as unsigned and negative ones as signed, so each is
// compared in its own 64-bit type before narrowing.
void FieldIO<int>::Read(int& out, const nlohmann::json& j, ReadContext& ctx) {
    // Converting an out-of-range number is undefined: check kind and range first.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    } else if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return;
        }
    }
    // Reached by whole numbers that failed a range check, such as 3000000000, since
    // is_number_integer also holds for unsigned values. A number written 3.0 is a float to the
    // parser and falls to the next line.
    if (j.is_number_integer()) ctx.Fail("integer out of range");
    FailExpected(ctx, "an integer", j);
}

void FieldIO<float>::Read(float& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_number()) FailExpected(ctx, "a number", j);
    double v = j.get<double>();
    // Narrowing a double beyond float's range is undefined, so 1e39 is refused here, before the
    // cast.
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ctx.Fail("number out of range");
    out = static_cast<float>(v);
}

void FieldIO<Color>::Read(Color& out, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) FailExpected(ctx, "a colour: [r, g, b] or [r, g, b, a]", j);
        // Alpha starts at 1, so a list of three is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Enter(i);
            FieldIO<float>::Read(c[i], j[i], ctx);
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!j.is_string()) FailExpected(ctx, "a colour: \"#rrggbb\" or \"#rrggbbaa\"", j);
    const auto& s = j.get_ref<const std::string&>();
    // Reads the two digits at the given position as one byte scaled to 0..1. In "#ff8000", hex(1)
    // is 15 * 16 + 15 = 255, giving 1.0, and hex(3) is 8 * 16 + 0 = 128, giving about 0.502.
    auto hex = [&](std::size_t at) -> float {
        unsigned v = 0;
        for (std::size_t k = at; k < at + 2; ++k) {
            char ch = s[k];
            unsigned d = (ch >= '0' && ch <= '9')   ? ch - '0'
                         : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                         : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                    : 16u;
            if (d > 15) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
            v = v * 16 + d;
        }
        return static_cast<float>(v) / 255.0f;
    };
    // Must come before any call to hex, which indexes the text without checking its length. The
    // only lengths let through are 7 and 9, the sign plus three or four pairs.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

// Fields the JSON does not mention keep the value the owner already had.
void ReadFields(const TypeDescriptor& type, void* owner, const nlohmann::json& j, ReadContext& ctx) {
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* field = type.FindField(key);
        // Entered before the unknown-field check so that its message also carries the offending
        // key in the path. Descriptors made by TypeRegistry::Record have no name, hence the
        // shorter wording for them.
        auto scope = ctx.Enter(key);
        if (!field) ctx.Fail("unknown field '" + key + "'" + (type.name.empty() ? "" : " for " + type.name));
        field->read(owner, value, ctx);
    }
}

nlohmann::json WriteFields(const TypeDescriptor& type, const void* owner) {
    nlohmann::json out = nlohmann::json::object();
    for (const FieldInfo& field : type.fields) out[field.name] = field.write(owner);
    return out;
}

// Matches on the descriptor's address, and the first such component on the object wins.
Component* ComponentOfType(GameObject& object, const TypeDescriptor* type) {
    for (const auto& c : object.components())
        if (c->type() == type) return c.get();
    return nullptr;
}

namespace {

// "Type.Method" with its fixed argument, checked against the registry.
const MethodInfo& ReadBoundMethod(const nlohmann::json& b, ReadContext& ctx, const TypeDescriptor*& type,
                                  Argument& arg) {
    const std::string method = b["method"].get<std::string>();
    auto scope = ctx.Enter("method");
    // Splits at the first dot: "UIManager.OnClickPickBtn" gives the type "UIManager" and the
    // method "OnClickPickBtn".
    auto dot = method.find('.');
    if (dot == std::string::npos) ctx.Fail("expected \"Type.Method\", found \"" + method + "\"");
    type = TypeRegistry::Find(std::string_view(method).substr(0, dot));
    if (!type) ctx.Fail("unknown type '" + method.substr(0, dot) + "'");
    const MethodInfo* info = type->FindMethod(std::string_view(method).substr(dot + 1));
    if (!info) ctx.Fail("unknown method '" + method.substr(dot + 1) + "' of " + type->name);
    // Without "arg" the argument keeps kind None, which is accepted only for a method that takes
    // nothing.
    if (!b.contains("arg")) {
        if (info->arg != ArgKind::None)
            ctx.Fail(method + " takes " + std::string(ArgKindName(info->arg)) + ": add \"arg\"");
        return *info;
    }
    const auto& a = b["arg"];
    // The method's declared kind, not the JSON value, decides which reader runs and which member
    // of arg is filled.
    switch (info->arg) {
        case ArgKind::Int:
            FieldIO<int>::Read(arg.i, a, ctx);
            break;
        case ArgKind::Float:
            FieldIO<float>::Read(arg.f, a, ctx);
            break;
        case ArgKind::Bool:
            FieldIO<bool>::Read(arg.b, a, ctx);
            break;
        case ArgKind::Text:
            FieldIO<std::string>::Read(arg.text, a, ctx);
            break;
        case ArgKind::None:
            ctx.Fail(method + " takes no argument");
    }
    // WriteEventBindings picks the member to write by this kind, so it has to match the one just
    // filled.
    arg.kind = info->arg;
    return *info;
}

}  // namespace

// [ { "target": "HUD", "method": "UIManager.OnClickPickBtn", "arg": 3 }, ... ]
void ReadEventBindings(Event& event, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array()) FailExpected(ctx, "a list of { \"target\", \"method\" } bindings", j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Enter(i);
        const auto& b = j[i];
        if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["target"].is_string() ||
            !b["method"].is_string())
            FailExpected(ctx, "a binding { \"target\": path, \"method\": \"Type.Method\" }", b);
        // Extra keys are refused so that a slip such as "args" fails the load instead of being
        // ignored.
        for (const auto& [key, value] : b.items())
            if (key != "target" && key != "method" && key != "arg") {
                auto inner = ctx.Enter(key);
                ctx.Fail("unknown field '" + key + "' in a binding");
            }
        const TypeDescriptor* type = nullptr;
        Argument arg;
        const MethodInfo& info = ReadBoundMethod(b, ctx, type, arg);
        const std::string target = b["target"].get<std::string>();
        // The listener list is filled now, in file order; only the target waits for resolution.
        event.AddBoundCall(BoundCall{nullptr, &info, arg, target});
        // The fixup finds its call by position, since later bindings are still to be added to the
        // same event.
        const std::size_t index = event.boundCalls().size() - 1;
        auto targetScope = ctx.Enter("target");
        // The queued path includes "target", whose scope is still open here. The event is captured
        // by reference and must stay at the same address until RunDeferred; the target text is
        // copied because it is local to this loop.
        ctx.Later([&event, index, type, target, &info](ReadContext& c) {
            GameObject* object = c.ResolveObject(target);
            if (!object) return;  // a listener in a part of the scene left out: it stays unbound
            Component* component = ComponentOfType(*object, type);
            if (!component)
                c.Fail("object '" + target + "' has no " + type->name + " for " + type->name + "." + info.name);
            event.Retarget(index, component);
        });
    }
}

nlohmann::json WriteEventBindings(const Event& event) {
    nlohmann::json out = nlohmann::json::array();
    for (const BoundCall& call : event.boundCalls()) {
        const Component* target = call.target.Get();
        // A live target is written with its current path, so a moved or renamed object is
        // followed; otherwise the path stored in the call is used.
        nlohmann::json binding = {
            {"target", target ? target->gameObject().Path() : call.targetPath},
            {"method", std::string(target ? target->TypeName() : "") + "." + (call.method ? call.method->name : "")}};
        // A call of kind None gets no "arg" key, because ReadBoundMethod rejects one on a method
        // that takes no argument.
        switch (call.arg.kind) {
            case ArgKind::Int:
                binding["arg"] = call.arg.i;
                break;
            case ArgKind::Float:
                binding["arg"] = call.arg.f;
                break;
            case ArgKind::Bool:
                binding["arg"] = call.arg.b;
                break;
            case ArgKind::Text:
                binding["arg"] = call.arg.text;
                break;
            case ArgKind::None:
                break;
        }
        out.push_back(std::move(binding));
    }
    return out;
}

}  // namespace engine
