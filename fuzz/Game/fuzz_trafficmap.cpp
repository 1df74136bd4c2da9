// Arbitrary bytes as the traffic network map's record through the game save
// stream, in a city of 8 × 8 cells; a record that loads starts with the city,
// completes as after the city's start, hears a traffic map update and an
// animation tick and ticks its intersections as with vehicles about, before
// it is saved and loaded again (see FuzzSavedRecord.h). Object references
// find no saved objects here: the tiles, intersections and junctions they
// name are left out.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <bit>
#include <cstdint>

namespace fuzz_trafficmap
{
namespace
{
constexpr int32 kMapCitySide = 8;
constexpr uint32 kMapTickMs = 16;

bool IsCityCell(int x, int z)
{
    return x >= 0 && z >= 0 && x < kMapCitySide && z < kMapCitySide;
}

// The visible rectangle lies in the city, and what walks it ends.
void TickStartedMap(cVQMTrafficNetworkMap& map)
{
    const VQMRect<int>& visible = map.GetVisibleCellRect();
    FuzzRequire(IsCityCell(visible.x1, visible.z1) && IsCityCell(visible.x2, visible.z2));
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMTrafficNetworkMap::kMsgTrafficMapUpdated);
    map.DoMessage(static_cast<cIHBMessage2*>(message));
    message->SetType(cVQMTrafficNetworkMap::kMsgAnimationTick);
    message->SetData3(std::bit_cast<uint32>(float(kMapTickMs)));
    map.DoMessage(static_cast<cIHBMessage2*>(message));
    map.TickIntersections(kMapTickMs);
}

// A started map has a tile list for every cell of the city and nothing
// outside it; what it kept was laid out or dropped whole.
void StartLoadedMap(const cVQMTrafficNetworkMap& loaded)
{
    auto& map = const_cast<cVQMTrafficNetworkMap&>(loaded);
    FuzzRequire(map.Init());
    map.HandlePostCityInit();
    FuzzRequire(map.GetTileInfoAtCell(kMapCitySide, 0) == nullptr &&
                map.GetTileInfoAtCell(0, kMapCitySide) == nullptr && map.GetTileInfoAtCell(-1, 0) == nullptr);
    for (int z = 0; z < kMapCitySide; ++z)
        for (int x = 0; x < kMapCitySide; ++x)
            for (tVQMTrafficTileInfo* tile = map.GetTileInfoAtCell(x, z); tile; tile = tile->next)
                FuzzRequire(tile->piece != nullptr);
    TickStartedMap(map);
}

const nFuzzSavedRecord::Loader kTrafficMapRecords[] = {
    {"traffic network map", &nFuzzSavedRecord::LoadSaveLoad<cVQMTrafficNetworkMap, &StartLoadedMap>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cSizedCity city(kMapCitySide, kMapCitySide);
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kTrafficMapRecords);
    return 0;
}
} // namespace fuzz_trafficmap

QM_FUZZ_ENTRY(trafficmap)
