#pragma once
// One engine's news of panels that take touches (an image that is a raycast target and not a
// button's own: the keypad, the fade, a result panel) as each is shown. The widgets only tell; what
// follows is the watchers' own rule (the player's controls give a captured cursor back, so the
// panel's buttons can be clicked).
#include <algorithm>
#include <vector>

namespace engine {

class PanelsShown {
public:
    class Watcher {
    public:
        virtual void OnPanelShown() = 0;

    protected:
        ~Watcher() = default;
    };

    // A watcher stays told until it stops watching; it must stop before it goes.
    void Watch(Watcher& watcher) { watchers_.push_back(&watcher); }
    void StopWatching(const Watcher& watcher) { std::erase(watchers_, &watcher); }
    void Shown() {
        for (Watcher* watcher : watchers_) watcher->OnPanelShown();
    }

private:
    std::vector<Watcher*> watchers_;
};

}  // namespace engine
