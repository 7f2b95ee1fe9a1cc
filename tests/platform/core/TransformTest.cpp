// World poses are kept between asks: every change that moves a transform in the world (its own local
// values, any ancestor's, a new parent) shows at the next ask, exactly as derived afresh.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

using TransformTest = EngineTest;

// The world matrix by the definition, with nothing kept.
glm::mat4 Derived(const Transform& t) {
    // Applied from right to left: scale, then rotation, then translation. The results are compared
    // exactly, so another grouping of the factors could differ in the last bits.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                            glm::scale(glm::mat4(1.0f), t.localScale);
    // Recurses to the root, so a lamp in a bed in a ward gives Ward * Bed * Lamp.
    return t.parent() ? Derived(*t.parent()) * local : local;
}
// Multiplies the rotations alone rather than taking them out of the matrix, where scale is mixed
// in and rounding would differ.
glm::quat DerivedRotation(const Transform& t) {
    return t.parent() ? DerivedRotation(*t.parent()) * t.localRotation : t.localRotation;
}

TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeUpTheChain) {
    Load(R"({ "objects": [ { "name": "Ward", "transform": { "position": [10, 0, 0] }, "children": [
        { "name": "Bed", "transform": { "position": [0, 0, 2], "rotation": [0, 90, 0] }, "children": [
          { "name": "Lamp", "transform": { "position": [1, 1, 0], "scale": [2, 2, 2] } } ] } ] },
      { "name": "Hall", "transform": { "position": [0, 5, 0] } } ] })");
    Transform& ward = GameObject::Find(engine, "Ward")->transform();
    Transform& bed = GameObject::Find(engine, "Bed")->transform();
    Transform& lamp = GameObject::Find(engine, "Lamp")->transform();
    Transform& hall = GameObject::Find(engine, "Hall")->transform();
    // Compares with exact equality, without a tolerance. The first question may renew the kept
    // pose and the later ones then read it, so all ways of asking must agree. Column 3 of the
    // matrix is the translation.
    const auto same = [&](const char* after) {
        EXPECT_EQ(lamp.LocalToWorld(), Derived(lamp)) << after;
        EXPECT_EQ(lamp.position(), glm::vec3(Derived(lamp)[3])) << after;
        EXPECT_EQ(lamp.rotation(), DerivedRotation(lamp)) << after;
        const Transform::Pose pose = lamp.worldPose();
        EXPECT_EQ(pose.position, lamp.position()) << after;
        EXPECT_EQ(pose.rotation, lamp.rotation()) << after;
        EXPECT_EQ(pose.scale, lamp.lossyScale()) << after;
    };
    same("the first ask");
    // Nothing changed in between, so this asks for the pose that was kept.
    same("asked again");
    // A plain write to a field two levels up: no setter runs that could tell the lamp, so the
    // change must be found at the next ask.
    ward.localPosition.x = -4.0f;
    same("the grandparent moved");
    bed.localRotation = EulerDegrees({0, 30, 0});
    same("the parent turned");
    lamp.localScale = glm::vec3(1.0f);
    same("its own scale changed");
    // The expected pose is derived from the local values as they stand after this call.
    lamp.SetParent(&hall);
    same("a new parent");
    // The lamp's own scale was set to 1 and the hall has none given, so the product is 1.
    EXPECT_EQ(lamp.lossyScale(), glm::vec3(1.0f));

    // A parent made where a destroyed one stood is another parent.
    GameObject* cot = engine.activeScene().CreateObject("Cot");
    cot->transform().localPosition = {3, 0, 0};
    lamp.SetParent(&cot->transform());
    same("under the cot");
    // Takes the lamp out before the cot is destroyed, so that it does not go with its parent.
    lamp.SetParent(&hall);
    engine.Destroy(*cot);
    // Lets the destruction finish before the next object is made, which gives the crib a chance to
    // get the cot's memory.
    Frames(1);
    GameObject* crib = engine.activeScene().CreateObject("Crib");
    // Differs from the cot's position, so a pose left over from the cot would show.
    crib->transform().localPosition = {0, 2, 7};
    lamp.SetParent(&crib->transform());
    same("a parent that may stand at the cot's address");
}

// A reading pass takes poses checked once in it as they stand; once it ends, changes show again.
TEST_F(TransformTest, AReadingPassKeepsPosesOnlyWhileItLasts) {
    Load(R"({ "objects": [ { "name": "Ward", "children": [
        { "name": "Bed", "transform": { "position": [0, 0, 2] } },
        { "name": "Cot", "transform": { "position": [3, 0, 0] } } ] } ] })");
    Transform& ward = GameObject::Find(engine, "Ward")->transform();
    Transform& bed = GameObject::Find(engine, "Bed")->transform();
    Transform& cot = GameObject::Find(engine, "Cot")->transform();
    {
        // The pass lasts as long as this object, so the braces decide where it ends.
        const Transform::ReadingPass reading;
        EXPECT_EQ(bed.position(), glm::vec3(0, 0, 2));
        EXPECT_EQ(cot.worldPose().position, glm::vec3(3, 0, 0)) << "a sibling under the parent checked once";
    }
    // Written between two passes, since a pose already checked within a pass would not show the
    // change.
    ward.localPosition = {10, 0, 0};
    {
        const Transform::ReadingPass reading;
        EXPECT_EQ(bed.position(), glm::vec3(10, 0, 2)) << "the next pass checks again";
        // The cot's own 3 plus the ward's 10.
        EXPECT_EQ(cot.position(), glm::vec3(13, 0, 0));
    }
    ward.localPosition = {0, 0, 0};
    EXPECT_EQ(cot.position(), glm::vec3(3, 0, 0)) << "outside a pass every ask checks";
}

}  // namespace
}  // namespace engine::testing
