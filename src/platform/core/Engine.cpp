/*
 * Runs the game frame by frame and puts off whatever would free objects while a frame is walking
 * them. Components enter flat lists of raw pointers when added, and Step walks snapshots of those
 * lists; destroys, scene changes and a shutdown asked for meanwhile wait until the walk is over.
 * The raw pointers hold good because ForgetComponents drops them before the owning object or scene
 * is freed. Sequences and scheduled calls hold a Ref instead and check it before running.
 * Background loads parse on a worker thread, but scenes are built and switched on the frame
 * thread.
 */
#include "platform/core/Engine.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Float frame times summed over many frames land a hair off the due time.
constexpr double kDueTolerance = 1e-4;
constexpr std::string_view kNoSceneSource = "this engine was made without a scene source: it loads no scenes";

// A name is a file name under assets/scenes: no way out of the folder, and no NUL, after which
// the file system would read a different name than the one checked.
bool ValidSceneName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it. Any ".." is refused, even inside a name such as "a..b".
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

// Shared between the frame thread and one worker. The worker fills `prepared` or `error` and then
// sets `parsed`; the frame thread reads them only after seeing `parsed` or joining. The worker
// must be joined before this is freed, both because it writes here and because destroying a
// joinable std::thread ends the process.
struct Engine::PendingAsync {
    std::shared_ptr<AsyncOperation> op;
    SceneSource::Reading read;
    std::unique_ptr<PreparedScene> prepared;
    std::string error;
    std::atomic<bool> parsed{false};
    std::thread worker;
};

// `queued` is guarded by the mutex; `draining` belongs to the frame thread alone and is empty
// between drains.
struct Engine::PostedTasks {
    std::mutex mutex;
    std::vector<std::function<void()>> queued;
    std::vector<std::function<void()>> draining;
};

Engine::Engine(std::unique_ptr<SceneSource> scenes)
    : services_(std::make_unique<Services>(*this)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", *this)),
      active_(std::make_unique<Scene>("", *this)),
      posted_(std::make_unique<PostedTasks>()),
      scenes_(std::move(scenes)) {
    // Both scenes count as live from the start, so a component added to an active object in them
    // is awoken at once, without waiting for a scene switch.
    persistent_->live_ = true;
    active_->live_ = true;
}

// The worker is joined first because it still writes into async_. Sequences go before the scenes,
// since destroying a suspended coroutine also destroys its locals, which may refer to components.
Engine::~Engine() {
    if (async_ && async_->worker.joinable()) async_->worker.join();
    if (!shutDown_) {
        // Tear down without quit steps: a test or tool that never "quit".
        for (Sequence& s : sequences_) ReleaseSequence(s);
        sequences_.clear();
        active_.reset();
        persistent_.reset();
    }
    services_->Clear();
}

// ---------------------------------------------------------------------------------- the frame

void Engine::Step(float unscaledDt) {
    if (shutDown_) return;
    if (inStep_) {
        Debug::LogError("Step: refused inside a frame");
        return;
    }
    inStep_ = true;
    // A long stall is cut before anything uses it: with a limit of 0.1, a 2 second gap counts as
    // 0.1 in scaled and unscaled time alike. A limit of 0 or less turns the cut off.
    if (time_.maximumDeltaTime > 0.0f) unscaledDt = std::min(unscaledDt, time_.maximumDeltaTime);
    ++time_.frameCount;
    DrainPosted();
    RunHooks(FramePhase::FrameStart, unscaledDt);

    // Posted tasks and frame-start hooks have already run, so they see the new frameCount with the
    // previous frame's times.
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDt;

    // Accumulates scaled time, so a timeScale of 0 stops the fixed steps. If the fixed step were
    // 0.02, a delta of 0.05 on an empty accumulator would run two steps and leave 0.01, a
    // fixedStepFraction of 0.5. The tolerance can let a step run slightly early, leaving a
    // remainder just below zero.
    fixedAccumulator_ += time_.deltaTime;
    int fixedSteps = 0;
    while (fixedAccumulator_ + kDueTolerance >= Time::fixedDeltaTime) {
        // With a maximum of 5, five steps run and the sixth attempt empties the accumulator
        // instead.
        if (fixedSteps++ == Time::maximumFixedSteps) {
            fixedAccumulator_ = 0.0;  // a long frame drops the physics it cannot catch up on
            break;
        }
        fixedAccumulator_ -= Time::fixedDeltaTime;
        RunHooks(FramePhase::FixedStep, Time::fixedDeltaTime);
    }
    time_.fixedStepFraction = static_cast<float>(fixedAccumulator_ / Time::fixedDeltaTime);

    // Both snapshots are taken before any Start, so a component created by a Start or an Update
    // gets its own first Start and Update in the next frame. The pointers stay valid through the
    // walks because destroyed components are freed only in EndOfFrame.
    startSnapshot_.assign(unstarted_.begin(), unstarted_.end());
    snapshot_.assign(updaters_.begin(), updaters_.end());
    RunStarts();
    RunUpdates();
    RunScheduledCalls();
    RunSequences();
    RunHooks(FramePhase::Late, unscaledDt);
    EndOfFrame();
    inStep_ = false;
    // Comes after the end-of-frame destroys and scene change, when no walk holds component
    // pointers any more.
    if (shutdownRequested_) ShutdownNow();
}

Result<> Engine::OutsideAFrame(std::string_view what) const {
    if (!inStep_) return {};
    const std::string why = std::string(what) + ": refused during a frame (LoadScene changes scene at its end)";
    Debug::LogError(why);
    return Failure{why};
}

void Engine::RunHooks(FramePhase phase, float dt) {
    const std::size_t count = hooks_.size();  // hooks added now run from the next phase on
    for (std::size_t i = 0; i < count; ++i)
        if (hooks_[i].id != 0 && hooks_[i].phase == phase) hooks_[i].hook(dt);
}

void Engine::DrainPosted() {
    {
        std::lock_guard lock(posted_->mutex);
        if (posted_->queued.empty()) return;
        // Swapping under the lock lets the tasks run without it, so a task may Post again; that
        // one lands in `queued` and runs next frame.
        posted_->draining.swap(posted_->queued);
    }
    for (auto& task : posted_->draining) task();
    posted_->draining.clear();
}

void Engine::RunStarts() {
    bool any = false;
    for (Component* c : startSnapshot_) {
        // An inactive or disabled component stays in unstarted_ and is tried again each frame
        // until it can start.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        any = true;
        c->Start();
    }
    if (any) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void Engine::RunUpdates() {
    bool idle = false;
    for (Component* c : snapshot_)
        if (c->started_ && c->isActiveAndEnabled()) {
            c->Update();
            // A component whose updates_ is false after its Update leaves updaters_ once the walk
            // is done, so later frames no longer visit it.
            idle = idle || !c->updates_;
        }
    if (idle) std::erase_if(updaters_, [](const Component* c) { return !c->updates_; });
}

// Call this while the components still exist, because the matchers read through the pointers. The
// two snapshots are left alone, as Step refills them before using them.
template <class Match>
void Engine::ForgetComponents(Match match) {
    std::erase_if(components_, match);
    std::erase_if(unstarted_, match);
    std::erase_if(updaters_, match);
}

void Engine::RunScheduledCalls() {
    // Fixing the count makes a call scheduled by another scheduled call wait for the next frame,
    // even with a delay of 0.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScheduledCall& call = calls_[i];
        if (!call.method) continue;
        Component* target = call.target.Get();
        if (!target) {
            call.method = nullptr;
            continue;
        }
        if (time_.time + kDueTolerance < call.due) continue;
        // The entry is cleared before the call because the method may schedule more and reallocate
        // calls_, leaving `call` dangling. Nothing may use `call` after this.
        const MethodInfo* method = std::exchange(call.method, nullptr);
        method->call(*target, Argument{});
    }
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.method == nullptr; });
}

void Engine::RunSequences() {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!sequences_[i].handle) continue;
        if (!sequences_[i].owner) {
            ReleaseSequence(sequences_[i]);
            continue;
        }
        const auto& promise = sequences_[i].handle.promise();
        // The frame test keeps a sequence from resuming in the frame it suspended in, so a zero
        // wait lasts until the next one. The tolerance resumes a sequence due at 1.0 when the
        // clock reads 0.99995.
        if (time_.frameCount <= promise.suspendedFrame || time_.time + kDueTolerance < promise.resumeAt) continue;
        Coroutine::Handle h = sequences_[i].handle;
        // While this is set, a stop request only raises stopRequested, since destroying a
        // coroutine that is not suspended is undefined behaviour. The request is honoured below,
        // once resume returns.
        sequences_[i].running = true;
        h.resume();
        Sequence& s = sequences_[i];  // the vector may have grown while it ran
        s.running = false;
        if (h.done() || s.stopRequested) ReleaseSequence(s);
    }
    std::erase_if(sequences_, [](const Sequence& s) { return !s.handle; });
}

// Leaves the entry in place with a null handle, so indices held by RunSequences stay right; that
// function erases such entries after its walk. Calling it twice is harmless.
void Engine::ReleaseSequence(Sequence& s) {
    if (s.handle) s.handle.destroy();
    s.handle = nullptr;
}

// ---------------------------------------------------------------------- sequences and calls

std::uint64_t Engine::StartCoroutine(Component& owner, Coroutine routine) {
    // The routine runs up to its first wait before this returns. An empty routine gives 0, which
    // names no sequence because ids start at 1.
    Coroutine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().clock = &time_;
    const std::uint64_t id = nextSequenceId_++;
    sequences_.push_back({id, &owner, h});
    const std::size_t index = sequences_.size() - 1;
    sequences_[index].running = true;
    h.resume();
    // Look it up again: the sequence may have started others, or RunSequences may have compacted.
    auto it = std::find_if(sequences_.begin(), sequences_.end(), [&](const Sequence& s) { return s.id == id; });
    if (it != sequences_.end()) {
        it->running = false;
        // final_suspend keeps a finished coroutine's frame alive, so done() can be asked here and
        // the frame is freed explicitly. A routine that never waited is already gone when its id
        // is returned, and stopping that id does nothing.
        if (h.done() || it->stopRequested) ReleaseSequence(*it);
    }
    return id;
}

void Engine::StopCoroutine(std::uint64_t id) {
    for (Sequence& s : sequences_) {
        if (s.id != id || !s.handle) continue;
        if (s.running)
            s.stopRequested = true;
        else
            ReleaseSequence(s);
    }
}

void Engine::StopCoroutines(const Component& owner) {
    for (Sequence& s : sequences_) {
        if (!s.handle || s.owner.Get() != &owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            ReleaseSequence(s);
    }
}

void Engine::ScheduleCall(Component& target, const MethodInfo& method, float delay) {
    // The due time is in scaled game time, so a paused clock holds the call back. A zero delay
    // asked for in an Update fires later in the same frame, because scheduled calls run after
    // updates.
    calls_.push_back({&target, &method, time_.time + static_cast<double>(delay)});
}

// Only marks the entries, as RunScheduledCalls may be walking the vector; it erases them when its
// walk ends.
void Engine::CancelCalls(const Component& target) {
    for (ScheduledCall& c : calls_)
        if (c.target.Get() == &target) c.method = nullptr;
}

bool Engine::HasCalls(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const ScheduledCall& c) { return c.method && c.target.Get() == &target; });
}

int Engine::AddHook(FramePhase phase, Hook hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

// Removal leaves a tombstone until the end of the frame, so a running hook is never freed.
void Engine::RemoveHook(int id) {
    for (HookEntry& h : hooks_)
        if (h.id == id) h.id = 0;
}

void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(posted_->mutex);
    posted_->queued.push_back(std::move(task));
}

// ----------------------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& component) {
    components_.push_back(&component);
    unstarted_.push_back(&component);
    updaters_.push_back(&component);
    GameObject& owner = component.gameObject();
    // In a scene still being built this is skipped, and Awake waits for GoLive. Otherwise the
    // object's other components are visited too, but their awoken_ and enabledCalled_ flags keep
    // them from being called twice.
    if (owner.scene().live() && owner.activeInHierarchy()) OnActiveChanged(owner);
}

void Engine::GoLive(GameObject& object) {
    const Transform* parent = object.transform().parent();
    object.RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void Engine::OnActiveChanged(GameObject& object) {
    auto& list = object.components_;
    for (std::size_t i = 0; i < list.size(); ++i) {  // Awake may add components
        Component& c = *list[i];
        if (c.destroying_) continue;
        if (object.activeInHierarchy()) {
            if (!c.awoken_) {
                // Set before the call, so an Awake that toggles the object's active state cannot
                // be entered again.
                c.awoken_ = true;
                c.Awake();
            }
            // Everything is checked again because Awake may have disabled the component,
            // deactivated the object or destroyed either.
            if (c.enabled_ && !c.enabledCalled_ && object.activeInHierarchy() && !c.destroying_) {
                c.enabledCalled_ = true;
                c.OnEnable();
            }
        } else {
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            // Deactivation ends the component's sequences for good, while its scheduled calls stay
            // pending.
            StopCoroutines(c);
        }
    }
}

// Marks the whole subtree at once but frees nothing yet. Children are queued before their parent:
// for a root with one child, the queue holds the child, then the root.
void Engine::Destroy(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    for (auto& c : object.components_) {
        c->destroying_ = true;
        StopCoroutines(*c);
    }
    for (Transform* child : object.transform().children()) Destroy(child->gameObject());
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    StopCoroutines(component);
    componentDestroyQueue_.push_back(&component);
}

void Engine::TearDownComponent(Component& c) {
    // Marked first, so a Destroy of this component from its own OnDisable or OnDestroy is ignored.
    // OnDisable runs only if OnEnable did, and OnDestroy only if Awake did.
    c.destroying_ = true;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Done after the callbacks, so sequences and calls that they started are dropped as well.
    StopCoroutines(c);
    CancelCalls(c);
}

void Engine::ApplyDestroys() {
    // Several rounds: an OnDestroy may destroy more.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out so that destroys asked for by the callbacks go into a fresh one
        // and are handled in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            TearDownComponent(*c);
            ForgetComponents([c](const Component* other) { return other == c; });
            auto& list = c->owner_->components_;
            // Erasing the owning pointer frees the component, so the lists had to forget it first.
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;  // went with its parent
            // Snapshots: a destruction step may add objects or components while this runs.
            std::vector<GameObject*> subtree;
            auto collect = [&](auto&& self, GameObject& g) -> void {
                subtree.push_back(&g);
                for (Transform* child : g.transform().children()) self(self, child->gameObject());
            };
            collect(collect, *o);
            std::vector<Component*> doomed;
            for (GameObject* g : subtree)
                for (const auto& c : g->components_) doomed.push_back(c.get());
            for (Component* c : doomed) TearDownComponent(*c);
            ForgetComponents([](const Component* c) { return c->destroying_ && c->owner_->destroying_; });
            o->transform().SetParent(nullptr);
            // `subtree` lists parents before children, so walking it backwards frees each child
            // before its parent.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->scene_->Take(*it).reset();
        }
    }
}

void Engine::EndOfFrame() {
    // Removed hooks are erased here because no hook is running at this point.
    std::erase_if(hooks_, [](const HookEntry& h) { return h.id == 0; });
    ApplyDestroys();
    ApplyPendingScene();
}

// -------------------------------------------------------------------------------- scenes

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    root->MoveToScene(*persistent_);
}

void Engine::LoadScene(std::string_view name) {
    if (!ValidSceneName(name)) {
        Debug::LogError("LoadScene: refused scene name '" + std::string(name) + "'");
        return;
    }
    // Only records the name, so the last request before the end of the frame wins.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!ValidSceneName(name)) {
        op->error_ = "LoadSceneAsync: refused scene name '" + std::string(name) + "'";
        Debug::LogError(op->error_);
        return op;
    }
    // A worker from an earlier request writes into the PendingAsync replaced below, so it must
    // finish first; this blocks until it does.
    if (async_ && async_->worker.joinable()) async_->worker.join();
    if (!scenes_) {
        op->error_ = std::string(kNoSceneSource);
        Debug::LogError(op->error_);
        return op;
    }
    async_ = std::make_unique<PendingAsync>();
    async_->op = op;
    async_->read = scenes_->Read(*this, name);  // takes what it reads now, on the frame thread
    // The raw pointer stays valid because moving async_ does not move the object, and each path
    // that frees it joins the worker first.
    PendingAsync* pending = async_.get();
    pending->worker = std::thread([pending] {
        Result<std::unique_ptr<PreparedScene>> read = pending->read();
        if (read)
            pending->prepared = std::move(*read);
        else
            pending->error = read.error();
        pending->op->progress_ = 0.9f;
        // Stored last: the atomic store publishes `prepared` and `error` to the frame thread.
        pending->parsed = true;
    });
    return op;
}

Result<> Engine::LoadSceneNow(std::string_view name) {
    if (Result<> allowed = OutsideAFrame("LoadSceneNow"); !allowed) return allowed;
    return LoadNow(name);
}

Result<> Engine::LoadNow(std::string_view name) {
    Result<> loaded = [&]() -> Result<> {
        if (!ValidSceneName(name)) return Failure{"refused scene name '" + std::string(name) + "'"};
        if (!scenes_) return Failure{std::string(kNoSceneSource)};
        return LoadRead(scenes_->Read(*this, name));
    }();
    if (!loaded) Debug::LogError(loaded.error());
    return loaded;
}

Result<> Engine::LoadRead(const SceneSource::Reading& read) {
    Result<std::unique_ptr<PreparedScene>> prepared = read();
    if (!prepared) return Failure{prepared.error()};
    return BuildScene(**prepared);
}

// A scene parsed in the background is thousands of small records in the worker thread's own heap,
// freed once the scene is built and reused by nothing after; handing those pages back keeps them from
// adding to what the level then builds (its navigation above all). A load on the frame thread leaves
// them in the heap the frame thread goes on using, so it keeps them.
void Engine::ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

Result<> Engine::LoadSceneFromText(std::string_view name, std::string_view json) {
    if (Result<> allowed = OutsideAFrame("LoadSceneFromText"); !allowed) return allowed;
    Result<> loaded = scenes_ ? LoadRead(scenes_->ReadText(*this, name, json)) : Failure{std::string(kNoSceneSource)};
    if (!loaded) Debug::LogError(loaded.error());
    return loaded;
}

Result<> Engine::BuildScene(const PreparedScene& prepared) {
    // Built beside the active scene, which is torn down only after the build succeeds, so a failed
    // load leaves the current scene running.
    auto next = std::make_unique<Scene>(prepared.name(), *this);
    if (Result<> built = prepared.Build(*next); !built) {
        // Nothing of the half-built scene ever ran.
        ForgetComponents([&](const Component* c) { return &c->gameObject().scene() == next.get(); });
        return built;
    }
    SwitchTo(std::move(next));
    return {};
}

// Over a snapshot: a destruction step may create objects (and so grow the lists) while this runs.
void Engine::TearDownScene(const Scene& scene) {
    std::vector<Component*> doomed;
    for (const auto& object : scene.objects())
        for (const auto& c : object->components_) doomed.push_back(c.get());
    for (Component* c : doomed) TearDownComponent(*c);
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    TearDownScene(*active_);
    Scene* old = active_.get();
    // Placed after the teardown, whose callbacks may add components, and before the assignment
    // below frees the old scene.
    ForgetComponents([old](const Component* c) { return &c->gameObject().scene() == old; });
    active_ = std::move(next);
    // Scene-wide look switches belong to the scene they were set in: leaving a level for the menu (or
    // a retry) must not carry its fog into the next scene.
    if (auto* look = Find<RenderSettings>()) look->fog = false;
    // Live before the roots are woken, so a component added during an Awake is awoken straight
    // away too.
    active_->live_ = true;
    for (GameObject* root : active_->RootObjects()) GoLive(*root);
}

void Engine::ApplyPendingScene() {
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        if (async_ && async_->worker.joinable()) async_->worker.join();
        async_.reset();                             // a synchronous load replaces a background one
        static_cast<void>(LoadNow(pendingScene_));  // a failure is logged and the scene stays
        return;
    }
    if (!async_) return;
    if (!async_->parsed) {
        // Normally an unfinished parse is looked at again at the end of the next frame. Joining
        // instead makes the result ready now.
        if (!waitForBackgroundLoads_ || !async_->op->allowSceneActivation) return;
        async_->worker.join();
    }
    if (!async_->prepared) {
        Debug::LogError(async_->error);
        if (async_->worker.joinable()) async_->worker.join();
        async_->op->error_ = async_->error;
        async_.reset();
        return;
    }
    // A parsed scene is held here, its progress at 0.9, until activation is allowed.
    if (!async_->op->allowSceneActivation) return;
    if (async_->worker.joinable()) async_->worker.join();
    // Taken out of async_ first, because an Awake in the new scene may call LoadSceneAsync, which
    // would otherwise free the scene data still in use.
    auto pending = std::move(async_);
    if (Result<> built = BuildScene(*pending->prepared); built) {
        pending->op->progress_ = 1.0f;
        pending->op->done_ = true;
    } else {
        Debug::LogError(built.error());
        pending->op->error_ = built.error();
    }
    // Freed before the trim, so that its memory can be among the pages handed back.
    pending.reset();
    ReleaseFreedMemory();
}

void Engine::Shutdown() {
    if (inStep_)
        shutdownRequested_ = true;
    else
        ShutdownNow();
}

void Engine::ShutdownNow() {
    if (shutDown_) return;
    // A copy, since a quit handler may add components and so grow the list.
    auto all = components_;
    for (Component* c : all)
        if (c->awoken_ && !c->destroying_) c->OnApplicationQuit();
    // Both scenes get their callbacks while all objects still exist; the lists and sequences are
    // then emptied before the scenes are freed.
    TearDownScene(*active_);
    TearDownScene(*persistent_);
    components_.clear();
    unstarted_.clear();
    updaters_.clear();
    for (Sequence& s : sequences_) ReleaseSequence(s);
    sequences_.clear();
    calls_.clear();
    if (async_ && async_->worker.joinable()) async_->worker.join();
    async_.reset();
    active_.reset();
    persistent_.reset();
    shutDown_ = true;
}

}  // namespace engine
