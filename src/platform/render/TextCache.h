#pragma once
// Turns text runs into GL textures with SDL_ttf, keeping each until a frame no longer draws it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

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
    const TextTexture& Get(const std::string& text, int pixelSize, bool bold);
    // Frees what the last frame did not ask for.
    void EndFrame();

private:
    struct Entry {
        TextTexture tex;
        bool used = false;
    };
    using Key = std::tuple<std::string, int, bool>;
    void* Font(int pixelSize, bool bold);

    bool ready_ = false;
    std::map<Key, Entry> entries_;
    std::map<std::pair<int, bool>, void*> fonts_;
    TextTexture empty_;
};

}  // namespace engine
