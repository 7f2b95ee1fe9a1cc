// A session played at the window with --record plays back headless to the same design events in the
// same order and the same scene: a player's report becomes a test.
#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "platform/render/AdScreen.h"
#include "platform/ui/RectTransform.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

class RecordReplayTest : public WindowTest {
protected:
    // Plays real frames, as a player's window does, until `done` or `seconds` of frames.
    template <class Done>
    bool PlayUntil(Done done, float seconds = 10.0f) {
        // Time is counted in frames, 60 to the second, so the default 10 seconds allow 600. The
        // condition is tested before each frame: if it already holds, no frame is played.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            if (!app->PlayFrame()) return false;
        }
        // One last look, for a condition that the final frame made true.
        return done();
    }
    void Play(float seconds) {
        // The condition never holds, so the full count of frames runs unless the loop ends early:
        // 0.5 seconds is 30 frames.
        PlayUntil([] { return false; }, seconds);
    }
    void Tap(glm::vec2 at) {
        // Press and release are both queued before the single frame below, so that one frame
        // receives the whole tap.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
        app->PlayFrame();
    }
    void Tap(const engine::PixelRect& r) { Tap(glm::vec2(r.x + r.w / 2, r.y + r.h / 2)); }
    void Tap(std::string_view widget) {
        Tap(Object(widget).GetComponent<engine::RectTransform>()->screenRect().center());
    }
    // Sends one edge only: the key counts as held until a matching SDL_KEYUP is sent, and the
    // frames played between the two are the length of the hold.
    void Key(SDL_Scancode key, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        app->PlayFrame();
    }
    void Window(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        SDL_PushEvent(&e);
        app->PlayFrame();
    }
};

TEST_F(RecordReplayTest, ARecordedWindowSessionPlaysBackHeadlessToTheSameEvents) {
    const auto recording = dir / "session.scn";
    options.record = recording.string();
    // The replay below must use the same seed, or chance could part the two runs.
    options.seed = 7;
    Boot();
    engine::AdScreen& ads = app->renderer().adScreen();

    ASSERT_TRUE(PlayUntil([] { return engine::ads::AdNetwork::ConsentFormOnScreen(); }));
    Tap(ads.ConsentButton(engine::AdScreen::Consent));
    ASSERT_TRUE(PlayUntil([] { return engine::ads::AdNetwork::FullScreenAdOnScreen() != nullptr; }));
    Play(0.5f);
    Tap(ads.CloseControl());
    ASSERT_TRUE(PlayUntil([&] { return Active("AcceptBtn"); }));
    Play(0.3f);
    Tap("AcceptBtn");
    Key(SDL_SCANCODE_W, SDL_KEYDOWN);
    Play(0.2f);
    Key(SDL_SCANCODE_W, SDL_KEYUP);
    // Puts a trip to the background and back into the recording, so the replay has to reproduce
    // that as well as taps and keys.
    Window(SDL_WINDOWEVENT_HIDDEN);
    Window(SDL_WINDOWEVENT_SHOWN);
    Play(1.0f);
    // The return may bring up a full-screen ad, which would cover the menu. It is closed only if
    // it is there.
    if (engine::ads::AdNetwork::FullScreenAdOnScreen()) Tap(ads.CloseControl());
    ASSERT_TRUE(PlayUntil([&] { return Active("PlayBtn"); }));
    Tap("PlayBtn");
    Play(2.0f);
    // The events and the scene name are copied out now, because the app is destroyed before they
    // are compared.
    const std::vector<std::string> played = session->designEvents();
    const std::string scene = session->engine().activeScene().name();
    // The recording must be finished before the app goes, as the replay reads it back from the
    // file.
    ASSERT_TRUE(app->FinishRecording());
    app->session().Quit();
    app.reset();

    CommandLine replay;
    replay.headless = true;
    replay.script = recording.string();
    replay.seed = 7;
    // A data folder of its own keeps what the played session saved out of the replay.
    replay.dataDir = (dir / "replay").string();
    replay.freshData = true;
    replay.eventsFile = (dir / "events.jsonl").string();
    ASSERT_EQ(RunHeadless(replay), 0) << "the recording plays back to the scene it reached (" << scene << ")";
    std::vector<std::string> replayed;
    std::ifstream events(replay.eventsFile);
    for (std::string line; std::getline(events, line);) {
        const auto event = nlohmann::json::parse(line);
        // The file holds one JSON object per line. Only design events are kept, in file order, to
        // match the list taken from the played session.
        if (event.value("category", "") == "design") replayed.push_back(event["event_id"]);
    }
    // Two empty lists would be equal, so the session must first have produced at least six events.
    EXPECT_GT(played.size(), 5u);
    EXPECT_EQ(replayed, played);
}

}  // namespace
}  // namespace app::testing
