/*
 * Checks how an Animator takes its named true/false parameters from scene JSON and how it treats
 * names it does not have. The fixture loads a scene with one Animator and keeps a pointer to it;
 * the tests set and read flags through that pointer, then look for warnings in the captured log.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Load(R"({ "objects": [ { "name": "Zoo", "children": [ { "name": "Animal", "components": [
            { "type": "Animator", "parameters": [ { "name": "Attack", "value": false }, { "name": "Idle", "value": true } ] } ] } ] } ] })");
        animator = GameObject::Find(engine, "Animal")->GetComponent<Animator>();
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DeclaredFlagsStartAsDeclaredAndChange) {
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_TRUE(animator->GetBool("Idle"));
    animator->SetBool("Attack", true);
    animator->SetBool("Idle", false);
    EXPECT_TRUE(animator->GetBool("Attack"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, UndeclaredFlagsWarnAndChangeNothing) {
    animator->SetBool("attack", true);  // names are exact
    // The warning gives the path from the root, although the fixture found the object by its bare
    // name.
    EXPECT_EQ(log.Count("Animator on 'Zoo/Animal' has no parameter 'attack'"), 1);
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_FALSE(animator->GetBool("Run"));
    // Reading an undeclared name warns just as setting one does, and answers false.
    EXPECT_EQ(log.Count("Animator on 'Zoo/Animal' has no parameter 'Run'"), 1);
    EXPECT_EQ(animator->parameters.size(), 2u);
}

TEST_F(AnimatorTest, AFlagDeclaredTwiceIsReported) {
    Load(R"({ "objects": [ { "name": "Nun", "components": [
        { "type": "Animator", "parameters": [ { "name": "Idle" }, { "name": "Idle", "value": true } ] } ] } ] })",
         "Twice");
    EXPECT_EQ(log.Count("Animator on 'Nun': parameter 'Idle' is declared more than once"), 1);
    // The first 'Idle' has no value and reads false; had the second one won, this would be true.
    EXPECT_FALSE(GameObject::Find(engine, "Nun")->GetComponent<Animator>()->GetBool("Idle"))
        << "the first declaration counts";
}

}  // namespace
}  // namespace engine::testing
