#pragma once
// A model standing in the level: `{"type": "Prop", "model": "bed"}` draws assets/models/bed.glb at
// its object (origin on the floor, facing +Z), in its rest pose. Drawing only: it collides with
// nothing; the object's own colliders (simple boxes) do that. Headless, nothing is loaded.
#include <string>

#include "platform/core/Component.h"

namespace engine {

class ReadContext;
template <class T>
class TypeInfo;

class Prop : public Component {
public:
    std::string model;

    static void Describe(TypeInfo<Prop>& t);
};

// What is wrong with `name` as a model of the assets folder ("" when it is one there): a look or a
// prop that names no model fails its scene's load, naming the field.
std::string ModelNameProblem(const std::string& name, const ReadContext& ctx);

}  // namespace engine
