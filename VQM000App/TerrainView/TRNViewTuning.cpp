/*
 * Replaces the view's built-in drawing values with those of a terrain tuning exemplar. The
 * resource overload locates the exemplar and passes its properties to the holder overload, which
 * reads them one by one. Lists are checked for length before use, and the edge layers' thicknesses
 * are turned into tilings.
 */
#include "VQM000App/TerrainView/TRNViewTuning.h"

#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32 kTerrainTuningGroup = 0x88CD66E9;
// Stored as hundredths of the repeats per metre.
constexpr float kTextureTilingScale = 100.0f;

// A list with fewer values than wanted leaves the previous ones.
bool ReadFloats(const cIKZPropertyHolder* holder, uint32 id, size_t count, std::vector<float>& out)
{
    // The list may have been filled even when this returns false, so callers use it only on true.
    return cKZPropertyHelp::GetPropertyValue(holder, id, out) && out.size() >= count;
}
} // namespace

bool TRNViewTuning::Read(cIHBPersistResourceManager* resources)
{
    // The lambda's argument type selects the overload that takes a property holder.
    return ReadExemplar(resources, [this](const cIKZPropertyHolder* holder) { Read(holder); });
}

bool TRNViewTuning::ReadExemplar(cIHBPersistResourceManager* resources,
                                 const std::function<void(const cIKZPropertyHolder*)>& read, uint32 instance)
{
    return VQMReadTuningExemplar(resources, kTerrainTuningGroup, instance, read);
}

void TRNViewTuning::Read(const cIKZPropertyHolder* holder)
{
    // Without properties the current values stand.
    if (!holder)
        return;
    cKZPropertyHelp::GetPropertyValue(holder, 0x89A312C0, mTextureTiling);
    mTextureTiling /= kTextureTilingScale;
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C0, mWaterOpaqueDepth);
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C1, mWaterAlphaAtZeroDepth);
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C2, mWaterGradientRowsPerMetre);
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C3, mbDrawWater);
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C4, mbDrawGround);
    std::vector<float> values;
    // Values past the third are ignored; the count check keeps the copy within the list.
    if (ReadFloats(holder, 0x29AB15C5, 3, values))
        std::copy_n(values.begin(), 3, mNightMultipliers);
    // A layer without thickness would repeat its texture infinitely often.
    if (ReadFloats(holder, 0x29AB15C6, 2, values) && values[0] > 0.0f && values[1] > 0.0f &&
        std::isfinite(1.0f / values[0]) && std::isfinite(1.0f / values[1]))
    {
        // Thickness in metres becomes repeats per metre: 64 gives 1/64. Both values must pass or
        // neither is used, since a tiny positive thickness can still overflow when inverted. The
        // third layer's tiling is left alone.
        mEdgeTilings[0] = 1.0f / values[0];
        mEdgeTilings[1] = 1.0f / values[1];
    }
    cKZPropertyHelp::GetPropertyValue(holder, 0x29AB15C7, mEdgeBrightness);
}
