// Arbitrary bytes as the terrain's tuning exemplar and as texture exemplars,
// each as it stands and after the binary and text signatures. Whatever they
// hold, the tuning's lists cover every zoom and city size, heights keep their
// order, and every texture read fits in 12 bits with a spread no wider than
// the widest its zoom reports.
#include "VQM000App/Terrain/cTRNTerrainTuning.h"
#include "VQM000App/Terrain/cTRNTextureInfos.h"
#include "VQMRes/tests/RecordForms.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_terraintuning
{
namespace
{
constexpr cHBPersistResourceKey kTuningKey(cIKZResExemplar::kType, 0x88CD66E9, 1);
// A texture, the last that fits in 12 bits, and one past them.
constexpr uint32 kTextures[] = {1, cTRNTextureInfos::kMaxTextureNumber,
                                cTRNTextureInfos::kMaxTextureNumber + 1};

// Asks a curve for its values across and past its inputs.
void Sample(const cVQMResponseCurve& curve)
{
    for (const float input : {-1.0f, 0.0f, 16.0f, 1e9f})
        (void)curve.GetOutputValue(input);
}

void ReadTuning(cRecordForms& forms)
{
    cTRNTerrainTuning tuning;
    TRNHeightTuning heights;
    if (!tuning.ReadTuningParameters(forms.mManager, heights))
        return;
    for (uint32 zoom = 0; zoom < cTRNTerrainTuning::kZoomLevels; ++zoom)
    {
        FuzzRequire(tuning.GetTextureRandomizationGridSize(zoom) >= 1);
        FuzzRequire(zoom < tuning.kNumFlowStepsPerWaterErosionBrushApplication.size());
    }
    FuzzRequire(heights.mMaxNormalTerrainHeight.size() >= cTRNTerrainTuning::kCitySizeTypes);
    // Not below: a value that is no number compares with nothing.
    FuzzRequire(!(heights.mSeaLevel < heights.mMinTerrainHeight));
    FuzzRequire(!(heights.mDefaultTerrainHeight < heights.mMinTerrainHeight));
    Sample(tuning.kEdgeReconcilliationSmoothingRadiusVsHeightDiff);
}

void ReadTextures(cRecordForms& forms)
{
    cTRNTextureInfos infos;
    infos.ReadTextureInfos(forms.mManager);
    FuzzRequire(infos.GetMaxTextureId() <= cTRNTextureInfos::kMaxTextureNumber + 1);
    FuzzRequire(infos.Find(cTRNTextureInfos::kMaxTextureNumber + 1) == nullptr);
    for (const uint32 texture : kTextures)
    {
        const tSurfaceCoverInfo* info = infos.Find(texture);
        if (!info)
            continue;
        for (uint32 zoom = 0; zoom < tSurfaceCoverInfo::kZoomLevels; ++zoom)
        {
            FuzzRequire(info->mSpreadRadius[zoom] <= infos.GetMaxSurfaceTextureSpread(zoom));
            FuzzRequire(info->mSpreadRadius[zoom] <= 65536);
            Sample(info->mFalloff[zoom]);
        }
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* signature : {"", "EQZB1###", "EQZT1###\r\n"})
    {
        cRecordForms forms;
        forms.Put(kTuningKey, signature + bytes);
        for (const uint32 texture : kTextures)
            forms.Put({cIKZResExemplar::kType, cTRNTextureInfos::kExemplarGroup, texture}, signature + bytes);
        ReadTuning(forms);
        ReadTextures(forms);
    }
    return 0;
}
} // namespace fuzz_terraintuning

QM_FUZZ_ENTRY(terraintuning)
