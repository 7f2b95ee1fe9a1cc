#pragma once
// The frame loop and the owner of scenes, components, timed sequences and scheduled calls.
// One Step(unscaledDt):
//   frame-start hooks (platform events, library callbacks) -> time -> fixed physics steps
//   -> first-frame steps -> per-frame steps -> due scheduled calls -> due timed sequences
//   -> late hooks (tweens) -> end of frame: destroys, then a pending scene change.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace engine {

class AsyncOperation;
struct MethodInfo;

enum class FramePhase { FrameStart, FixedStep, Late };

class Engine {
public:
    // `scenes` is where its scenes come from (sceneio's SceneFiles for the game); an engine made
    // without one loads none, each load failing with a logged error.
    explicit Engine(std::unique_ptr<SceneSource> scenes = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- services: this engine's own, made on first use (docs/engine.md)
    template <class T>
    T& Get() {
        return services_->Get<T>();
    }
    template <class T>
    T* Find() const {
        return services_->Find<T>();
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // One frame. A Step asked for from inside a frame is refused with a logged error.
    void Step(float unscaledDt);

    // Runs OnApplicationQuit on every live component, then destroys everything. Asked for
    // during a frame, it happens at the end of that frame (the frame's components stay whole
    // until then); later Steps do nothing.
    void Shutdown();

    // ---- scenes
    // Synchronous load: happens at the end of the frame in which it was asked for.
    // A name with a path separator or ".." is refused; an unknown name leaves the current scene.
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads a scene at once (start-up and tests); false with a logged error when it fails.
    // Refused during a frame, whose components it would free while the frame walks them:
    // LoadScene is the way from game code.
    Result<> LoadSceneNow(std::string_view name);
    Result<> LoadSceneFromText(std::string_view name, std::string_view json);
    // Headless runs wait for a background load's worker once activation is allowed, so every
    // run of a script sees the same frames.
    void SetWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);
    template <class F>
    void ForEachObject(F&& f) const;  // loaded scenes, load order

    // ---- destruction (takes effect at the end of the frame)
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // ---- timed sequences and scheduled calls
    std::uint64_t StartCoroutine(Component& owner, Coroutine routine);
    void StopCoroutine(std::uint64_t id);
    void StopCoroutines(const Component& owner);
    void ScheduleCall(Component& target, const MethodInfo& method, float delay);
    void CancelCalls(const Component& target);
    bool HasCalls(const Component& target) const;

    // ---- hooks for engine modules (physics, tweens, ad and analytics pumps)
    using Hook = std::function<void(float dt)>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);
    // Thread-safe: runs `task` on the frame thread at the start of the next frame.
    void Post(std::function<void()> task);

    // ---- called by GameObject/Component
    void OnComponentAdded(Component& component);
    void GoLive(GameObject& object);
    void OnActiveChanged(GameObject& object);

    std::size_t componentCount() const { return components_.size(); }

private:
    struct Sequence {
        std::uint64_t id;
        Ref<Component> owner;
        Coroutine::Handle handle;
        bool running = false;
        bool stopRequested = false;
    };
    struct ScheduledCall {
        Ref<Component> target;
        const MethodInfo* method;
        double due;
    };
    struct HookEntry {
        int id;
        FramePhase phase;
        Hook hook;
    };
    struct PendingAsync;  // a background load and its worker thread
    struct PostedTasks;   // tasks other threads hand to the frame thread

    void RunHooks(FramePhase phase, float dt);
    void DrainPosted();
    void RunStarts();
    void RunUpdates();
    void RunScheduledCalls();
    void RunSequences();
    void EndOfFrame();
    void ApplyDestroys();
    void TearDownComponent(Component& component);
    // Drops the components that match from every list of them.
    template <class Match>
    void ForgetComponents(Match match);
    void ReleaseSequence(Sequence& s);
    void TearDownScene(const Scene& scene);
    void SwitchTo(std::unique_ptr<Scene> next);
    Result<> BuildScene(const PreparedScene& prepared);
    void ApplyPendingScene();
    Result<> OutsideAFrame(std::string_view what) const;
    Result<> LoadNow(std::string_view name);
    Result<> LoadRead(const SceneSource::Reading& read);
    static void ReleaseFreedMemory();
    void ShutdownNow();

    Time time_;
    // Made before the scenes and cleared after them: components use services until they go.
    std::unique_ptr<Services> services_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> components_;  // every live component, creation order
    // Those that may still need a first-frame step, and those that may have a per-frame step: a frame
    // visits these instead of every component (most are shapes and colliders, with neither).
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    std::vector<Component*> startSnapshot_;
    std::vector<Component*> snapshot_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<Sequence> sequences_;
    std::uint64_t nextSequenceId_ = 1;
    std::vector<ScheduledCall> calls_;
    std::deque<HookEntry> hooks_;  // a hook may add hooks while it runs: elements must stay put
    int nextHookId_ = 1;
    std::unique_ptr<PostedTasks> posted_;

    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::unique_ptr<PendingAsync> async_;
    std::unique_ptr<SceneSource> scenes_;
    double fixedAccumulator_ = 0.0;
    bool shutDown_ = false;
    bool inStep_ = false;
    bool shutdownRequested_ = false;
    bool waitForBackgroundLoads_ = false;
};

template <class F>
void Engine::ForEachObject(F&& f) const {
    for (const Scene* scene : {persistent_.get(), active_.get()})
        for (const auto& object : scene->objects()) f(*object);
}

}  // namespace engine
