// One headless frame of the heaviest real level in play with every pursuer on the move: the figures
// patrol one round through the level without waiting anywhere while the player stands at the start, so each frame has
// the whole crowd walking, their sight tests and the physics. Goal: at most 60 µs, no allocations. The level is named
// here ("M<mode>L<level>", the environment's name in the gameplay scene); HH_BENCH_LEVEL overrides it, e.g.
// HH_BENCH_LEVEL=M1L08.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "BenchSession.h"
#include "FrameTiming.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/Pursuer.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavAgent.h"

namespace {

// The level with the most boxes and pursuers when this was last checked (the top floor: 163 boxes,
// three pursuers; LoadGamePlay's label names the level with the most boxes).
constexpr const char* kHeaviestLevel = "M0L17";

struct Walker {
    Pursuer* pursuer;
    engine::NavAgent* agent;
};

int Moving(const std::vector<Walker>& walkers) {
    int moving = 0;
    for (const Walker& w : walkers) moving += glm::length(w.agent->velocity()) > 0.1f;
    return moving;
}

void GamePlayFrameHeaviest(benchmark::State& state) {
    const char* chosen = std::getenv("HH_BENCH_LEVEL");
    const std::string env = chosen && *chosen ? chosen : kHeaviestLevel;
    if (env.size() < 4 || env[0] != 'M' || env[2] != 'L') {
        state.SkipWithError(("not a level name: " + env).c_str());
        return;
    }
    const int mode = env[1] - '0';
    const int level = std::atoi(env.c_str() + 3);
    BenchSession game("hh-bench-heaviest");
    if (!game.ReachMenu(state)) return;
    GameManagerScript::instance->CurrentMode = mode;
    GameManagerScript::instance->CurrentLevel = level;
    engine::SceneManager::LoadScene("Loading");
    game.Run(14 * 60);  // the loading bar, then the start cut-scene
    engine::ads::AdNetwork::CloseFullScreenAd();
    game.Run(30);
    engine::GameObject* root = engine::GameObject::Find(env);
    if (!GamePlayHandler::instance || !root || !root->activeInHierarchy()) {
        state.SkipWithError((env + " did not come up").c_str());
        return;
    }
    engine::Transform* exit = root->transform().Find("Exit");
    if (!exit) {
        state.SkipWithError((env + " has no Exit").c_str());
        return;
    }
    // Every figure walks the same round through the places where the figures stood, each from its own
    // place on and without waiting at any: all going one way round, they seldom meet head-on in a
    // doorway (where two figures can jam), and none stands guard. A lone figure walks to the exit and back.
    std::vector<Walker> walkers;
    std::vector<engine::Transform*> posts;
    for (Pursuer* p : engine::FindObjectsOfType<Pursuer>(game.session().engine())) {
        engine::GameObject* post = game.session().engine().activeScene().CreateObject(p->gameObject().name + "Post");
        post->transform().SetPosition(p->transform().position());
        posts.push_back(&post->transform());
        walkers.push_back({p, p->gameObject().GetComponent<engine::NavAgent>()});
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        Pursuer& p = *walkers[i].pursuer;
        p.patrolPoints.clear();
        for (std::size_t j = 1; j <= posts.size(); ++j) p.patrolPoints.push_back(posts[(i + j) % posts.size()]);
        if (posts.size() == 1) p.patrolPoints.push_back(exit);
        p.patrolWait = 0.0f;
    }
    if (walkers.empty() || std::any_of(walkers.begin(), walkers.end(), [](const Walker& w) { return !w.agent; })) {
        state.SkipWithError((env + " has no pursuer with a navigation agent").c_str());
        return;
    }
    game.Run(120);  // every figure under way
    const int all = static_cast<int>(walkers.size());
    if (const int moving = Moving(walkers); moving != all) {
        state.SkipWithError((std::to_string(moving) + " of " + std::to_string(all) + " pursuers move").c_str());
        return;
    }
    // A figure stands for a frame or two where it turns; moving is the mean count on the move.
    long moving = 0, frames = 0;
    TimeFrames(state, [&] {
        game.session().Step(BenchSession::kDt);
        moving += Moving(walkers);
        ++frames;
    });
    if (!root->activeInHierarchy() || Moving(walkers) == 0) {
        state.SkipWithError((env + " was not still in play at the end (the player caught?)").c_str());
        return;
    }
    state.counters["pursuers"] = all;
    state.counters["moving"] = static_cast<double>(moving) / static_cast<double>(std::max(frames, 1L));
    state.SetLabel(env);
    game.session().Quit();
}
BENCHMARK(GamePlayFrameHeaviest)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
