#pragma once
// The creation step of a manager that lives for the whole run. Each visit to the scene that
// holds one builds a new copy; the first copy awake stays (it survives scene changes) and a
// later copy destroys its own object and must do nothing more.
#include "platform/core/Component.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Ref.h"

namespace engine {

// True when `self` is (now) the kept instance; false for a later copy, whose object is
// destroyed at the end of the frame: its creation step returns at once.
template <class T>
[[nodiscard]] bool KeepFirstInstance(Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace engine
