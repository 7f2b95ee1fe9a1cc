/*
 * Turns one word of text into a typed argument, and gives each argument kind the words an error
 * message uses for it. The caller picks the kind; the word is never inspected to guess it.
 */
#include "platform/reflect/Argument.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Text:
            return "a text";
    }
    return "no argument";
}

// A word fits only if the whole of it is consumed, and out is written only on success. For Int,
// "12x" stops at the x and gives false.
bool Argument::Parse(ArgKind kind, std::string_view word, Argument& out) {
    switch (kind) {
        case ArgKind::None:
            return word.empty() && ((out = Argument{}), true);
        case ArgKind::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            if (ec != std::errc{} || end != word.data() + word.size()) return false;
            out = Int(v);
            return true;
        }
        case ArgKind::Float: {
            std::string s(word);
            char* end = nullptr;
            float v = std::strtof(s.c_str(), &end);
            // On an empty word strtof stops at the start, which is also the end, so emptiness
            // needs its own test.
            if (s.empty() || end != s.c_str() + s.size()) return false;
            out = Float(v);
            return true;
        }
        case ArgKind::Bool:
            if (word != "true" && word != "false") return false;
            out = Bool(word == "true");
            return true;
        case ArgKind::Text:
            out = Text(std::string(word));
            return true;
    }
    return false;
}

}  // namespace engine
