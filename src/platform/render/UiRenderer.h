#pragma once
// Draws what the player sees: the 3D scene from the rendering camera (WorldRenderer) behind, every UI tree under an
// active Canvas in hierarchy order (images, then texts over them), then the ad network's banners and any full-screen ad
// on top.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AdScreen.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class Engine;
class Screen;
class GameObject;

class UiRenderer {
public:
    UiRenderer();
    // Draws the frame.
    void Draw(Engine& engine, int windowWidth, int windowHeight);
    // Draws the frame only when it differs from the one drawn last (the UI changed, the window's
    // size did, or a world is in view); false, with nothing drawn, when the picture on screen is
    // still right. Dialogs, ads and pages are often still, and a software renderer pays for every
    // pixel of every frame.
    bool DrawChanges(Engine& engine, int windowWidth, int windowHeight);
    // The picture on screen was lost (the window was uncovered): the next frame draws whatever it holds.
    void Invalidate() { invalidated_ = true; }
    // The ad network's screens as last drawn: they take taps before the game's UI.
    AdScreen& adScreen() { return adScreen_; }
    WorldRenderer& world() { return world_; }
    // Rectangles of UI and ad screens the last drawn frame held.
    std::size_t quadsDrawn() const { return quads_.drawn(); }

private:
    // A canvas may sit anywhere in the hierarchy (a level's own buttons live under its environment),
    // as the touch test finds them: the first active canvas on each path draws its subtree.
    // What the world and the UI hold this frame, without drawing it.
    void Gather(Engine& engine, int windowWidth, int windowHeight);
    // The world, then the UI and the ad screens over it.
    void Render();
    void FindCanvases(GameObject& object);
    void DrawTree(GameObject& object);
    void DrawText(GameObject& object);
    void DrawPieces(float x, float y, float height, glm::vec2 drawn, float offset, const Color* halo);

    struct Piece {
        const TextTexture* tex;
        Color color;
    };

    WorldRenderer world_;
    QuadBatch quads_;
    TextCache texts_;
    AdScreen adScreen_;
    Screen* screen_ = nullptr;             // the drawn engine's, set as each frame is gathered
    std::string scratch_;                  // one run's text, reused
    std::vector<Piece> pieces_;            // one label's runs, reused
    std::optional<glm::vec3> shownClear_;  // the last frame drawn was a plain clear of this colour
    bool invalidated_ = false;
};

}  // namespace engine
