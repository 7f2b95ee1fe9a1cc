#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/adclient/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

PixelRect ToPixels(const Rect& screen) {
    return {screen.min.x, screen.min.y, screen.max.x - screen.min.x, screen.max.y - screen.min.y};
}

// Window rectangle of a reference-canvas rectangle (y up) as drawn (y down).
PixelRect CanvasToPixels(const Screen& screen, const Rect& canvas) {
    const Rect s = screen.ToScreen(canvas);
    return {std::min(s.min.x, s.max.x), std::min(s.min.y, s.max.y), std::abs(s.max.x - s.min.x),
            std::abs(s.max.y - s.min.y)};
}

}  // namespace

UiRenderer::UiRenderer() = default;

void UiRenderer::Draw(Engine& engine, int windowWidth, int windowHeight) {
    Gather(engine, windowWidth, windowHeight);
    Render();
}

bool UiRenderer::DrawChanges(Engine& engine, int windowWidth, int windowHeight) {
    Gather(engine, windowWidth, windowHeight);
    // The world behind is still only while it is a plain clear of the colour drawn last (no camera
    // renders, or it sees nothing, as in the menus): a level's picture moves every frame, if only
    // by its grain and flicker.
    const bool worldStill = quads_.covered() || (world_.Empty() && shownClear_ && *shownClear_ == world_.clearColor());
    if (worldStill && !quads_.Changed() && !invalidated_) return false;
    Render();
    return true;
}

void UiRenderer::Gather(Engine& engine, int windowWidth, int windowHeight) {
    screen_ = &engine.Get<Screen>();
    screen_->Set({static_cast<float>(windowWidth), static_cast<float>(windowHeight)});
    // The game area is the phone's screen: banners are laid out in it at their sizes in dp.
    const Rect area = screen_->CanvasOnScreen();
    ads::AdNetwork::SetScreenSizeInPixels(area.size().x, area.size().y);
    ads::AdNetwork::SetDensity(screen_->windowPixelsPerDp());

    world_.Prepare(engine, windowWidth, windowHeight);
    quads_.Begin(windowWidth, windowHeight);
    engine.ForEachObject([this](GameObject& object) {
        if (!object.transform().parent()) FindCanvases(object);
    });
    const PixelRect window{0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    adScreen_.Update(engine.time().unscaledTime, ToPixels(area), screen_->windowPixelsPerDp());
    adScreen_.Draw(quads_, texts_, window);
    texts_.EndFrame();  // what this frame gathers stays until it is drawn
}

void UiRenderer::Render() {
    // The scene from the rendering camera behind the UI; black when no camera renders, as a phone shows it.
    // Under a full-screen ad the world is hidden: it costs nothing until it shows again.
    if (!quads_.covered()) world_.Render();
    if (world_.Empty() && !quads_.covered())
        shownClear_ = world_.clearColor();
    else
        shownClear_.reset();
    quads_.Flush();
    invalidated_ = false;
}

void UiRenderer::FindCanvases(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        DrawTree(object);
        return;
    }
    for (Transform* child : object.transform().children()) FindCanvases(child->gameObject());
}

void UiRenderer::DrawTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (auto* rect = object.GetComponent<RectTransform>()) {
        const Rect area = rect->rect();
        if (auto* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled() && image->color.a > 0.0f) {
            const PixelRect pixels = CanvasToPixels(*screen_, image->FilledRect(area));
            switch (image->shape) {
                case ImageShape::Panel:
                    quads_.Panel(pixels, image->color);
                    break;
                case ImageShape::Disc:
                    quads_.Disc(pixels, image->color);
                    break;
                case ImageShape::Glow:
                    quads_.Glow(pixels, image->color);
                    break;
            }
        }
        if (auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled()) DrawText(object);
    }
    for (Transform* child : object.transform().children()) DrawTree(child->gameObject());
}

// Runs are laid out on one line (a new line for each '\n'), aligned in the widget's rectangle.
// Glyphs are rasterised at the widget's resting size and drawn at the scale its parents give it,
// so a label shrinks with its button and a panel's opening tween reuses the same textures.
void UiRenderer::DrawText(GameObject& object) {
    const auto& text = *object.GetComponent<Text>();
    const auto& rect = *object.GetComponent<RectTransform>();
    const glm::vec2 drawn = glm::abs(rect.drawnScale());
    if (!(drawn.x > 0.0f && drawn.y > 0.0f)) return;
    const PixelRect box = ToPixels(rect.screenRect());
    const float scale = screen_->scaleFactor();
    const std::string& plain = text.plainText();
    float width = 0.0f, height = 0.0f;
    pieces_.clear();
    for (const TextRun& run : text.runs()) {
        scratch_.assign(plain, run.begin, run.length);
        std::erase(scratch_, '\n');
        const auto& tex = texts_.Get(scratch_, std::max(1, static_cast<int>(run.size * scale)), run.bold);
        if (!tex.texture) continue;
        pieces_.push_back({&tex, run.color});
        width += static_cast<float>(tex.width) * drawn.x;
        height = std::max(height, static_cast<float>(tex.height) * drawn.y);
    }
    const auto a = static_cast<int>(text.alignment);
    float x = box.x + (a % 3 == 0 ? 0.0f : a % 3 == 1 ? (box.w - width) * 0.5f : box.w - width);
    const float y = box.y + (a / 3 == 0 ? 0.0f : a / 3 == 1 ? (box.h - height) * 0.5f : box.h - height);
    if (text.shadow.a > 0.0f) DrawPieces(x, y, height, drawn, 2.0f * scale, &text.shadow);
    DrawPieces(x, y, height, drawn, 0.0f, nullptr);
}

// The laid-out runs from (x, y); a halo is the glyphs in `halo`'s colour at four diagonal offsets.
void UiRenderer::DrawPieces(float x, float y, float height, glm::vec2 drawn, float offset, const Color* halo) {
    for (const Piece& p : pieces_) {
        const float w = static_cast<float>(p.tex->width) * drawn.x, h = static_cast<float>(p.tex->height) * drawn.y;
        const float top = y + (height - h);
        if (halo)
            for (const glm::vec2 d : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1}})
                quads_.Textured({x + d.x * offset, top + d.y * offset, w, h}, p.tex->texture, *halo);
        else
            quads_.Textured({x, top, w, h}, p.tex->texture, p.color);
        x += w;
    }
}

}  // namespace engine
