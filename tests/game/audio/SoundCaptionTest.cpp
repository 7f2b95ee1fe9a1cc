// A figure's own breathing or steps captioned as it comes within hearing of the listener, once per
// approach, and not at all with captions off.
#include "game/audio/Captions.h"
#include "platform/core/GameObject.h"
#include "tests/game/audio/AudioTestSupport.h"
#include "tests/support/NamedObject.h"

namespace game::testing {
namespace {

class SoundCaptionTest : public AudioGameTest {
protected:
    // The listener at the origin; the hound's paws carry 10 m, captioned within 6, heard again past 8.
    void LoadWard() {
        Load(R"({ "objects": [
            { "name": "Eye", "components": [ { "type": "Camera" } ] },
            { "name": "Hound", "transform": { "position": [0, 0, 20] }, "components": [
                { "type": "SpatialSound", "clip": "synth:paws", "range": 10 },
                { "type": "SoundCaption", "caption": "[padding paws]" } ] },
            { "name": "HUD", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Captions", "components": [ { "type": "Captions", "Label": "HUD/Captions/Line" } ],
                "children": [ { "name": "Line", "components": [ { "type": "Text" } ] } ] } ] } ] })");
    }
    // The hound `metres` from the listener for a frame; whether that put its caption up afresh.
    bool CaptionedAt(float metres) {
        Line().text.clear();
        testsupport::NamedObject(engine, "Hound").transform().localPosition = {0.0f, 0.0f, metres};
        Frames(1);
        return Line().gameObject().activeInHierarchy() && Line().text == "[padding paws]";
    }
    static engine::Text& Line() { return *Captions::Instance->Label; }
};

TEST_F(SoundCaptionTest, TheCaptionComesAsTheFigureNearsAndAgainOnlyAfterItLeft) {
    Captions::On(engine, true);
    LoadWard();
    struct Step {
        float metres;
        bool captioned;
    };
    const Step walk[] = {{20, false}, {9, false},    {5.5f, true}, {3, false}, {7, false},
                         {5, false},  {8.5f, false}, {5.9f, true}, {1, false}};
    for (const Step& s : walk) EXPECT_EQ(CaptionedAt(s.metres), s.captioned) << s.metres << " m";
}

TEST_F(SoundCaptionTest, WithCaptionsOffNothingShows) {
    LoadWard();
    EXPECT_FALSE(CaptionedAt(3));
    EXPECT_FALSE(Line().gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
