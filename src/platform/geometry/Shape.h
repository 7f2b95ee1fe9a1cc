#pragma once
// A drawable solid of level geometry: walls, floors, doors, props. The renderer draws it with its
// colour, emission and material; while `solid` it is also a collider of the same extent.
// Level geometry stays where it was when it was enabled: a shape that moves while the level is
// played (a door leaf, a lid) says `moving`, and is followed every physics step.
#include <string>

#include "platform/core/Color.h"
#include "platform/physics/Collider.h"

namespace engine {

enum class ShapeKind { Box, Plane, Sphere, Capsule, Cylinder };

class Shape : public Collider {
public:
    ShapeKind kind = ShapeKind::Box;
    // Box: full extents. Plane: x by z, lying in the object's XZ plane, facing +Y. Sphere: x is the
    // diameter. Capsule and cylinder: x is the diameter, y the height.
    glm::vec3 size{1.0f};
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    std::string material;
    bool solid = true;
    bool moving = false;

    ColliderShape LocalShape() const override;
    static void Describe(TypeInfo<Shape>& t);

protected:
    bool IsFixedGeometry() const override { return !moving; }
    bool TakesPart() const override { return solid; }
};

const char* ShapeKindName(ShapeKind kind);

}  // namespace engine
