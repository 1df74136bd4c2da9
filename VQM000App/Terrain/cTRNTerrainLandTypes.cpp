#include "VQM000App/Terrain/cTRNTerrain.h"

#include <limits>

// Three slots per vertex: a land type already there keeps its larger
// weight, a new one takes a free slot or displaces the lightest, when
// lighter than itself.
void cTRNTerrain::AddLandTypeAtVertex(uint32 vertex, uint16 landType, float weight)
{
    const float scaled = std::clamp(weight * 255.0f + 1.0f, 0.0f, float(std::numeric_limits<uint16>::max()));
    const uint16 slotWeight = uint16(scaled);
    tTerrainVertex& record = mVertices[vertex];
    uint16* types[] = {&record.coverType1, &record.coverType2, &record.coverType3};
    uint16* weights[] = {&record.coverWeight1, &record.coverWeight2, &record.coverWeight3};
    int lightest = 0;
    for (int slot = 0; slot < 3; ++slot)
    {
        if (*types[slot] == 0)
        {
            *types[slot] = landType;
            *weights[slot] = slotWeight;
            return;
        }
        if (*types[slot] == landType)
        {
            *weights[slot] = std::max(*weights[slot], slotWeight);
            return;
        }
        if (*weights[slot] < *weights[lightest])
            lightest = slot;
    }
    if (*weights[lightest] < slotWeight)
    {
        *types[lightest] = landType;
        *weights[lightest] = slotWeight;
    }
}
