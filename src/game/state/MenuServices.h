#pragma once
// The persistent managers as the menus and the level screens reach them. They live in the splash
// scene; a screen opened without them (a broken boot, a test scene) logs an error naming the manager
// and goes on.
#include <string>

class AdManager;
class GameManagerScript;

class MenuServices {
public:
    static GameManagerScript* Game();
    // Runs one of the ad manager's operations.
    static void Ads(void (AdManager::*operation)());
    static void SendDesignEvent(const std::string& eventName);
};
