/*
 * Writes position and rotation into a transform and maps model points and vectors through it. Each
 * setter that changes something also sets the bit of the part it wrote and raises the change
 * counter by one, so code writing the fields directly must do both itself.
 */
#include "Q3DLib/Q3DOrientation.h"

#include "Q3DLib/cQ3DTransform.h"

#include <cmath>

namespace
{
cQ3DMatrix3 RotationAbout(int axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The other two axes in cyclic order, which gives the sine its right sign for every axis: for
    // axis 1, a is 2 and b is 0.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    cQ3DMatrix3 turn = cQ3DMatrix3::Identity();
    turn[a][a] = c;
    turn[a][b] = -s;
    turn[b][a] = s;
    turn[b][b] = c;
    return turn;
}

void MarkRotated(cQ3DTransform& transform)
{
    transform.partMask |= cQ3DTransform::kRotation;
    ++transform.changeCounter;
}
} // namespace

void nQ3D::SetPosition(cQ3DTransform& transform, const cQ3DVector3& position)
{
    transform.translation = position;
    transform.partMask |= cQ3DTransform::kTranslation;
    ++transform.changeCounter;
}

void nQ3D::SetOrientationFromAngles(cQ3DTransform& transform, const cQ3DVector3& angles)
{
    if (angles.x == kAbsentAngle && angles.y == kAbsentAngle && angles.z == kAbsentAngle)
        return;
    cQ3DMatrix3 rotation = cQ3DMatrix3::Identity();
    // Each turn is multiplied on the right, so a point is turned about z first and x last.
    for (int axis = 0; axis < 3; ++axis)
        if (angles[axis] != kAbsentAngle)
            rotation = rotation * RotationAbout(axis, angles[axis]);
    transform.rotation = rotation;
    MarkRotated(transform);
}

void nQ3D::SetOrientationFromDirection(cQ3DTransform& transform, const cQ3DVector3& direction,
                                       const cQ3DVector3& up)
{
    cQ3DVector3 forward = direction;
    forward.Normalize();
    // up need not be perpendicular to direction or of unit length, but must not be parallel to it,
    // since the cross product would then be zero.
    cQ3DVector3 side = up.cross(forward);
    side.Normalize();
    transform.rotation = cQ3DMatrix3::FromColumns(side, forward.cross(side), forward);
    MarkRotated(transform);
}

void nQ3D::ModelPointToWorldPoint(const cQ3DTransform& transform, float& x, float& y, float& z)
{
    // The result is complete before x, y and z are overwritten, as all three inputs feed each
    // output.
    const cQ3DVector3 world =
        transform.rotation * cQ3DVector3{x, y, z} * transform.scale + transform.translation;
    x = world.x;
    y = world.y;
    z = world.z;
}

void nQ3D::ModelVectorToWorldVector(const cQ3DTransform& transform, float& x, float& y, float& z)
{
    const cQ3DVector3 world = transform.rotation * cQ3DVector3{x, y, z};
    x = world.x;
    y = world.y;
    z = world.z;
}
