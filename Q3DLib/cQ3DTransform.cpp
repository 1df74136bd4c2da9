/*
 * Keeps a rotation, a translation and a uniform scale combined in one value, with partMask
 * deciding which parts need work. Composition and Rotate update the parts and add their mask bits,
 * and TransformPoints then skips the parts whose bit is clear. Changes raise changeCounter, which
 * has eight bits and wraps from 255 to 0, so it can only be compared for difference.
 */
#include "Q3DLib/cQ3DTransform.h"

#include <cmath>

cQ3DTransform& cQ3DTransform::operator=(const cQ3DTransform& other)
{
    partMask = other.partMask;
    rotation = other.rotation;
    translation = other.translation;
    scale = other.scale;
    ++changeCounter;
    return *this;
}

// Goes through the assignment operator, so the counter moves on instead of restarting at the
// temporary's 0.
void cQ3DTransform::SetIdentity()
{
    *this = cQ3DTransform();
}

cQ3DTransform& cQ3DTransform::operator*=(const cQ3DTransform& other)
{
    // An identity operand changes nothing, so the counter stays put here.
    if (other.partMask == 0)
        return *this;
    if (partMask == 0)
        return *this = other;
    // Must come first, as it needs the rotation and scale from before the call. With scale 2, no
    // rotation and translation (1, 0, 0), another translation of (3, 0, 0) gives 1 + 3 × 2 = 7
    // along x.
    translation = translation + rotation * other.translation * scale;
    rotation = rotation * other.rotation;
    scale *= other.scale;
    partMask |= other.partMask;
    ++changeCounter;
    return *this;
}

void cQ3DTransform::Rotate(const cQ3DVector3& axis, float angle)
{
    cQ3DVector3 unit = axis;
    // A zero axis stays zero, which makes the matrix below the identity whatever the angle; the
    // mask bit and counter still change.
    unit.Normalize();
    // The unit quaternion (w, v) of the half angle.
    const float w = std::cos(angle / 2);
    const cQ3DVector3 v = unit * std::sin(angle / 2);
    const cQ3DMatrix3 turn{
        {{1 - 2 * (v.y * v.y + v.z * v.z), 2 * (v.x * v.y - w * v.z), 2 * (v.x * v.z + w * v.y)},
         {2 * (v.x * v.y + w * v.z), 1 - 2 * (v.x * v.x + v.z * v.z), 2 * (v.y * v.z - w * v.x)},
         {2 * (v.x * v.z - w * v.y), 2 * (v.y * v.z + w * v.x), 1 - 2 * (v.x * v.x + v.y * v.y)}}};
    rotation = rotation * turn;
    partMask |= kRotation;
    ++changeCounter;
}

void cQ3DTransform::TransformPoints(const cQ3DVector3* in, cQ3DVector3* out, uint32 count) const
{
    // The parts left out are at identity, so skipping them changes nothing.
    for (uint32 i = 0; i < count; ++i)
    {
        // Working on a local copy lets in and out be the same array.
        cQ3DVector3 p = (partMask & kRotation) ? rotation * in[i] : in[i];
        if (partMask & kScale)
            p *= scale;
        out[i] = (partMask & kTranslation) ? p + translation : p;
    }
}

bool cQ3DTransform::operator==(const cQ3DTransform& other) const
{
    return partMask == other.partMask && rotation == other.rotation && translation == other.translation &&
           scale == other.scale;
}
