/*
 * Draws a square table of random numbers for each zoom level and looks vertices up by dividing
 * their position by the grid size.
 */
#include "VQM000App/Terrain/cTRNTextureFamilyMembers.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Terrain/cTRNTerrainTuning.h"

namespace
{
constexpr uint32 kMemberDraws = 65536;
} // namespace

void cTRNTextureFamilyMembers::Determine(const cTRNTerrainTuning& tuning, cJXRandom& random)
{
    for (uint32 zoom = 0; zoom < kZoomLevels; ++zoom)
    {
        tTable& table = mTables[zoom];
        table.gridSize = tuning.GetTextureRandomizationGridSize(zoom);
        // The + 1 covers the remainder: a grid size of 4 gives 65 squares, and vertex 256 falls in
        // the last, number 64. The grid size must be at least 1.
        table.side = kMaxVertices / table.gridSize + 1;
        table.members.resize(size_t(table.side) * table.side);
        for (uint16& member : table.members)
            member = uint16(random.RandomUint32Uniform(kMemberDraws));
    }
}

uint16 cTRNTextureFamilyMembers::GetMember(uint32 zoom, uint32 column, uint32 row) const
{
    if (zoom >= kZoomLevels)
        return 0;
    const tTable& table = mTables[zoom];
    const uint32 x = column / table.gridSize;
    const uint32 z = row / table.gridSize;
    // Before Determine has run, side is 0 and each lookup ends here.
    if (x >= table.side || z >= table.side)
        return 0;
    return table.members[x + size_t(z) * table.side];
}
