// Arbitrary bytes read as the record of each occupant that stands on a lot
// while it is built on or kept (construction sites, plants, landfill tiles,
// lot ground textures, retaining walls) through the game save stream, then
// saved and loaded again (see FuzzSavedRecord.h). Another such record is one
// more line of the table.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzOccupantRecords.h"

#include <cstdint>

namespace fuzz_siterecord
{
namespace
{
// A loaded site waits for the city to be set up before it rebuilds; the
// rebuild then takes whatever the record held.
void CheckConstructionSite(const cVQMConstructionOccupant& site)
{
    nFuzzOccupantRecords::CheckOccupant(site);
    FuzzRequire(site.IsRebuildAfterLoad());
    auto& loaded = const_cast<cVQMConstructionOccupant&>(site);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMConstructionOccupant::kMsgCityInitialized);
    loaded.DoMessage(message);
    FuzzRequire(!site.IsRebuildAfterLoad());
    FuzzRequire(!site.HasCrane() || site.GetCraneModelIndex() < cVQMConstructionOccupant::kCraneModelCount);
}

// A loaded lot texture makes its models only when it is shown.
void CheckLotTexture(const cVQMLotBaseTextureOccupant& texture)
{
    nFuzzOccupantRecords::CheckOccupant(texture);
    FuzzRequire(texture.GetPlaceableObject() == nullptr);
}

// A loaded wall flags every edge it keeps a hash for.
void CheckRetainingWall(const cVQMLotRetainingWallOccupant& wall)
{
    nFuzzOccupantRecords::CheckOccupant(wall);
    auto& loaded = const_cast<cVQMLotRetainingWallOccupant&>(wall);
    int hashes[4] = {};
    loaded.GetEdgeHashArray(hashes);
    for (int edge = 0; edge < 4; ++edge)
        FuzzRequire(hashes[edge] == 0 || (loaded.GetEdgeFlags() & (1 << edge)) != 0);
}

const nFuzzSavedRecord::Loader kSiteRecords[] = {
    {"construction site", &nFuzzSavedRecord::LoadSaveLoad<cVQMConstructionOccupant, &CheckConstructionSite>},
    nFuzzOccupantRecords::kFlora,
    nFuzzOccupantRecords::kLandfill,
    {"lot base texture", &nFuzzSavedRecord::LoadSaveLoad<cVQMLotBaseTextureOccupant, &CheckLotTexture>},
    {"retaining wall", &nFuzzSavedRecord::LoadSaveLoad<cVQMLotRetainingWallOccupant, &CheckRetainingWall>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSiteRecords);
    return 0;
}
} // namespace fuzz_siterecord

QM_FUZZ_ENTRY(siterecord)
