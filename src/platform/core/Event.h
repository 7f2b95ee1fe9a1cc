#pragma once
// A list of listeners without arguments, run at once in the order added.
// Listeners bound in a scene file come first: they are added at load, before any code runs.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reflect/Argument.h"

namespace engine {

class Component;
struct MethodInfo;

// A listener bound in a scene: a method of a component with its fixed argument.
struct BoundCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Argument arg;
    std::string targetPath;  // for the message when the target is gone

    void Run() const;
};

class Event {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void AddBoundCall(BoundCall call) { bound_.push_back(std::move(call)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke();

    const std::vector<BoundCall>& boundCalls() const { return bound_; }
    void Retarget(std::size_t index, Ref<Component> target) { bound_[index].target = target; }
    std::size_t listenerCount() const { return bound_.size() + listeners_.size(); }

private:
    std::vector<BoundCall> bound_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
