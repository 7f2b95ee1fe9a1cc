#pragma once
// Process-wide flags of the boot.

enum class scene : int { Splash = 0, MainMenu = 1, Gameplay = 2 };

enum class Platform : int { Android = 0, iOS = 1 };

struct Constants {
    // Which scene the boot has reached; the splash does its one-time work while it is Splash.
    static inline scene currentScene = scene::Splash;
    // Set just before the cold-start app-open ad is asked for.
    static inline bool ShownOpenAd = false;

    // A fresh process's values (the scenario runner starts each script from them).
    static void Reset();
};
