#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct tBrushContext;

// A brush component's footprint, sampled per vertex for a brush centred at
// the context's end point. The terrain's brushes implement it.
class cITRNBrushFootprint
{
public:
    // Stores the texel at vertex (x, z) in the context; false when the
    // vertex falls outside the footprint.
    virtual bool GetTextureValue(int x, int z, tBrushContext& context) = 0;
    // A texel of this value has no effect.
    virtual uint8 GetNeutralTexel() const = 0;

protected:
    ~cITRNBrushFootprint() = default;
};
