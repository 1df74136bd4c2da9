#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// What a drawer passes with a model to the draw context.
struct VQMDrawAttributes
{
    enum : uint8
    {
        kHighlighted = 0x01,
        // The value is an alpha factor.
        kFade = 0x02,
        // The colour multiplies the model in place of the model light.
        kAttributeColor = 0x04,
        // The value is a grey shade; highlighted draws skip such models.
        kForcedShade = 0x08,
        // Both depth flags also turn depth writes off.
        kNoDepthTest = 0x10,
        kDepthFunction4 = 0x20,
    };

    uint8 mFlags = 0;
    // Indexes the draw context's highlight colours.
    uint8 mHighlightType = 0;
    cQ3DVector3 mColor{1, 1, 1};
    float mValue = 1.0f;

    constexpr bool operator==(const VQMDrawAttributes&) const = default;
};
