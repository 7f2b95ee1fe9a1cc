// One audio callback's worth of mixing: 10 ms at 48 kHz with 16 voices sounding at once.
// Render runs on the audio thread, so it must stay far below the callback period and never
// touch the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

static void MixerRender(benchmark::State& state) {
    constexpr int kVoices = 16;
    constexpr int kFrames = engine::AudioMixer::kSampleRate / 100;
    engine::AudioMixer mixer;
    const std::array<const char*, 4> names = {"synth:music", "synth:fire", "synth:nun", "synth:growl"};
    std::vector<std::unique_ptr<engine::AudioSource>> sources;
    for (int i = 0; i < kVoices; ++i) {
        sources.push_back(mixer.CreateSource());
        sources.back()->SetClip(engine::AudioClip::Load(names[static_cast<std::size_t>(i) % names.size()]));
        sources.back()->SetLoop(true);
        sources.back()->SetVolume(0.5f);
        sources.back()->SetPan(0.5f * static_cast<float>(i % 3 - 1));  // left, centre, right
        sources.back()->Play();
    }
    std::vector<float> out(static_cast<std::size_t>(kFrames) * engine::AudioMixer::kChannels);

    const long allocationsBefore = g_hh_allocations.load();
    for (auto _ : state) {
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const long allocations = g_hh_allocations.load() - allocationsBefore;
    state.counters["allocs_per_render"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["voices"] = mixer.PlayingVoices();
}
BENCHMARK(MixerRender);
