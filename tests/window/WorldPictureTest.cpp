// The world as the renderer draws it: lights, fog and batching checked against the scene.
#include "platform/anim/Animator.h"
#include "platform/anim/Figure.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RenderSettings.h"
#include "platform/lighting/Light.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

// The camera looks down a long dark hall (+Z). Its right wall is lit by a red lamp at `lamp`, its
// left wall only by the dark; twenty crates of one material stand along the floor.
std::string Hall(const char* lampKind) {
    std::string crates;
    for (int i = 0; i < 20; ++i)
        crates +=
            R"(, { "name": "Crate)" + std::to_string(i) + R"(", "transform": { "position": [)" +
            std::to_string(i % 2 ? 1.5 : -1.5) + ", 0.25, " + std::to_string(4 + i) +
            R"(] }, "components": [ { "type": "Shape", "size": [0.5, 0.5, 0.5], "color": "#807060", "material": "wood" } ] })";
    return std::string(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.6, 0], "rotation": [0, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Left", "transform": { "position": [-2, 1.5, 15] },
          "components": [ { "type": "Shape", "size": [0.2, 3, 30], "color": "#a0a0a0", "material": "plaster" } ] },
        { "name": "Right", "transform": { "position": [2, 1.5, 15] },
          "components": [ { "type": "Shape", "size": [0.2, 3, 30], "color": "#a0a0a0", "material": "plaster" } ] },
        { "name": "Floor", "transform": { "position": [0, 0, 15] },
          "components": [ { "type": "Shape", "kind": "plane", "size": [4, 1, 30], "color": "#606060", "material": "tiles" } ] },
        { "name": "Lamp", "transform": { "position": [1.2, 1.8, 3.5] },
          "components": [ { "type": "Light", "kind": ")") +
           lampKind + R"(", "color": "#ff3020", "range": 2.5, "intensity": 3 } ] })" + crates + "] }";
}

class WorldPictureTest : public WindowTest {
protected:
    void Load(const std::string& scene) {
        Boot();
        const engine::Result<> loaded = session->engine().LoadSceneFromText("Hall", scene);
        ASSERT_TRUE(loaded) << loaded.error();
        Seconds(0.1f);
    }
    void Keep(const Picture&, const char* name) {
        if (const char* keep = std::getenv("HH_KEEP_SHOTS")) {
            const engine::Result<> saved = window->SavePng(std::string(keep) + "/" + name);
            EXPECT_TRUE(saved) << saved.error();
        }
    }
    // One model ahead in the flashlight, on a tiled floor before a plaster wall, placed by `placement`
    // (its position, and its rotation): the bright pixels around the middle of the picture.
    int LitPixelsOfModelAhead(const char* model, const std::string& placement, const std::string& shotName) {
        Load(std::string(R"({ "objects": [
            { "name": "Eye", "transform": { "position": [0, 1.6, 0], "rotation": [22, 0, 0] },
              "components": [ { "type": "Camera", "depth": 1 } ] },
            { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 8], "color": "#404040", "material": "tiles" } ] },
            { "name": "Wall", "transform": { "position": [0, 1.5, 3.6] },
              "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#50504a", "material": "plaster" } ] },
            { "name": "Prop", "transform": { "position": )") +
             placement + R"( }, "components": [ { "type": "Prop", "model": ")" + model + R"(" } ] } ] })");
        const Picture shot = Draw();
        Keep(shot, shotName.c_str());
        EXPECT_EQ(app->renderer().world().stats().models, 1);
        return shot.Count(engine::Rect{{340, 160}, {940, 620}}, [](int r, int g, int b) { return r + g + b > 300; });
    }
};

TEST_F(WorldPictureTest, ALampLightsItsWallRedAndTheDarkWallStaysDark) {
    Load(Hall("point"));
    const Picture shot = Draw();
    Keep(shot, "hall.png");
    // The walls 3.5 m ahead, left and right of the flashlight's spot.
    const std::uint8_t* lit = shot.At(1040, 330);
    EXPECT_GT(shot.Mean(1040, 330), 3 * shot.Mean(240, 330) + 10) << "the lamp's wall is brighter than the dark one";
    EXPECT_GT(lit[0], 2 * lit[1]) << "in the lamp's red";
    EXPECT_GT(shot.Mean(640, 560), 3 * shot.Mean(640, 390)) << "the flashlight lights the floor ahead, not the far end";
    // One call per material and mesh in use: plaster boxes, tiled plane, wooden boxes.
    EXPECT_EQ(app->renderer().world().stats().shapes, 23);
    EXPECT_EQ(app->renderer().world().stats().drawCalls, 3);
    EXPECT_EQ(app->renderer().world().stats().lights, 1);
}

// A lamp's fitting high in a dark vault, right of the view, over a dim floor; nothing left of the view
// but the same floor. The flashlight's spot lies between them, alike on both sides.
std::string Vault(const char* eyeZ) {
    return std::string(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.6, )") +
           eyeZ + R"(], "rotation": [0, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Floor", "transform": { "position": [0, 0, 10] },
          "components": [ { "type": "Shape", "kind": "plane", "size": [12, 1, 20], "color": "#2a2622", "material": "flagstone" } ] },
        { "name": "Wall", "transform": { "position": [0, 2, 12] },
          "components": [ { "type": "Shape", "size": [12, 4, 0.2], "color": "#302c28", "material": "stone" } ] },
        { "name": "Fitting", "transform": { "position": [2, 3.2, 7] },
          "components": [ { "type": "Shape", "size": [0.6, 0.1, 0.6], "color": "#6a6452", "emission": "#ffb868" } ] } ] })";
}

TEST_F(WorldPictureTest, ALampsFittingGlowsWarmWhiteAndLightsTheFloorUnderIt) {
    Load(Vault("0"));
    const Picture shot = Draw();
    Keep(shot, "lamp.png");
    const std::uint8_t* fitting = shot.At(820, 216);
    EXPECT_GT(fitting[1], 228) << "the fitting glows near white, not a grey or tan panel";
    EXPECT_GT(fitting[0], fitting[2]) << "in its warm colour";
    EXPECT_GT(shot.Mean(820, 216, 4), 2 * shot.Mean(900, 280, 4)) << "brighter than the wall beside it";
    EXPECT_GT(2 * shot.Mean(830, 540), 3 * shot.Mean(450, 540)) << "the floor under the lamp is lit";
}

TEST_F(WorldPictureTest, ALampShinesThroughFogThatHidesTheWallsAroundIt) {
    Load(Vault("-6"));  // 13 m from the fitting
    session->engine().Get<engine::RenderSettings>().fog = true;
    const Picture shot = Draw();
    Keep(shot, "lamp-fog.png");
    EXPECT_GT(shot.At(737, 283)[0], 150) << "the fitting shows as a light where the wall has faded";
}

// A software renderer pays for every shape it is given and every light it shades: what lies wholly
// behind the eye is left out, and the hall in front is drawn as before.
TEST_F(WorldPictureTest, WhatLiesOutsideTheViewIsNotDrawn) {
    std::string scene = Hall("point");
    scene.insert(scene.rfind(']'), R"(, { "name": "Behind", "transform": { "position": [0, 1, -6] },
        "components": [ { "type": "Shape", "size": [1, 1, 1] }, { "type": "Light", "range": 3 } ] })");
    Load(scene);
    Draw();
    EXPECT_EQ(app->renderer().world().stats().shapes, 23);
    EXPECT_EQ(app->renderer().world().stats().lights, 1);
}

TEST_F(WorldPictureTest, FogClosesTheHallInTheDarkSoonerThanTheDarkAlone) {
    Load(Hall("point"));
    session->engine().Get<engine::RenderSettings>().fog = false;
    const Picture clear = Draw();
    session->engine().Get<engine::RenderSettings>().fog = true;
    const Picture fogged = Draw();
    Keep(fogged, "hall-fog.png");
    // Near the centre, 20 m and more away: the flashlight's far end.
    const int near = fogged.Mean(640, 560), far = fogged.Mean(640, 365, 4);
    EXPECT_LT(fogged.Mean(640, 440, 4) + 4, clear.Mean(640, 440, 4)) << "the fog dims the floor some metres ahead";
    EXPECT_LT(std::abs(far - fogged.Mean(640, 250, 4)), 25) << "far away, floor and dark meet in the fog";
    EXPECT_GT(near, far) << "what is near still shows through";
}

// Two places side by side, each with its own air: the view is drawn in the air of the one the eye
// stands in, whatever the game's fog switch says (a cut-scene looks as play does).
TEST_F(WorldPictureTest, TheViewFallsOffIntoTheAirOfThePlaceTheEyeIsIn) {
    auto hallIn = [](const char* eyeAir) {
        std::string scene = Hall("point");
        scene.insert(scene.rfind(']'), std::string(R"(,
            { "name": "Here", "transform": { "position": [0, 1.5, 15] }, "components": [
                { "type": "Atmosphere", "color": ")") +
                                           eyeAir + R"(", "size": [6, 4, 40] } ] },
            { "name": "There", "transform": { "position": [40, 1.5, 15] }, "components": [
                { "type": "Atmosphere", "color": "#101830", "size": [6, 4, 40] } ] })");
        return scene;
    };
    Load(hallIn("#301008"));
    session->engine().Get<engine::RenderSettings>().fog = false;
    const Picture rust = Draw();
    Keep(rust, "hall-rust-air.png");
    const std::uint8_t* far = rust.At(640, 365);
    EXPECT_GT(far[0], far[2] + 8) << "the far end falls off into the place's rust";
    session->engine().Get<engine::RenderSettings>().fog = true;
    EXPECT_LT(std::abs(Draw().Mean(640, 365, 4) - rust.Mean(640, 365, 4)), 6) << "the same with fog on";
    Load(hallIn("#101830"));
    const Picture blue = Draw();
    const std::uint8_t* cold = blue.At(640, 365);
    EXPECT_GT(cold[2], cold[0] + 8) << "and into blue where the place's air is blue";
}

// A post 2 m ahead of a wall 6 m off, in the flashlight's beam. The torch is held right of and below
// the eye, so the post's shadow falls on the wall just left of it, where the eye sees past the post.
TEST_F(WorldPictureTest, TheFlashlightThrowsAShadowBesideWhatStandsInItsBeam) {
    // `post`: none, a solid one, or one that is not solid (a strip of trim, a fitting): that throws no shadow.
    auto room = [](const char* post) {
        return std::string(R"({ "objects": [
            { "name": "Eye", "transform": { "position": [0, 1.6, 0] }, "components": [ { "type": "Camera", "depth": 1 } ] },
            { "name": "Wall", "transform": { "position": [0, 1.5, 6] },
              "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#a0a0a0", "material": "plaster" } ] })") +
               (post ? std::string(R"(, { "name": "Post", "transform": { "position": [0, 1.5, 2] },
              "components": [ { "type": "Shape", "size": [0.2, 3, 0.2], "color": "#a0a0a0", "material": "wood", "solid": )") +
                           post + " } ] }"
                     : std::string()) +
               "] }";
    };
    Load(room(nullptr));
    const int bare = Draw().Mean(588, 360, 4);
    Load(room("true"));
    const Picture shot = Draw();
    Keep(shot, "flashlight-shadow.png");
    EXPECT_LT(2 * shot.Mean(588, 360, 4), bare) << "the wall in the post's shadow is dark";
    EXPECT_GT(2 * shot.Mean(700, 360, 4), bare) << "and lit on the other side of the post";
    Load(room("false"));
    EXPECT_NEAR(Draw().Mean(588, 360, 4), bare, 12) << "a shape that is not solid throws no shadow";
}

// A dark handprint on a pale wall in the flashlight: it darkens the wall where its palm is, its cell of
// the strip is the hand's (not the stain beside it), and it leaves the wall round it as it was. Seen
// through a post in front of it, the post hides it: marks lie on surfaces, they do not cover the view.
TEST_F(WorldPictureTest, AMarkDarkensTheWallItLiesOnAndNothingElse) {
    auto room = [](const char* mark, bool post) {
        return std::string(R"({ "objects": [
            { "name": "Eye", "transform": { "position": [0, 1.6, 0] }, "components": [ { "type": "Camera", "depth": 1 } ] },
            { "name": "Wall", "transform": { "position": [0, 1.5, 3] },
              "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#c0c0c0", "material": "plain" } ] })") +
               (mark ? std::string(R"(, { "name": "Mark", "transform": { "position": [0, 1.6, 2.896] },
              "components": [ { "type": "Shape", "size": [0.5, 0.6, 0.002], "color": "#300808", "solid": false,
                                "material": ")") +
                           mark + R"(" } ] })"
                     : std::string()) +
               (post ? R"(, { "name": "Post", "transform": { "position": [0, 1.5, 1.5] },
              "components": [ { "type": "Shape", "size": [0.3, 3, 0.2], "color": "#a0a0a0", "material": "wood" } ] })"
                     : "") +
               "] }";
    };
    Load(room(nullptr, false));
    const Picture bare = Draw();
    Load(room("handprint", false));
    const Picture hand = Draw();
    Keep(hand, "mark-handprint.png");
    // The palm sits in the middle of the mark, the fingers above it.
    EXPECT_LT(hand.Mean(640, 362, 4) + 200, bare.Mean(640, 362, 4)) << "the palm darkens the wall";
    EXPECT_NEAR(hand.Mean(640, 200, 6), bare.Mean(640, 200, 6), 12) << "the wall above the mark is as it was";
    EXPECT_NEAR(hand.Mean(470, 362, 6), bare.Mean(470, 362, 6), 12) << "and beside it";
    // Where a mark darkens the wall, by the window's pixels.
    auto inked = [&bare](const Picture& p) {
        std::vector<bool> dark(static_cast<std::size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                dark[static_cast<std::size_t>(y) * p.width + x] = p.Brightness(x, y) + 90 < bare.Brightness(x, y);
        return dark;
    };
    Load(room("writing", false));
    const auto byHand = inked(hand), byWriting = inked(Draw());
    int writing = 0, elsewhere = 0;
    for (std::size_t i = 0; i < byWriting.size(); ++i) {
        writing += byWriting[i];
        elsewhere += byWriting[i] && !byHand[i];
    }
    EXPECT_GT(writing, 100);
    EXPECT_GT(4 * elsewhere, writing) << "another mark, another cell of the strip";
    Load(room(nullptr, true));
    const Picture post = Draw();
    Load(room("handprint", true));
    EXPECT_NEAR(Draw().Mean(640, 372, 4), post.Mean(640, 372, 4), 6) << "the post in front hides the mark";
}

// A key's glint 5 m off in the dark: a soft glow most of the time that flares now and then.
TEST_F(WorldPictureTest, APickupsGlintFlaresNowAndThen) {
    Load(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.0, 0], "rotation": [0, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Glint", "transform": { "position": [0, 1.0, 5] },
          "components": [ { "type": "Shape", "size": [0.25, 0.08, 0.18], "color": "#d8c060", "material": "glint",
                            "solid": false, "emission": [0.6, 0.5, 0.2, 1] } ] } ] })");
    int dimmest = 255, brightest = 0;
    for (int i = 0; i < 24; ++i) {
        const int now = Draw().Mean(640, 360, 3);
        dimmest = std::min(dimmest, now);
        brightest = std::max(brightest, now);
        Seconds(0.15f);
    }
    EXPECT_GT(dimmest, 60) << "it always shows";
    EXPECT_GT(brightest, dimmest + 40) << "and flares";
}

// A fire 4 m ahead on a dark floor: flame drawn over the floor, bright at its foot, moving, and
// wavering light on the floor in front of it.
TEST_F(WorldPictureTest, AFireBurnsAsMovingFlameOverWhatIsBehindIt) {
    Load(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.2, 0], "rotation": [8, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Floor", "transform": { "position": [0, 0, 6] },
          "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 12], "color": "#403830", "material": "concrete" } ] },
        { "name": "Back", "transform": { "position": [0, 1.5, 7] },
          "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#403830", "material": "brick" } ] },
        { "name": "Flames", "transform": { "position": [0, 0.7, 4] },
          "components": [ { "type": "Shape", "kind": "cylinder", "size": [1.4, 1.6, 1.4], "color": "#ff6a1a",
                            "material": "flame", "solid": false, "emission": [1, 0.45, 0.1, 1] } ] } ] })");
    const Picture first = Draw();
    Keep(first, "fire.png");
    EXPECT_GT(first.At(640, 430)[0], 200) << "the flame is bright at its foot";
    const std::uint8_t* tongue = first.At(640, 330);
    EXPECT_GT(tongue[0], tongue[2] + 60) << "and in the fire's colours above it";
    EXPECT_EQ(app->renderer().world().stats().drawCalls, 3) << "two surfaces and the flame";
    int changed = 0;
    for (int i = 0; i < 4; ++i) {
        Seconds(0.15f);
        const Picture later = Draw();
        changed = std::max(changed, std::abs(later.Mean(640, 330, 30) - first.Mean(640, 330, 30)) +
                                        std::abs(later.Mean(640, 560, 30) - first.Mean(640, 560, 30)));
    }
    EXPECT_GT(changed, 4) << "the flame and its light on the floor move";
}

TEST_F(WorldPictureTest, WithoutARenderingCameraTheWorldIsBlack) {
    Load(R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera", "enabled": false } ] },
        { "name": "Glow", "transform": { "position": [0, 0, 3] },
          "components": [ { "type": "Shape", "color": "#ffffff", "emission": "#ffffff" } ] } ] })");
    const Picture shot = Draw();
    EXPECT_EQ(shot.Count([](int r, int g, int b) { return r + g + b > 0; }), 0);
    EXPECT_EQ(app->renderer().world().stats().shapes, 0);
}

// A level's own button sits on a canvas inside its environment: drawn where touches find it.
TEST_F(WorldPictureTest, ACanvasInsideAnotherObjectIsDrawn) {
    Load(R"({ "objects": [
        { "name": "Level", "children": [
          { "name": "LevelCanvas", "rect": { "size": [1280, 720] }, "components": [ { "type": "Canvas" } ],
            "children": [ { "name": "Gate", "rect": { "anchor": [0.5, 0.5], "size": [200, 200] },
                            "components": [ { "type": "Image", "color": "#ffffff" } ] } ] } ] } ] })");
    const Picture shot = Draw();
    EXPECT_GT(shot.Mean(640, 360, 40), 600) << "the nested canvas's image is drawn";
    EXPECT_LT(shot.Mean(200, 360, 20), 60) << "and only where it stands";
}

// Figures stand 3 m ahead in the flashlight, drawn from their models: one draw per primitive, not
// shapes. Attack plays the catch, walking over the ground the walk, each from the figure's model.
TEST_F(WorldPictureTest, FiguresStandInTheLightAndPlayTheirClips) {
    const char* animator = R"({ "type": "Animator", "parameters": [ { "name": "Attack", "value": false } ] })";
    auto figure = [&](const char* name, const char* look, float x) {
        return std::string(R"({ "name": ")") + name + R"(", "transform": { "position": [)" + std::to_string(x) +
               R"(, 0, 3], "rotation": [0, 180, 0] }, "components": [ )" + animator +
               R"(, { "type": "Figure", "look": ")" + look + R"(" } ] })";
    };
    Load(std::string(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.5, 0], "rotation": [5, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 8], "color": "#505050", "material": "tiles" } ] },
        { "name": "Wall", "transform": { "position": [0, 1.5, 4.5] },
          "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#8a8478", "material": "plaster" } ] },
        { "name": "Bulb", "transform": { "position": [0, 2.6, 2] },
          "components": [ { "type": "Light", "color": "#ffd9a0", "range": 6, "intensity": 2, "flicker": 0.3 } ] },
        )") +
         figure("Nurse", "nurse", -1.1f) + ", " + figure("Nun", "nun", 0.0f) + ", " + figure("Hound", "hound", 1.1f) +
         "] }");
    const Picture still = Draw();
    Keep(still, "figures.png");
    EXPECT_EQ(app->renderer().world().stats().models, 3);
    EXPECT_EQ(app->renderer().world().stats().shapes, 2) << "floor and wall; the figures are models";
    EXPECT_LT(2 * still.Mean(640, 330, 12), still.Mean(640, 100, 20))
        << "the nun's habit stands dark against the lit wall";

    auto& nurse = testsupport::NamedObject(session->engine(), "Nurse");
    nurse.GetComponent<engine::Animator>()->SetBool("Attack", true);
    Seconds(0.5f);
    EXPECT_EQ(nurse.GetComponent<engine::Figure>()->current().clip, engine::FigureClip::Catch);
    const Picture caught = Draw();
    Keep(caught, "figures-catch.png");
    EXPECT_NE(caught.Mean(360, 300, 40), still.Mean(360, 300, 40)) << "her arms have come up";

    auto& hound = testsupport::NamedObject(session->engine(), "Hound");
    for (int i = 0; i < 20; ++i) {
        hound.transform().localPosition.z -= 0.03f;
        Seconds(1.0f / 60.0f);
    }
    EXPECT_EQ(hound.GetComponent<engine::Figure>()->current().clip, engine::FigureClip::Walk);
    Keep(Draw(), "figures-walk.png");
}

// Each figure 2 m ahead in the flashlight, looking at the player: its face reads, pale skin and dark
// sockets both in the head's square of the picture.
TEST_F(WorldPictureTest, EveryFiguresFaceReadsInTheFlashlightAtTwoMetres) {
    for (const char* look : {"nurse", "nun", "sister", "orderly", "hound"}) {
        SCOPED_TRACE(look);
        const bool animal = std::string(look) == "hound";
        Load(std::string(R"({ "objects": [
            { "name": "Eye", "transform": { "position": [0, )") +
             (animal ? "1.0" : "1.6") + R"(, 0], "rotation": [)" + (animal ? "8" : "-4") +
             R"(, 0, 0] }, "components": [ { "type": "Camera", "depth": 1 } ] },
            { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 8], "color": "#404040", "material": "tiles" } ] },
            { "name": "Wall", "transform": { "position": [0, 1.5, 4] },
              "components": [ { "type": "Shape", "size": [8, 3, 0.2], "color": "#50504a", "material": "plaster" } ] },
            { "name": "Figure", "transform": { "position": [0, 0, 2], "rotation": [0, 180, 0] },
              "components": [ { "type": "Figure", "look": ")" +
             look + R"(" } ] } ] })");
        Seconds(0.5f);
        const Picture shot = Draw();
        Keep(shot, (std::string("figure-") + look + ".png").c_str());
        int bright = 0, dark = 0;
        const int top = animal ? 300 : 90;
        for (int y = top; y < top + 140; y += 4)
            for (int x = 560; x < 720; x += 4) {
                const int v = shot.Mean(x, y, 1);
                bright += v > 300;
                dark += v < 60;
            }
        EXPECT_GT(bright, 20) << "the face is lit";
        EXPECT_GT(dark, 5) << "and its eyes and mouth are holes";
    }
}

// A prop is its model; the wholly transparent box beside it is only its collider and is not drawn.
TEST_F(WorldPictureTest, APropDrawsItsModelAndItsColliderStaysUnseen) {
    Load(R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.6, 0], "rotation": [25, 0, 0] },
          "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Door", "transform": { "position": [3, 0, 5] }, "components": [ { "type": "Prop", "model": "door-frame" } ],
          "children": [ { "name": "Leaf", "components": [ { "type": "Prop", "model": "door" } ] } ] },
        { "name": "Locked", "transform": { "position": [-3, 0, 5] }, "components": [ { "type": "Prop", "model": "door-frame" } ],
          "children": [ { "name": "Leaf", "components": [ { "type": "Prop", "model": "locked-door" } ] } ] },
        { "name": "Bed", "transform": { "position": [0, 0, 2.5] }, "components": [ { "type": "Prop", "model": "bed" } ],
          "children": [ { "name": "Block", "transform": { "position": [0, 0.3, 0] },
            "components": [ { "type": "Shape", "size": [0.95, 0.6, 1.95], "color": "#00000000" } ] } ] } ] })");
    engine::GameObject* eye = engine::GameObject::Find(session->engine(), "Eye");
    eye->transform().SetLocalEulerAngles({10, 0, 0});
    eye->transform().localPosition = {0, 1.6, -2.5};
    Keep(Draw(), "props-doors.png");
    eye->transform().SetLocalEulerAngles({25, 0, 0});
    eye->transform().localPosition = {0, 1.6, 0};
    const Picture shot = Draw();
    Keep(shot, "props.png");
    EXPECT_EQ(app->renderer().world().stats().models, 5);
    EXPECT_EQ(app->renderer().world().stats().shapes, 0);
    EXPECT_GT(shot.Count(engine::Rect{{440, 200}, {840, 620}}, [](int r, int g, int b) { return r + g + b > 300; }),
              500)
        << "the bed is lit in the flashlight";
}

// Each piece of furniture 2 m ahead in the flashlight, seen from the side it faces: its model loads
// into the window and catches the light (a model with its faces turned inwards or gone black would not).
// The fittings that hang from their origin are held up where the beam finds them.
TEST_F(WorldPictureTest, EveryPieceOfFurnitureShowsInTheFlashlightAtTwoMetres) {
    struct Case {
        const char* model;
        const char* height;  // of the model's origin
    };
    for (const Case c :
         {Case{"pew", "0"}, Case{"table", "0"}, Case{"desk", "0"}, Case{"cabinet", "0"}, Case{"shelf", "0"},
          Case{"linen-shelf", "0"}, Case{"gurney", "0"}, Case{"cot", "0"}, Case{"wheelchair", "0"},
          Case{"morgue-cabinet", "0"}, Case{"candles", "0.6"}, Case{"pipes", "0"}, Case{"ceiling-pipes", "1.4"},
          Case{"ceiling-lamp", "1.3"}, Case{"hanging-lamp", "0.9"}, Case{"lantern", "0.9"}, Case{"hiding-curtain", "0"},
          Case{"privacy-curtain", "0"}}) {
        SCOPED_TRACE(c.model);
        EXPECT_GT(LitPixelsOfModelAhead(c.model, std::string("[0, ") + c.height + R"(, 2], "rotation": [0, 160, 0])",
                                        std::string("furniture-") + c.model + ".png"),
                  300)
            << "lit in the flashlight";
    }
}

// The items a level's puzzles turn on, each in the flashlight ahead (nearer for the small ones), turned
// to show the face the player meets.
TEST_F(WorldPictureTest, EveryItemShowsInTheFlashlight) {
    struct Case {
        const char* model;
        const char* at;  // the item's position and rotation
        int lit;         // bright pixels it shows at least
    };
    for (const Case c : {Case{"drawer-chest", "[0, 0, 2], \"rotation\": [0, 20, 0]", 300},
                         Case{"drawer", "[0, 0.6, 1.4], \"rotation\": [0, 20, 0]", 300},
                         Case{"safe", "[0, 0, 2], \"rotation\": [0, 20, 0]", 300},
                         Case{"safe-door", "[0, 0.2, 1.6], \"rotation\": [0, 10, 0]", 300},
                         Case{"keypad", "[0, 1.3, 0.5], \"rotation\": [0, 10, 0]", 300},
                         Case{"hammer", "[0, 0.6, 1.2], \"rotation\": [0, 160, 20]", 150},
                         Case{"rosary", "[0, 0, 1.2], \"rotation\": [0, 200, 0]", 100},
                         Case{"hurdle", "[0, 0, 2.6], \"rotation\": [0, 15, 0]", 300},
                         Case{"ambulance", "[0, 0, 2.4], \"rotation\": [0, 110, 0]", 300}}) {
        SCOPED_TRACE(c.model);
        EXPECT_GT(LitPixelsOfModelAhead(c.model, c.at, std::string("item-") + c.model + ".png"), c.lit)
            << "lit in the flashlight";
    }
}

// The figures that stay where they are (kneeling in the cage, on a chair, fainted on a bed, a bat in
// the air) are posed by their idle clip: each shows 2 m ahead in the flashlight, low where it rests.
TEST_F(WorldPictureTest, TheRestingFiguresLieKneelAndSitWhereTheyAre) {
    struct Case {
        const char* look;
        const char* at;  // the figure's position and rotation
    };
    for (const Case c : {Case{"caged-woman", "[0, 0, 2], \"rotation\": [0, 180, 0]"},
                         Case{"sitting-nurse", "[0, 0, 2], \"rotation\": [0, 150, 0]"},
                         Case{"fainted-woman", "[0, 0.5, 2.2], \"rotation\": [0, 90, 0]"},
                         Case{"bat", "[0, 1.3, 1.2], \"rotation\": [0, 160, 0]"}}) {
        SCOPED_TRACE(c.look);
        Load(std::string(R"({ "objects": [
            { "name": "Eye", "transform": { "position": [0, 1.6, 0], "rotation": [20, 0, 0] },
              "components": [ { "type": "Camera", "depth": 1 } ] },
            { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 8], "color": "#404040", "material": "tiles" } ] },
            { "name": "Figure", "transform": { "position": )") +
             c.at + R"( },
              "components": [ { "type": "Figure", "look": ")" +
             c.look + R"(" } ] } ] })");
        Seconds(0.5f);
        const Picture shot = Draw();
        Keep(shot, (std::string("figure-") + c.look + ".png").c_str());
        EXPECT_EQ(app->renderer().world().stats().models, 1);
        EXPECT_GT(shot.Count(engine::Rect{{340, 160}, {940, 620}}, [](int r, int g, int b) { return r + g + b > 330; }),
                  200)
            << "lit in the flashlight";
    }
}

}  // namespace
}  // namespace app::testing
