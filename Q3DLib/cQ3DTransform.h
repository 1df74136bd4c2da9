#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// A rotation, a translation and a uniform scale, with a mask of the parts
// that differ from identity and a counter that moves on every change, so
// that users can tell a changed transform from the one they cached.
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
    float rotation[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    cQ3DVector3 translation;
    float scale = 1.0f;

    // Back to identity, counted as one change.
    void SetIdentity()
    {
        const uint8 counter = uint8(changeCounter + 1);
        *this = cQ3DTransform();
        changeCounter = counter;
    }

    constexpr bool operator==(const cQ3DTransform&) const = default;
};
