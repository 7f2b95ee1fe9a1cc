// The desktop's mouse look in the real first level, through the window's own event path: a click in
// the look area captures the cursor and the mouse then turns the player; buttons take their clicks
// while the cursor is free and none while it is captured; the cursor comes back with the back key,
// a panel, the controls going and the window losing focus. The action key (and a captured click)
// presses the level's action button as a tap on it would.
#include <SDL.h>

#include <functional>

#include "game/level/GamePlayHandler.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/controls/ControlInput.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

using engine::CursorLockMode;

class CursorLockTest : public WindowTest {
protected:
    // Events pushed as SDL delivers them, then one frame of the game.
    void Frame() {
        window->PollEvents();
        session->Step(1.0f / 60.0f);
    }
    void Click(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
        Frame();
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
        Frame();
    }
    void MoveMouse(int dx) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        SDL_PushEvent(&e);
        Frame();
    }
    void Focus(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        SDL_PushEvent(&e);
        Frame();
    }
    glm::vec2 Centre(std::string_view widget) {
        return Object(widget).GetComponent<engine::RectTransform>()->screenRect().center();
    }
    float Yaw() { return Object("Player").transform().localEulerAngles().y; }
    bool Locked() const { return session->engine().Get<engine::ControlInput>().cursorLock() == CursorLockMode::Locked; }

    // Low in the right half, where no widget lies: the look area itself.
    const glm::vec2 lookSpot{1000.0f, 450.0f};
    // Lower still, clear of the drawer's button too.
    const glm::vec2 lowLookSpot{1000.0f, 650.0f};
    static constexpr const char* kGateBtn = "Levels/M1L00/GateControls/OpenGateBtn";
};

TEST_F(CursorLockTest, AClickInTheLookAreaCapturesTheCursorAndOnlyTheBackKeyFreesItFirst) {
    PlayFirstLevel();
    ASSERT_FALSE(Locked());
    Click({300.0f, 300.0f});
    EXPECT_FALSE(Locked()) << "the stick's half does not capture";
    Click(lookSpot);
    ASSERT_TRUE(Locked());

    const float yaw = Yaw();
    MoveMouse(100);
    EXPECT_NE(Yaw(), yaw) << "the captured mouse turns the player without a held button";

    Click(Centre("HUD/PauseBtn"));
    EXPECT_EQ(session->engine().time().timeScale, 1.0f) << "a captured cursor's click presses no button";
    EXPECT_TRUE(Locked());

    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Locked()) << "the back key gives the cursor back";
    EXPECT_EQ(session->engine().time().timeScale, 1.0f) << "and does nothing else";
    Key(SDLK_ESCAPE);
    EXPECT_EQ(session->engine().time().timeScale, 0.0f) << "with the cursor free it pauses, as before";
    EXPECT_TRUE(Active("HUD/PausePanel"));
}

// A press belongs to the UI when it lands on a widget that takes touches, wherever that widget is:
// a button in the stick's half takes the press (a mouse's or a finger's) and the stick never
// starts, however the press then drags.
TEST_F(CursorLockTest, APressOnAButtonInTheSticksHalfIsTheButtonsAndTheBodyStaysPut) {
    PlayFirstLevel();
    engine::GameObject& button = *session->engine().activeScene().CreateObject("StickHalfBtn", &Object("HUD"));
    auto* rect = button.AddComponent<engine::RectTransform>();
    rect->anchor = {0.2f, 0.35f};
    rect->size = {150.0f, 150.0f};
    button.AddComponent<engine::Image>();
    int presses = 0;
    button.AddComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });
    Frame();
    const glm::vec2 at = Centre("HUD/StickHalfBtn");
    ASSERT_LT(at.x, static_cast<float>(window->width()) * 0.5f);
    const engine::ControlInput& input = session->engine().Get<engine::ControlInput>();
    const float w = static_cast<float>(window->width()), h = static_cast<float>(window->height());
    auto mouse = [&](Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<int>(p.x);
            e.motion.y = static_cast<int>(p.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(p.y);
        }
        SDL_PushEvent(&e);
    };
    auto finger = [&](Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = p.x / w;
        e.tfinger.y = p.y / h;
        SDL_PushEvent(&e);
    };
    struct Way {
        const char* name;
        std::function<void(Uint32, glm::vec2)> push;
        Uint32 down, drag, up;
    };
    for (const Way& way : {Way{"mouse", mouse, SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP},
                           Way{"finger", finger, SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}}) {
        SCOPED_TRACE(way.name);
        const glm::vec3 before = Object("Player").transform().position();
        way.push(way.down, at);
        Frame();
        for (int i = 1; i <= 20; ++i) {
            way.push(way.drag, at - glm::vec2(0.0f, 4.0f * static_cast<float>(i)));  // dragged forward
            Frame();
            EXPECT_FALSE(input.stickHeld());
        }
        way.push(way.up, at - glm::vec2(0.0f, 80.0f));
        Frame();
        const glm::vec3 moved = Object("Player").transform().position() - before;
        EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), 1e-3f) << "the body stayed put";
    }
    EXPECT_EQ(presses, 1) << "the mouse's press went to the button (a pushed finger brings no click)";
}

TEST_F(CursorLockTest, TheCursorComesBackWhenTheWindowLosesFocusAPanelOpensOrTheControlsGo) {
    PlayFirstLevel();
    const std::pair<const char*, std::function<void()>> frees[] = {
        {"focus lost", [&] { Focus(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {"the keypad opens",
         [&] {
             Focus(SDL_WINDOWEVENT_FOCUS_GAINED);
             CloseAds();  // back in the foreground, the app-open ad
             Object("Player").GetComponent<engine::CharacterBody>()->Teleport(
                 Object("Levels/M1L00/CodeSafe").transform().position());
             Seconds(0.5f);
             ASSERT_TRUE(Active("HUD/CodePanel"));
         }},
        {"the level's end shows the continue button",
         [&] {
             GamePlayHandler::instance->ActiveEndBtn();
             Seconds(5.0f);
             ASSERT_TRUE(Active("HUD/ContinueBtn"));
         }},
        {"the pause takes the controls", [&] { Press("HUD/PauseBtn"); }},
    };
    for (const auto& [why, free] : frees) {
        SCOPED_TRACE(why);
        if (Active("HUD/CodePanel")) {
            Click(Centre("HUD/CodePanel/KeyClose"));  // the freed cursor reaches the keypad's buttons
            ASSERT_FALSE(Active("HUD/CodePanel"));
        }
        Click(lookSpot);
        ASSERT_TRUE(Locked());
        free();
        EXPECT_FALSE(Locked());
        Frame();
        EXPECT_FALSE(SDL_GetRelativeMouseMode()) << "the window let the mouse go";
    }
    Click(lookSpot);
    EXPECT_FALSE(Locked()) << "no capture while the controls are off";
}

TEST_F(CursorLockTest, TheActionKeyAndACapturedClickPressTheShownActionButtonAsATapWould) {
    PlayFirstLevel();
    ASSERT_TRUE(Active(kGateBtn));
    Click(lowLookSpot);
    ASSERT_TRUE(Locked());
    Key(SDLK_e);
    EXPECT_FALSE(Active(kGateBtn)) << "the gate button's own press hid it";
    EXPECT_TRUE(Locked()) << "and the player keeps looking";
    Key(SDLK_e);
    EXPECT_EQ(session->engine().time().timeScale, 1.0f)
        << "with no action button shown the key presses no other button";

    Object("Player").GetComponent<engine::CharacterBody>()->Teleport(
        Object("Levels/M1L00/Drawer").transform().position());
    Seconds(0.5f);
    ASSERT_TRUE(Active("HUD/OpenDrawerBtn"));
    ASSERT_TRUE(Locked());
    Click(lookSpot);  // over the drawer's button, but a captured click is blind: the only button shown
    EXPECT_FALSE(Active("HUD/OpenDrawerBtn"));
    ASSERT_TRUE(Active("HUD/SafeBtn")) << "the drawer opened";

    Object("HUD/ThrowBtn").SetActive(true);  // the hammer in hand beside it
    Click(lowLookSpot);
    EXPECT_TRUE(Active("HUD/SafeBtn") && Active("HUD/ThrowBtn")) << "a blind click does not choose between two";
    Key(SDLK_e);
    EXPECT_FALSE(Active("HUD/SafeBtn")) << "the key presses the first listed";
    EXPECT_TRUE(Active("HUD/ThrowBtn"));
    Click(lowLookSpot);
    EXPECT_FALSE(Active("HUD/ThrowBtn")) << "now the only one: thrown";
}

TEST_F(CursorLockTest, APausedLevelAndAnAdOverTheGameIgnoreTheActionKey) {
    PlayFirstLevel();
    ASSERT_TRUE(Active(kGateBtn));
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(Active("HUD/PausePanel"));
    CloseAds();  // the pause's interstitial
    Key(SDLK_e);
    EXPECT_TRUE(Active(kGateBtn)) << "paused";
    Press("HUD/PausePanel/ResumeBtn");
    Seconds(1.0f);
    ASSERT_TRUE(Active("PlayerControls"));

    Focus(SDL_WINDOWEVENT_HIDDEN);
    Focus(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(engine::ads::AdNetwork::FullScreenAdOnScreen()) << "the app-open ad";
    Key(SDLK_e);
    EXPECT_TRUE(Active(kGateBtn)) << "the ad would take a tap on the button";
    CloseAds();
    Key(SDLK_e);
    EXPECT_FALSE(Active(kGateBtn));
}

}  // namespace
}  // namespace app::testing
