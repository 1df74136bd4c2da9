// Arbitrary bytes as the traffic network map's record through the game save
// stream, in a city of 8 × 8 cells; a record that loads starts with the city
// and completes as after the city's start before it is saved and loaded
// again (see FuzzSavedRecord.h). Object references find no saved objects
// here: the tiles, intersections and junctions they name are left out.
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace
{
constexpr int32 kMapCitySide = 8;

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
}

const nFuzzSavedRecord::Loader kTrafficMapRecords[] = {
    {"traffic network map", &nFuzzSavedRecord::LoadSaveLoad<cVQMTrafficNetworkMap, &StartLoadedMap>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cSizedCity city(kMapCitySide, kMapCitySide);
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kTrafficMapRecords);
    return 0;
}
