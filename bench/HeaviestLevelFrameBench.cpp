// One headless frame of the heaviest real level in play with every pursuer on the move: the figures
// patrol one round through the level without waiting anywhere while the player stands at the start, so
// each frame has the whole crowd walking, their sight tests and the physics. Goal: at most 8 µs, no
// allocations. The heaviest level is found by this figure itself: every level is brought up and a few
// hundred of its frames timed, and the slowest (by median frame) is the one measured and named in the
// label. HH_BENCH_LEVEL=M1L08 measures that level alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "FrameTiming.h"
#include "GamePlayLoad.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/Pursuer.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/nav/NavAgent.h"

namespace {

struct Walker {
    Pursuer* pursuer;
    engine::NavAgent* agent;
};

int Moving(const std::vector<Walker>& walkers) {
    int moving = 0;
    for (const Walker& w : walkers) moving += glm::length(w.agent->velocity()) > 0.1f;
    return moving;
}

// A level in play, its figures on their rounds, and a player they cannot catch: the catch is a touch
// of the figure's hit volume by the body tagged "Player", and the figures have found their target
// by then, so they still see, hear and chase it.
class LevelInPlay {
public:
    explicit LevelInPlay(const std::string& env) : env_(env), game_("hh-bench-heaviest") {}

    // Empty, or why the level did not come up with its figures walking.
    std::string BringUp(benchmark::State& state) {
        if (env_.size() != 5 || env_[0] != 'M' || env_[2] != 'L') return "not a level name: " + env_;
        if (!game_.ReachMenu(state)) return "the game did not come up";
        GameManagerScript::instance->CurrentMode = env_[1] - '0';
        GameManagerScript::instance->CurrentLevel = std::atoi(env_.c_str() + 3);
        game_.session().engine().LoadScene("Loading");
        game_.Run(14 * 60);  // the loading bar, then the start cut-scene
        engine::ads::AdNetwork::CloseFullScreenAd();
        game_.Run(30);
        root_ = engine::GameObject::Find(game_.session().engine(), env_);
        if (!GamePlayHandler::instance || !root_ || !root_->activeInHierarchy()) return env_ + " did not come up";
        if (engine::GameObject* player = engine::GameObject::Find(game_.session().engine(), "Player"))
            player->tag = "Untouchable";
        engine::Transform* exit = root_->transform().Find("Exit");
        if (!exit) return env_ + " has no Exit";
        // Every figure walks the same round through the places where the figures stood, each from its own
        // place on and without waiting at any: all going one way round, they seldom meet head-on in a
        // doorway (where two figures can jam), and none stands guard. A lone figure walks to the exit and back.
        std::vector<engine::Transform*> posts;
        engine::Engine& e = game_.session().engine();
        for (Pursuer* p : engine::FindObjectsOfType<Pursuer>(e)) {
            engine::GameObject* post = e.activeScene().CreateObject(p->gameObject().name + "Post");
            post->transform().SetPosition(p->transform().position());
            posts.push_back(&post->transform());
            walkers_.push_back({p, p->gameObject().GetComponent<engine::NavAgent>()});
        }
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            Pursuer& p = *walkers_[i].pursuer;
            if (!walkers_[i].agent) return env_ + " has a pursuer without a navigation agent";
            p.patrolPoints.clear();
            for (std::size_t j = 1; j <= posts.size(); ++j) p.patrolPoints.push_back(posts[(i + j) % posts.size()]);
            if (posts.size() == 1) p.patrolPoints.push_back(exit);
            p.patrolWait = 0.0f;
        }
        game_.Run(120);  // every figure under way
        if (const int moving = Moving(walkers_); moving != pursuers())
            return std::to_string(moving) + " of " + std::to_string(pursuers()) + " pursuers move";
        return {};
    }
    void Step() {
        game_.session().Step(BenchSession::kDt);
        moving_ += Moving(walkers_);
        ++frames_;
    }
    // The median of `frames` frames, in microseconds.
    double MedianFrameMicros(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Step();
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        return times[static_cast<std::size_t>(frames / 2)];
    }
    bool stillInPlay() const { return root_->activeInHierarchy(); }
    int pursuers() const { return static_cast<int>(walkers_.size()); }
    double meanMoving() const { return frames_ ? static_cast<double>(moving_) / static_cast<double>(frames_) : 0.0; }
    const std::string& env() const { return env_; }
    void Quit() { game_.session().Quit(); }

private:
    std::string env_;
    BenchSession game_;
    engine::GameObject* root_ = nullptr;
    std::vector<Walker> walkers_;
    long moving_ = 0, frames_ = 0;
};

// The level whose frame is slowest, by the median of a few hundred frames of each; every level is
// brought up in a session of its own.
std::string SlowestLevel(benchmark::State& state, int& levels) {
    std::string slowest;
    double worst = -1.0;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < (mode == 0 ? 20 : 10); ++level) {
            LevelInPlay play(bench::EnvName(mode, level));
            if (!play.BringUp(state).empty()) continue;
            const double median = play.MedianFrameMicros(300);
            play.Quit();
            ++levels;
            if (median > worst) {
                worst = median;
                slowest = play.env();
            }
        }
    return slowest;
}

void GamePlayFrameHeaviest(benchmark::State& state) {
    const char* chosen = std::getenv("HH_BENCH_LEVEL");
    static int surveyed = 0;
    static const std::string slowest = chosen && *chosen ? std::string() : SlowestLevel(state, surveyed);
    const std::string env = chosen && *chosen ? chosen : slowest;
    if (env.empty()) {
        state.SkipWithError("no level came up");
        return;
    }
    auto play = std::make_unique<LevelInPlay>(env);
    if (const std::string problem = play->BringUp(state); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    TimeFrames(state, [&] { play->Step(); });
    if (!play->stillInPlay()) {
        state.SkipWithError((env + " was not still in play at the end").c_str());
        return;
    }
    state.counters["pursuers"] = play->pursuers();
    state.counters["moving"] = play->meanMoving();
    if (surveyed) state.counters["levels_surveyed"] = surveyed;
    state.SetLabel(env);
    play->Quit();
}
BENCHMARK(GamePlayFrameHeaviest)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
