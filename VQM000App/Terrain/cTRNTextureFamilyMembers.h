#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cJXRandom;
class cTRNTerrainTuning;

// Which variant of a texture family each patch of ground shows: per zoom
// level, a table of random members over squares of the tuned grid size, so
// that neighbouring vertices mostly agree and the ground does not flicker.
class cTRNTextureFamilyMembers
{
public:
    static constexpr uint32 kZoomLevels = 5;
    // Vertices along the side of the largest city.
    static constexpr uint32 kMaxVertices = 257;

    void Determine(const cTRNTerrainTuning& tuning, cJXRandom& random);
    // The drawn member for vertex (column, row), 0 before the tables exist.
    uint16 GetMember(uint32 zoom, uint32 column, uint32 row) const;

private:
    struct tTable
    {
        uint32 gridSize = 1;
        uint32 side = 0;
        std::vector<uint16> members;
    };
    tTable mTables[kZoomLevels];
};
