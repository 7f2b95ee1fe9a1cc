/*
 * Poses the nurse model and checks the matrices that come out: at rest, in a walk, halfway through
 * a fade and with the head turned. Each test calls Sample, then Turn if it needs it, then Finish,
 * and only then reads World or Joints. The fixture reads the model without its images, since only
 * nodes, skins and clips matter here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/model/ModelPose.h"
#include "platform/model/ModelReader.h"

namespace engine {
namespace {

class ModelPoseTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed read is only
    // recorded here. The model then stays empty and the node numbers stay -1, which the tests
    // check before they use them.
    ModelPoseTest() {
        Result<Model> read = ModelReader::Read(std::filesystem::path(HH_SOURCE_ASSETS) / "models" / "nurse.glb",
                                               ModelReader::Images::Skip);
        EXPECT_TRUE(read) << read.error();
        if (read) model = std::move(*read);
        for (std::size_t n = 0; n < model.nodes.size(); ++n) {
            if (model.nodes[n].name == "head") head = static_cast<int>(n);
            if (model.nodes[n].name == "thigh.L") thigh = static_cast<int>(n);
        }
    }
    // The fourth column of a node's world matrix is its translation, so this is where the node's
    // origin stands.
    glm::vec3 Place(const ModelPose& pose, int node) const { return glm::vec3(pose.World(node)[3]); }
    Model model;
    int head = -1, thigh = -1;
};

// In the rest pose every joint sits where the skin was bound: its joint matrix is the identity, so
// the mirror into the game's axes turned the bones and their inverse binds alike.
TEST_F(ModelPoseTest, AtRestEveryJointMatrixIsTheIdentity) {
    ASSERT_FALSE(model.skins.empty());
    ModelPose pose(model);
    pose.Sample({}, {}, 1.0f);
    pose.Finish();
    // Sized for the most joints a skin may have; only the entries of this skin's own joints are
    // compared.
    std::array<glm::mat4, Model::kMaxJoints> joints{};
    pose.Joints(0, joints);
    for (std::size_t j = 0; j < model.skins[0].joints.size(); ++j)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(joints[j][c][r], c == r ? 1.0f : 0.0f, 1e-4f) << "joint " << j;
    EXPECT_GT(Place(pose, head).y, 1.7f) << "the head is up, in metres";
}

TEST_F(ModelPoseTest, AWalkSwingsTheLegsAndAFadeLiesBetweenItsClips) {
    ASSERT_GE(thigh, 0);
    const int idle = model.FindAnimation("Idle"), walk = model.FindAnimation("Walk");
    ASSERT_GE(walk, 0);
    ModelPose pose(model);
    // Blends from the start of one clip towards another at time t. A fade of 1 gives the second
    // clip alone and 0.5 the middle; from = -1 means there is no clip to fade from.
    auto knee = [&](int clip, float t, float fade, int from = -1) {
        pose.Sample({from, 0.0f}, {clip, t}, fade);
        pose.Finish();
        // The thigh's far end: where its own down axis reaches.
        return glm::vec3(pose.World(thigh) * glm::vec4(0.0f, 0.4f, 0.0f, 1.0f));
    };
    const float period = model.animations[static_cast<std::size_t>(walk)].duration;
    // A quarter and three quarters of the period lie half a cycle apart, where a walking leg is on
    // opposite swings.
    const glm::vec3 a = knee(walk, 0.25f * period, 1.0f), b = knee(walk, 0.75f * period, 1.0f);
    EXPECT_GT(std::abs(a.z - b.z), 0.1f) << "the leg swings forward and back, along the figure's +Z";
    const glm::vec3 rest = knee(idle, 0.0f, 1.0f);
    const glm::vec3 half = knee(walk, 0.25f * period, 0.5f, idle);
    EXPECT_NEAR(half.z, 0.5f * (rest.z + a.z), 0.05f);
    EXPECT_NEAR(knee(walk, 0.25f * period + period, 1.0f).z, a.z, 1e-3f) << "a walk loops";
}

TEST_F(ModelPoseTest, ATurnedHeadFacesTheOtherWay) {
    ASSERT_GE(head, 0);
    ModelPose pose(model);
    pose.Sample({}, {}, 1.0f);
    pose.Finish();
    // With w = 0 the vector is a direction, so the head's position drops out and only its rotation
    // counts.
    const glm::vec3 ahead = glm::vec3(pose.World(head) * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    // Sampled afresh, so the turn starts from the rest pose; it has to come before Finish to show
    // in the world matrices.
    pose.Sample({}, {}, 1.0f);
    pose.Turn(head, 1.0f);
    pose.Finish();
    const glm::vec3 turned = glm::vec3(pose.World(head) * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    // The dot product of two unit vectors is the cosine of the angle between them: for 1 radian
    // about 0.54. It does not tell to which side the head turned.
    EXPECT_NEAR(glm::dot(glm::normalize(ahead), glm::normalize(turned)), std::cos(1.0f), 0.05f);
}

}  // namespace
}  // namespace engine
