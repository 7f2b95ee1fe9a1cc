/*
 * Renders strings to white textures and keeps each for as long as it is asked for. Get looks up
 * the text, size and weight, rendering on a miss, and marks the entry used; EndFrame deletes the
 * entries left unmarked and clears the other marks. A texture is therefore good until an EndFrame
 * that no Get for it preceded since the last one.
 */
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "platform/core/Debug.h"

namespace engine {
namespace {

// An old-style book face suits a game about an abandoned hospital; DejaVu (always installed with
// SDL_ttf here) stands in where it is missing.
constexpr const char* kRegular[] = {"/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kBold[] = {"/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

}  // namespace

TextCache::TextCache() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Debug::LogWarning(std::string("Text drawing is off: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.tex.texture);
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
    if (ready_) TTF_Quit();
}

void* TextCache::Font(int pixelSize, bool bold) {
    // The null goes in before loading, so a font that fails is remembered and neither tried nor
    // logged again.
    auto [it, fresh] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    if (fresh) {
        for (const char* file : bold ? kBold : kRegular)
            if ((it->second = TTF_OpenFont(file, pixelSize))) break;
        // Names the last file tried, the one the SDL_ttf error is about.
        if (!it->second)
            Debug::LogWarning(std::string("Font not loaded: ") + (bold ? kBold : kRegular)[1] + ": " + TTF_GetError());
    }
    return it->second;
}

const TextTexture& TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    if (!ready_ || text.empty() || pixelSize <= 0) return empty_;
    if (auto found = entries_.find(KeyView{text, pixelSize, bold}); found != entries_.end()) {
        found->second.used = true;
        return found->second.tex;
    }
    // Inserted before rendering, so a text that fails keeps its entry: later calls find it above
    // and do not render again while it stays in use.
    auto it = entries_.emplace(Key{std::string(text), pixelSize, bold}, Entry{}).first;
    it->second.used = true;
    auto* font = static_cast<TTF_Font*>(Font(pixelSize, bold));
    if (!font) return empty_;
    // Drawn from the key's own string, which ends in a null as SDL_ttf needs; a string_view need
    // not.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, it->first.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return empty_;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order the
    // upload below names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return empty_;
    TextTexture& tex = it->second.tex;
    glGenTextures(1, &tex.texture);
    glBindTexture(GL_TEXTURE_2D, tex.texture);
    // Rows may be padded, and GL counts the row length in pixels: a pitch of 416 bytes is 104
    // pixels, even for a 101-pixel text. It is reset after the upload because the setting affects
    // later ones too.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    tex.width = rgba->w;
    tex.height = rgba->h;
    SDL_FreeSurface(rgba);
    return tex;
}

// Meant to follow a frame's Get calls: an entry used in one frame survives that frame's sweep and
// goes in the next if not asked for again.
void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.tex.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
