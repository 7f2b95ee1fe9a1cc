#pragma once
// Makes clips' samples on a thread of its own, in the order they were asked for, so a scene that
// names a dozen generated sounds loads without the frame thread waiting for any of them. The thread
// starts with the first job (a run that keeps no samples never starts it) and runs at a lower
// priority than the frame and drawing threads, which it must not hold up on a phone's few cores.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipLoader {
public:
    ClipLoader() = default;
    // Drops the jobs not yet started and waits for the one under way.
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    void Add(AudioClip::Pending pending);
    // Returns once every job added so far is done (tests and tools that read the samples).
    void Wait();

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<AudioClip::Pending> jobs_;
    int running_ = 0;
    std::jthread thread_;  // last: it stops and joins before the queue goes
};

}  // namespace engine
