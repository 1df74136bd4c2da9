#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DResTexture.h"

// One effect of a brush, stamped under a turned square or a turned
// grey-scale footprint.
struct tBrushComponent
{
    static constexpr uint32 kZoomLevels = 5;

    // What the component does to the vertices under it.
    enum eType : uint32
    {
        kRaiseLower = 0,
        kFlora = 1,
        kSmooth = 2,
        kPaint = 3,
        kPlaceEffect = 4,
        kLevel = 5,
        kWaterErosion = 6,
        kVolcanoAsh = 7,
        kLakeBed = 8,
        kRain = 9,
        kSpring = 10,
        kInert = 11,
    };

    // 0: no footprint, the component acts on a plain square.
    uint32 mFootprintTextureID = 0;
    uint32 mType = kRaiseLower;
    // Loaded on first use, kept until the descriptions are released.
    cJXAutoRefCount<cIQ3DResTexture> mpFootprint;
    // Turned by the stroke direction rather than the brush's rotation.
    bool mbFollowsStroke = false;
    // Metres: the side of the square, or the width of the footprint.
    float mSize[kZoomLevels] = {};
    float mStrength[kZoomLevels] = {};
    // A footprint texel of this value has no effect.
    uint8 mNeutralTexel = 0;
    // How many decals or effects one cell may receive in one scrub.
    uint32 mDecalLimit = 0;
    uint32 mDecalTextureID = 0;
    // A fraction of a full turn for paint components.
    float mMaxDecalRotation = 6.2831855f;
    uint32 mEffectGroup = 0;
    uint32 mEffectInstance = 0;
};
