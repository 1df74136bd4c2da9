// Arbitrary bytes read as the terrain view's record through the game save
// stream, then saved and loaded again (see FuzzSavedRecord.h); and the same
// bytes as a typed "level" or "unlevel" command on a view over a small city,
// after which every row's levelled cells must still agree with their counts.
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_terrainview
{
namespace
{
constexpr int kCells = 4;

// A loaded view waits for its Init.
void CheckView(const cTRNTerrainView3D& view)
{
    FuzzRequire(!view.IsInitialized());
}

const nFuzzSavedRecord::Loader kTerrainViewRecords[] = {
    {"terrain view", &nFuzzSavedRecord::LoadSaveLoad<cTRNTerrainView3D, &CheckView>},
};

void CheckLevelledRows()
{
    for (int row = 0; row < kCells; ++row)
    {
        const auto& prefix = cTRNTerrainView3D::LevelCellPrefixCounts(row);
        const auto& infos = cTRNTerrainView3D::LevelCellInfos(row);
        FuzzRequire(prefix.back() == infos.size() &&
                    cTRNTerrainView3D::LevelCellQuads(row).size() == infos.size());
        for (size_t k = 0; k < infos.size(); ++k)
        {
            FuzzRequire(infos[k].column < uint32(kCells) && std::isfinite(infos[k].height));
            FuzzRequire(prefix[infos[k].column] == k && prefix[infos[k].column + 1] == k + 1);
        }
    }
}

void RunCommand(const uint8_t* data, size_t size)
{
    cSizedCity city(kCells, kCells);
    cFakeSurfaceWater water;
    WL::spSurfaceWater = &water;
    cJXAutoRefCount<cTRNTerrain> terrain(new cTRNTerrain);
    water.mpTerrain = terrain;
    FuzzRequire(terrain->Init());
    cJXAutoRefCount<cTRNTerrainView3D> view(new cTRNTerrainView3D);
    FuzzRequire(view->Init(terrain));
    // Lines of the input, one command each.
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        cJXCmdLine command(text.substr(start, end - start).c_str());
        view->HandleCheatCommand(command);
        CheckLevelledRows();
        start = end + 1;
    }
    view->Shutdown();
    terrain->Shutdown();
    cTRNTerrainView3D::StaticShutdown(nullptr);
    WL::spSurfaceWater = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kTerrainViewRecords);
    RunCommand(data, size);
    return 0;
}
} // namespace fuzz_terrainview

QM_FUZZ_ENTRY(terrainview)
