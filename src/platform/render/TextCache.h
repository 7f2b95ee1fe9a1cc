#pragma once
// Turns text runs into GL textures with SDL_ttf, keeping each until a frame no longer draws it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct TextTexture {
    std::uint32_t texture = 0;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return ready_; }
    // White text of that pixel size; tint it when drawing. Null texture for empty text.
    const TextTexture& Get(std::string_view text, int pixelSize, bool bold);
    // Frees what the last frame did not ask for.
    void EndFrame();

private:
    struct Entry {
        TextTexture tex;
        bool used = false;
    };
    struct Key {
        std::string text;
        int size;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int size;
        bool bold;
    };
    // Looks up by view, so finding a text drawn last frame allocates nothing.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.bold != b.bold) return a.bold < b.bold;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    void* Font(int pixelSize, bool bold);

    bool ready_ = false;
    std::map<Key, Entry, KeyLess> entries_;
    std::map<std::pair<int, bool>, void*> fonts_;
    TextTexture empty_;
};

}  // namespace engine
