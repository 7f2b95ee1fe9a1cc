/*
 * Gives a shape its collider and the checks on its fields. Describe chains the shape's fields onto
 * what DescribeCollider returns, and LocalShape turns kind and size into a collider volume in the
 * object's own frame.
 */
#include "platform/geometry/Shape.h"

#include <array>
#include <utility>

#include "platform/physics/ColliderFields.h"

namespace engine {

namespace {

// A plane collides as a thin slab whose top face is the plane.
constexpr float kPlaneThickness = 0.02f;

}  // namespace

template <>
struct EnumNamesFor<ShapeKind> {
    static constexpr NameTable<ShapeKind, 5> names{{{ShapeKind::Box, "box"},
                                                    {ShapeKind::Plane, "plane"},
                                                    {ShapeKind::Sphere, "sphere"},
                                                    {ShapeKind::Capsule, "capsule"},
                                                    {ShapeKind::Cylinder, "cylinder"}}};
};

const char* ShapeKindName(ShapeKind kind) {
    return NameOf(kind, EnumNamesFor<ShapeKind>::names);
}

HH_REGISTER_COMPONENT(Shape);

void Shape::Describe(TypeInfo<Shape>& t) {
    DescribeCollider(t)
        .field(HH_MEMBER(kind))
        .field(HH_MEMBER(size),
               [](const glm::vec3& s) {
                   // The check sees the size but not the kind, so y and z may be zero: a sphere
                   // uses x alone and a plane ignores y. {2, 0, 0} passes here; a size that fails
                   // is left to PositiveSize.
                   return s.x > 0.0f && s.y >= 0.0f && s.z >= 0.0f ? std::string() : PositiveSize(s);
               })
        .field(HH_MEMBER(color))
        .field(HH_MEMBER(emission))
        .field(HH_MEMBER(material))
        .field(HH_MEMBER(solid))
        .field(HH_MEMBER(moving));
}

ColliderShape Shape::LocalShape() const {
    switch (kind) {
        case ShapeKind::Plane:
            // Lowering the centre by half the thickness makes the slab span y from -0.02 to 0,
            // which puts its top face on the plane.
            return {ColliderShape::Kind::Box, {size.x, kPlaneThickness, size.z}, {0.0f, -kPlaneThickness / 2, 0.0f}};
        case ShapeKind::Sphere:
            return {ColliderShape::Kind::Sphere, glm::vec3(size.x)};
        case ShapeKind::Capsule:
            // The diameter serves for both x and z, so size.z has no effect here.
            return {ColliderShape::Kind::Capsule, {size.x, size.y, size.x}};
        case ShapeKind::Cylinder:
            return {ColliderShape::Kind::Cylinder, {size.x, size.y, size.x}};
        case ShapeKind::Box:
            break;
    }
    return {ColliderShape::Kind::Box, size};
}

}  // namespace engine
