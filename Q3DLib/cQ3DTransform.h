#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DVector3.h"

// A rotation, a translation and a uniform scale: p maps to
// scale × (rotation p) + translation. The part mask marks the parts that
// differ from identity; the others keep their identity values. The change
// counter moves on every change so that holders of derived data notice one;
// it is not part of the value: assignment bumps the target's own counter and
// comparison ignores it.
struct cQ3DTransform
{
    enum : uint8
    {
        kTranslation = 0x01,
        kScale = 0x02,
        kRotation = 0x04,
    };

    uint8 changeCounter = 0;
    uint8 partMask = 0;
    cQ3DMatrix3 rotation = cQ3DMatrix3::Identity();
    cQ3DVector3 translation;
    float scale = 1.0f;

    cQ3DTransform() = default;
    cQ3DTransform(const cQ3DTransform&) = default;
    cQ3DTransform& operator=(const cQ3DTransform& other);

    // Back to identity, counted as one change.
    void SetIdentity();
    // Applies other first, then this: the result maps p to this(other(p)).
    cQ3DTransform& operator*=(const cQ3DTransform& other);
    // Turns by angle radians about axis (right-handed) in the transform's own
    // frame, before its existing rotation.
    void Rotate(const cQ3DVector3& axis, float angle);
    void TransformPoints(const cQ3DVector3* in, cQ3DVector3* out, uint32 count) const;

    bool operator==(const cQ3DTransform& other) const;
};
