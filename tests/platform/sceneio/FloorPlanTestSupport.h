#pragma once
// Floor plans read from text for the tests, and their blocks picked out by part.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/sceneio/FloorPlan.h"

namespace engine::testing {

inline FloorPlan ReadPlan(std::string_view text) {
    Result<FloorPlan> plan = FloorPlan::Parse("test.level", text);
    EXPECT_TRUE(plan) << plan.error();
    return plan ? std::move(*plan) : FloorPlan{};
}

inline std::vector<const FloorPlan::Block*> Parts(const FloorPlan& plan, std::string_view part) {
    std::vector<const FloorPlan::Block*> out;
    for (const auto& b : plan.blocks)
        if (b.part == part) out.push_back(&b);
    return out;
}

}  // namespace engine::testing
