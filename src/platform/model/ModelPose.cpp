/*
 * Poses a model's nodes in three steps that must run in order: Sample fills a_ with local
 * transforms, Turn notes one extra rotation, and Finish turns a_ into the matrices in world_.
 * World and Joints read world_, so they show the last finished pose.
 */
#include "platform/model/ModelPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The key pair around `t` and how far between them it lies.
void Around(const std::vector<float>& times, float t, std::size_t& k, float& f) {
    // There must be at least one key. A single key is caught by one of these two tests, so the
    // search below has a pair to find.
    if (t <= times.front()) {
        k = 0;
        f = 0.0f;
        return;
    }
    if (t >= times.back()) {
        k = times.size() - 1;
        f = 0.0f;
        return;
    }
    // upper_bound finds the first key after t, so the one before it is the last key at or before
    // t. With keys 0, 1, 2 and t = 1.5, k is 1 and f is 0.5.
    k = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    const float span = times[k + 1] - times[k];
    f = span > 0.0f ? (t - times[k]) / span : 0.0f;
}

glm::quat Quat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

ModelPose::ModelPose(const Model& model)
    : model_(model), a_(model.nodes.size()), b_(model.nodes.size()), world_(model.nodes.size(), glm::mat4(1.0f)) {}

void ModelPose::SampleInto(const Layer& layer, std::vector<Local>& out) const {
    // Starting from the rest pose leaves nodes and properties without a channel at rest, and
    // clears what the last frame left in out.
    for (std::size_t n = 0; n < out.size(); ++n) {
        const ModelNode& node = model_.nodes[n];
        out[n] = {node.translation, node.rotation, node.scale};
    }
    if (layer.clip < 0 || static_cast<std::size_t>(layer.clip) >= model_.animations.size()) return;
    const ModelAnimation& clip = model_.animations[static_cast<std::size_t>(layer.clip)];
    float t = std::max(layer.time, 0.0f);
    // A looping time of 2.5 in a clip of 1 second becomes 0.5; without looping it stays at 1.
    if (clip.duration > 0.0f) t = layer.loop ? std::fmod(t, clip.duration) : std::min(t, clip.duration);
    for (const AnimationChannel& channel : clip.channels) {
        std::size_t k;
        float f;
        Around(channel.times, t, k, f);
        if (channel.step) f = 0.0f;
        const glm::vec4& v0 = channel.values[k];
        // At the last key there is no next value, so the last is used twice.
        const glm::vec4& v1 = channel.values[std::min(k + 1, channel.values.size() - 1)];
        Local& local = out[static_cast<std::size_t>(channel.node)];
        switch (channel.path) {
            case ChannelPath::Translation:
                local.translation = glm::mix(glm::vec3(v0), glm::vec3(v1), f);
                break;
            case ChannelPath::Scale:
                local.scale = glm::mix(glm::vec3(v0), glm::vec3(v1), f);
                break;
            case ChannelPath::Rotation:
                local.rotation = glm::normalize(glm::slerp(Quat(v0), Quat(v1), f));
                break;
        }
    }
}

void ModelPose::Sample(const Layer& from, const Layer& to, float weight) {
    // Forgetting the turn here means Turn has to be called after each Sample.
    turnNode_ = -1;
    weight = std::clamp(weight, 0.0f, 1.0f);
    SampleInto(to, b_);
    if (weight >= 1.0f) {
        // Finish reads a_, so the finished layer is swapped in, and from need not be sampled.
        a_.swap(b_);
        return;
    }
    SampleInto(from, a_);
    for (std::size_t n = 0; n < a_.size(); ++n) {
        a_[n].translation = glm::mix(a_[n].translation, b_[n].translation, weight);
        a_[n].rotation = glm::normalize(glm::slerp(a_[n].rotation, b_[n].rotation, weight));
        a_[n].scale = glm::mix(a_[n].scale, b_[n].scale, weight);
    }
}

void ModelPose::Turn(int node, float yaw) {
    if (node < 0 || static_cast<std::size_t>(node) >= a_.size()) return;
    turnNode_ = node;
    turnYaw_ = yaw;
}

void ModelPose::Finish() {
    for (std::size_t n = 0; n < a_.size(); ++n) {
        const Local& l = a_[n];
        const int parent = model_.nodes[n].parent;
        glm::quat rotation = l.rotation;
        if (static_cast<int>(n) == turnNode_ && turnYaw_ != 0.0f) {
            // The turn is about the model's up; in the node's own frame that is the up its parent sees.
            const glm::mat3 parentBasis =
                parent < 0 ? glm::mat3(1.0f) : glm::mat3(world_[static_cast<std::size_t>(parent)]);
            // The parent's scale can change the length of this vector, and angleAxis needs a unit
            // axis.
            const glm::vec3 up = glm::normalize(glm::inverse(parentBasis) * glm::vec3(0.0f, 1.0f, 0.0f));
            rotation = glm::angleAxis(turnYaw_, up) * rotation;
        }
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), l.translation) * glm::mat4_cast(rotation) *
                                glm::scale(glm::mat4(1.0f), l.scale);
        // Parents have lower indices, so the parent's matrix is already this frame's.
        world_[n] = parent < 0 ? local : world_[static_cast<std::size_t>(parent)] * local;
    }
}

void ModelPose::Joints(int skin, std::array<glm::mat4, Model::kMaxJoints>& out) const {
    // A skin out of range leaves out untouched, as are the entries past the skin's joint count.
    if (skin < 0 || static_cast<std::size_t>(skin) >= model_.skins.size()) return;
    const ModelSkin& s = model_.skins[static_cast<std::size_t>(skin)];
    for (std::size_t j = 0; j < s.joints.size() && j < out.size(); ++j)
        out[j] = world_[static_cast<std::size_t>(s.joints[j])] * s.inverseBind[j];
}

}  // namespace engine
