#pragma once
// Draws what the player sees: the 3D scene from the rendering camera (WorldRenderer) behind, every UI tree under an
// active Canvas in hierarchy order (images, then texts over them), then the ad network's banners and any full-screen ad
// on top.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AdScreen.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class Engine;
class GameObject;

class UiRenderer {
public:
    UiRenderer();
    void Draw(Engine& engine, int windowWidth, int windowHeight);
    // The ad network's screens as last drawn: they take taps before the game's UI.
    AdScreen& adScreen() { return adScreen_; }
    WorldRenderer& world() { return world_; }

private:
    // A canvas may sit anywhere in the hierarchy (a level's own buttons live under its environment),
    // as the touch test finds them: the first active canvas on each path draws its subtree.
    void FindCanvases(GameObject& object);
    void DrawTree(GameObject& object);
    void DrawText(GameObject& object);

    struct Piece {
        const TextTexture* tex;
        Color color;
    };

    WorldRenderer world_;
    QuadBatch quads_;
    TextCache texts_;
    AdScreen adScreen_;
    std::string scratch_;        // one run's text, reused
    std::vector<Piece> pieces_;  // one label's runs, reused
};

}  // namespace engine
