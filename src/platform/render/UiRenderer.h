#pragma once
// Draws what the player sees: the scene behind, every UI tree under an active
// Canvas in hierarchy order (images, then texts over them), then the ad network's banners and
// any full-screen ad on top.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/QuadBatch.h"
#include "platform/render/TextCache.h"

namespace engine {

class Engine;
class GameObject;

class UiRenderer {
public:
    UiRenderer();
    void Draw(Engine& engine, int windowWidth, int windowHeight);

private:
    void DrawTree(GameObject& object);
    void DrawText(GameObject& object);
    void DrawAds(int windowWidth, int windowHeight);
    void Label(std::string_view text, const PixelRect& box, int pixelSize, const Color& color);

    struct Piece {
        const TextTexture* tex;
        Color color;
    };

    QuadBatch quads_;
    TextCache texts_;
    std::string scratch_;        // one run's text, reused
    std::vector<Piece> pieces_;  // one label's runs, reused
};

}  // namespace engine
