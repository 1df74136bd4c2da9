// Arbitrary bytes read as the terrain's records of a saved city through the
// game save stream, for a small city whose size the input picks. A terrain
// that loads is saved, loaded again and saved again: both saves must agree.
// Every edge record is also read as a neighbour's and merged into the
// terrain's border targets, for neighbours beside it and moved along it.
//
// Input: two bytes of cells in x and z (1 to 8 each), then chunks of one
// byte naming the record (see kTerrainRecords), a little-endian 16-bit
// length and that many bytes.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace fuzz_terrain
{
namespace
{
using Key = cHBPersistResourceKey;
constexpr uint32 kGroup = cTRNTerrain::kCLSID;
const Key kTerrainRecords[] = {
    {cTRNTerrain::kMiscType, kGroup, cTRNTerrain::kMiscInstance},
    {cTRNTerrain::kAltitudesType, kGroup, cTRNTerrain::kAltitudesInstance},
    {cTRNTerrain::kVertexPropertiesType, kGroup, cTRNTerrain::kVertexPropertiesInstance},
    {cTRNTerrain::kEdgeType, kGroup, cTRNTerrain::kEdgeInstance + 0},
    {cTRNTerrain::kEdgeType, kGroup, cTRNTerrain::kEdgeInstance + 1},
    {cTRNTerrain::kEdgeType, kGroup, cTRNTerrain::kEdgeInstance + 2},
    {cTRNTerrain::kEdgeType, kGroup, cTRNTerrain::kEdgeInstance + 3},
    {cTRNTerrain::kLakesType, kGroup, cTRNTerrain::kLakesInstance},
};
constexpr size_t kRecordCount = sizeof(kTerrainRecords) / sizeof(kTerrainRecords[0]);

void StartFramework()
{
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
}

// A fresh, empty game save segment over a file.
cJXAutoRefCount<cVQMDBSegment> OpenEmpty(const std::string& path)
{
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    return segment;
}

// The input's chunks; later chunks of a record replace earlier ones.
std::map<size_t, std::string> Chunks(const uint8_t* data, size_t size)
{
    std::map<size_t, std::string> chunks;
    size_t at = 0;
    while (size - at >= 3)
    {
        const size_t which = data[at] % kRecordCount;
        const size_t length = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        chunks[which].assign(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
    }
    return chunks;
}

std::string RecordBytes(cVQMDBSegment& segment, const Key& key)
{
    const uint32 size = segment.GetRecordSize(key);
    if (size == cIHBPersistDBSegment::kNoSize)
        return "<absent>";
    std::string bytes(size, '\0');
    uint32 read = size;
    FuzzRequire(size == 0 || segment.ReadRecord(key, bytes.data(), read) == size);
    return bytes;
}

// Loads a terrain from the segment and initialises it with its water, as a
// loaded city does.
cJXAutoRefCount<cTRNTerrain> LoadTerrain(cVQMDBSegment& segment, cFakeSurfaceWater& water)
{
    cJXAutoRefCount<cTRNTerrain> terrain(new cTRNTerrain);
    FuzzRequire(terrain->Load(segment.AsIHBPersistDBSegment()));
    water.Shutdown();
    water.mpTerrain = terrain;
    FuzzRequire(terrain->Init());
    water.Init();
    return terrain;
}

// The neighbour whose saved border edge faces this city, of the same size,
// beside it or moved along the border by shift vertices.
VQMRect<int> NeighbourFacing(int edge, int cellsX, int cellsZ, int shift)
{
    switch (edge)
    {
    case 0:
        return {cellsX, shift, 2 * cellsX, cellsZ + shift};
    case 1:
        return {shift, cellsZ, cellsX + shift, 2 * cellsZ};
    case 2:
        return {-cellsX, shift, 0, cellsZ + shift};
    default:
        return {shift, -cellsZ, cellsX + shift, 0};
    }
}

// The edge record read as a neighbour's and its altitudes merged into the
// terrain's border targets: every target lands on this city's border.
void ReconcileWithNeighbourEdge(cTRNTerrain& terrain, int edge, cVQMDBSegment& segment)
{
    std::vector<float> altitudes;
    if (!terrain.LoadEdgeAltitudes(edge, segment.AsIHBPersistDBSegment(), altitudes))
        return;
    FuzzRequire(altitudes.size() <= cTRNTerrain::kMaxEdgeLength);
    const int cellsX = int(terrain.CellCountX()), cellsZ = int(terrain.CellCountZ());
    const VQMRect<int> mine{0, 0, cellsX, cellsZ};
    for (int shift : {0, 1, -2})
    {
        const VQMRect<int> theirs = NeighbourFacing(edge, cellsX, cellsZ, shift);
        VQMPoint<int> p1, p2;
        FuzzRequire(cTRNTerrain::GetEdgeSharedWithNeighboringCity(mine, theirs, p1, p2));
        cTRNTerrain::tEdgeTargets targets;
        const bool merged =
            terrain.ComputeMaxHeightsForEdgeVertices(mine, theirs, p1, p2, altitudes, targets);
        FuzzRequire(merged || targets.empty());
        for (const auto& [vertex, target] : targets)
        {
            int x = 0, z = 0;
            terrain.GetVertex(vertex, x, z);
            FuzzRequire(x == 0 || z == 0 || x == cellsX || z == cellsZ);
            FuzzRequire(terrain.GetVertIndex(x, z) == vertex);
        }
    }
}

std::vector<std::string> SaveTerrain(cTRNTerrain& terrain, const std::string& path)
{
    cJXAutoRefCount<cVQMDBSegment> segment = OpenEmpty(path);
    FuzzRequire(terrain.Save(segment->AsIHBPersistDBSegment()));
    std::vector<std::string> records;
    for (const Key& key : kTerrainRecords)
        records.push_back(RecordBytes(*segment, key));
    segment->Close();
    return records;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFile input;
    static cFuzzTempFile firstSave;
    static cFuzzTempFile secondSave;
    (void)started;
    if (size < 2)
        return 0;
    cSizedCity city(data[0] % 8 + 1, data[1] % 8 + 1);
    cFakeSurfaceWater water;
    WL::spSurfaceWater = &water;

    cJXAutoRefCount<cVQMDBSegment> segment = OpenEmpty(input.Write(nullptr, 0));
    for (const auto& [which, bytes] : Chunks(data + 2, size - 2))
        FuzzRequire(segment->WriteRecord(kTerrainRecords[which], const_cast<char*>(bytes.data()),
                                         uint32(bytes.size())));
    cJXAutoRefCount<cTRNTerrain> loaded = LoadTerrain(*segment, water);
    FuzzRequire(loaded->CellCountX() == uint32(city.CellCountX()));
    for (int edge = 0; edge < 4; ++edge)
        ReconcileWithNeighbourEdge(*loaded, edge, *segment);
    segment->Close();
    if (loaded->IsTerrainPresent())
    {
        const std::string firstPath = firstSave.Write(nullptr, 0);
        const std::vector<std::string> first = SaveTerrain(*loaded, firstPath);
        cJXAutoRefCount<cVQMDBSegment> back(new cVQMDBSegment);
        back->Init();
        back->SetPath(cJXString(firstPath.c_str()));
        FuzzRequire(back->Open(true, false));
        cJXAutoRefCount<cTRNTerrain> reloaded = LoadTerrain(*back, water);
        back->Close();
        FuzzRequire(reloaded->IsTerrainPresent());
        FuzzRequire(SaveTerrain(*reloaded, secondSave.Write(nullptr, 0)) == first);
    }
    loaded = nullptr;
    WL::spSurfaceWater = nullptr;
    return 0;
}
} // namespace fuzz_terrain

QM_FUZZ_ENTRY(terrain)
