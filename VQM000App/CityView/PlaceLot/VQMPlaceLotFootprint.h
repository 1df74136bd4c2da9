#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The white footprint drawn under a lot being placed: a square texture of
// one texel a metre (fewer for lots wider than its largest side) holding the
// lot's rectangle, opaque at its 2-texel rim and translucent within.
struct VQMPlaceLotFootprint
{
    static constexpr uint32 kRim = 0xFFFFFFFF;
    static constexpr uint32 kInside = 0xAAFFFFFF;
    static constexpr uint32 kRimTexels = 2;

    // Texels a side, a power of two from 16 to 256.
    uint32 side = 0;
    // Metres the texture spans in the world.
    float worldSize = 0;
    // side × side texels, row by row; transparent outside the lot.
    std::vector<uint32> texels;

    // The footprint of a lot widthMetres along x and depthMetres along z.
    static VQMPlaceLotFootprint Make(float widthMetres, float depthMetres);
};
