#pragma once

struct cQ3DTransform;
struct cQ3DVector3;

// Placing an animated instance's own transform: each call counts as one
// change of the transform.
namespace nQ3D
{
// An angle exactly equal to this is absent.
constexpr float kAbsentAngle = -100.0f;

void SetPosition(cQ3DTransform& transform, const cQ3DVector3& position);
// Rx(x)·Ry(y)·Rz(z), an absent angle giving the identity; with all three
// absent nothing changes.
void SetOrientationFromAngles(cQ3DTransform& transform, const cQ3DVector3& angles);
// The Z axis along direction and the X axis along up × direction.
void SetOrientationFromDirection(cQ3DTransform& transform, const cQ3DVector3& direction,
                                 const cQ3DVector3& up);
// scale × (rotation p) + translation.
void ModelPointToWorldPoint(const cQ3DTransform& transform, float& x, float& y, float& z);
// rotation v.
void ModelVectorToWorldVector(const cQ3DTransform& transform, float& x, float& y, float& z);
} // namespace nQ3D
