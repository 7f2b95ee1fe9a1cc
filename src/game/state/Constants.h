#pragma once
// The boot's flags, one set per engine (`engine.Get<Constants>()`): a new session starts from them.

enum class scene : int { Splash = 0, MainMenu = 1, Gameplay = 2 };

enum class Platform : int { Android = 0, iOS = 1 };

struct Constants {
    // Which scene the boot has reached; the splash does its one-time work while it is Splash.
    scene currentScene = scene::Splash;
    // Set just before the cold-start app-open ad is asked for.
    bool ShownOpenAd = false;
};
