#pragma once
// How game code plays a clip of the scene's registry: the sound manager (made on first use)
// and the registry are looked up at the moment of playing. During shutdown the sound manager
// is gone for good and the request is dropped after the singleton's warning; a scene without
// a registry is a logged error and plays nothing.
#include "game/audio/AudioClipsSource.h"

namespace engine {
class Engine;
}

class GameSounds {
public:
    using Slot = engine::AudioClipPtr AudioClipsSource::*;

    // PlayEffect(_clip) of the engine's sound manager, with the registry's clip in `slot`.
    static void PlayEffect(engine::Engine& engine, Slot slot);
    // PlayBackgroundMusic(_clip) of the engine's sound manager, with the registry's clip in `slot`.
    static void PlayBackgroundMusic(engine::Engine& engine, Slot slot);
};
