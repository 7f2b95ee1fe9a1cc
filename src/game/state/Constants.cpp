/*
 * Restores the boot flags; the values must match the header's initialisers.
 */
#include "game/state/Constants.h"

void Constants::Reset() {
    currentScene = scene::Splash;
    ShownOpenAd = false;
}
