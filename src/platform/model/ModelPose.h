#pragma once
// A model's nodes posed for one frame: one clip, or two cross-fading, sampled at their times, a
// node turned on top (a head towards the player), then every node's matrix in the model's space
// and the skin's joint matrices. Sized once for its model; posing allocates nothing.
#include <array>
#include <vector>

#include "platform/model/Model.h"

namespace engine {

class ModelPose {
public:
    explicit ModelPose(const Model& model);

    struct Layer {
        int clip = -1;  // -1: the rest pose
        float time = 0.0f;
        bool loop = true;
    };
    // `from` fades out as `to` fades in: `weight` 0 is all `from`, 1 all `to`.
    void Sample(const Layer& from, const Layer& to, float weight);
    // Turns `node` by `yaw` radians about the model's up axis, at its own pivot, after sampling.
    void Turn(int node, float yaw);
    // Every node's matrix in the model's space, from what was sampled and turned.
    void Finish();

    const glm::mat4& World(int node) const { return world_[static_cast<std::size_t>(node)]; }
    // The skin's joint matrices (joint world × inverse bind), into `out`, as many as it has joints.
    void Joints(int skin, std::array<glm::mat4, Model::kMaxJoints>& out) const;

private:
    struct Local {
        glm::vec3 translation{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    void SampleInto(const Layer& layer, std::vector<Local>& out) const;

    const Model& model_;
    std::vector<Local> a_, b_;
    std::vector<glm::mat4> world_;
    int turnNode_ = -1;
    float turnYaw_ = 0.0f;
};

}  // namespace engine
