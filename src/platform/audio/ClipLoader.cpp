#include "platform/audio/ClipLoader.h"

#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

// Niceness of the loader thread: background work that yields to the frame and its drawing.
constexpr int kBackgroundNice = 10;

}  // namespace

ClipLoader::~ClipLoader() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    changed_.notify_all();
}

void ClipLoader::Add(AudioClip::Pending pending) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(pending));
        if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    changed_.notify_all();
}

void ClipLoader::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void ClipLoader::Run(std::stop_token stop) {
    // Linux and Android give each thread its own niceness; failing to lower it only costs smoothness.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice);
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [&] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        AudioClip::Pending job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job.Finish();
        lock.lock();
        --running_;
        changed_.notify_all();
    }
}

}  // namespace engine
