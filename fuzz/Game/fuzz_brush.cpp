// Arbitrary bytes as a brush exemplar, as they stand and after the binary
// and text signatures, read as a description and applied in one scrub at
// points across a 65 x 65 vertex terrain at every zoom. The first byte
// shapes the footprint textures the exemplar may name (IDs 1 to 3; 4 is a
// compressed texture, which no footprint can use). Whatever the exemplar
// holds, altitudes stay numbers within the allowed heights and affected
// rectangles stay on the grid.
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNBrushDescriptions.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_brush
{
namespace
{
// Serves both as the instance ID the exemplar is stored under and as the brush ID passed to the
// terrain, so the two uses must stay equal.
constexpr uint32 kBrushID = 0x0B105;
constexpr uint32 kFootprintGroup = 0x891B0E1A;
constexpr int kCells = 64;
constexpr float kPoints[][2] = {{512, 512}, {0, 0}, {1024, 1024}, {1024, 0}, {3, 1021}, {700.5f, 300.25f}};

void PutFootprint(cRecordForms& forms, uint32 id, uint8 code, uint16 width, uint16 height, uint8 seed)
{
    // Code 0x60 takes half a byte per texel, so 8 by 8 gives 32 bytes; the other code used here
    // takes one byte each.
    const size_t bytes = code == 0x60 ? size_t(width) * height / 2 : size_t(width) * height;
    const std::vector<uint8> file =
        nShapeFileBuilder::Build({{1, nShapeFileBuilder::Texels(code, width, height, bytes, 0, seed), {}}});
    // The first number of the key must match the type the texture factory is registered for in
    // TestOneInput.
    forms.mSegment->Put({0x7AB50E44, kFootprintGroup, id}, file);
}

// The low six bits give a width of 1 to 64 and the top two a height of 1, 2, 4 or 8: shape 0xC5
// makes footprint 1 six wide and eight high. Footprint 2 takes that height as its width; 3 and 4
// don't depend on the shape.
void PutFootprints(cRecordForms& forms, uint8 shape)
{
    const uint16 width = uint16(1 + (shape & 0x3F));
    const uint16 height = uint16(1u << (shape >> 6));
    PutFootprint(forms, 1, 0x64, width, height, shape);
    PutFootprint(forms, 2, 0x64, height, width == 1 ? 1 : 2, uint8(shape * 7));
    PutFootprint(forms, 3, 0x64, 64, 64, 0);
    PutFootprint(forms, 4, 0x60, 8, 8, 1);
}

void RequireSoundGround(cTRNTerrain& terrain)
{
    const TRNHeightTuning& heights = TRNCurrentHeightTuning();
    for (int index = 0; index < (kCells + 1) * (kCells + 1); ++index)
    {
        const float altitude = terrain.GetAltitude(index);
        // A NaN altitude fails both comparisons, so this also rejects values that are not numbers.
        FuzzRequire(altitude >= heights.mMinTerrainHeight && altitude <= heights.mMaxTerrainHeight);
    }
}

void RequireOnGrid(const VQMRect<int>& r)
{
    if (r.x2 < r.x1 || r.z2 < r.z1)
        return;
    FuzzRequire(r.x1 >= 0 && r.z1 >= 0 && r.x2 <= kCells && r.z2 <= kCells);
}

void ApplyEverywhere(cTRNTerrain& terrain)
{
    // All 42 applications, seven zooms by six points, share this scrub, so each works on ground
    // the earlier ones have already changed.
    terrain.BeginBrushScrub(kBrushID, 2);
    for (int zoom = -1; zoom <= 5; ++zoom)
        for (const auto& point : kPoints)
        {
            cITRNTerrain::tBrushParameters parameters;
            // The stroke may begin off the terrain: the point at 0, 0 starts from x = -20.
            parameters.startX = point[0] - 20.0f;
            parameters.startZ = point[1] + 3.0f;
            parameters.endX = point[0];
            parameters.endZ = point[1];
            parameters.zoom = zoom;
            parameters.redisplay = false;
            parameters.referenceAltitude = terrain.GetAltitude(point[0], point[1]);
            terrain.ApplyBrush(kBrushID, parameters);
            RequireOnGrid(parameters.affectedCells);
        }
    terrain.EndBrushScrub(kBrushID, 2);
    (void)terrain.BrushRadius(kBrushID);
    (void)terrain.GetCostPerBrushApplication(kBrushID);
    RequireSoundGround(terrain);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is read below, and size - 1 would wrap around for empty input.
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const char* signature : {"", "EQZB1###", "EQZT1###\r\n"})
    {
        // Records, city and terrain are rebuilt on each pass, so ground changed under one
        // signature doesn't carry over to the next.
        cRecordForms forms;
        cJXAutoRefCount<cQ3DFSHTextureFactory> textures(new cQ3DFSHTextureFactory);
        forms.mManager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, 0x7AB50E44, textures);
        PutFootprints(forms, data[0]);
        forms.Put({cIKZResExemplar::kType, cTRNBrushDescriptions::kExemplarGroup, kBrushID},
                  signature + bytes);
        cSizedCity city(kCells, kCells);
        cJXAutoRefCount<cTRNTerrain> terrain(new cTRNTerrain);
        terrain->Init();
        // Uneven starting heights from 6 to 155: vertex 10, 10 gets 6 + 200 % 150 = 56.
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x)
                terrain->SetAltitude(terrain->GetVertIndex(x, z), 6.0f + float((x * 7 + z * 13) % 150));
        // The descriptions are held statically, so they are read after the records are in place
        // and released before the next pass reads its own.
        cTRNBrushDescriptions::ReadBrushDescriptions(forms.mManager);
        ApplyEverywhere(*terrain);
        cTRNBrushDescriptions::ReleaseBrushDescriptions();
        terrain->Shutdown();
    }
    return 0;
}
} // namespace fuzz_brush

QM_FUZZ_ENTRY(brush)
