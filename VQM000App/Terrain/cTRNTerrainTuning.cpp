/*
 * Lays the values of the tuning exemplar over the built-in defaults. The first
 * ReadTuningParameters fetches the exemplar and hands its properties to the second, which reads
 * them group by group and completes the lists last, since one of them is padded with a height read
 * earlier. Heights go into the caller's TRNHeightTuning, everything else into members. The two
 * getters answer for any zoom, even before anything was read.
 */
#include "VQM000App/Terrain/cTRNTerrainTuning.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>

namespace
{
// A shore-cliff candidate sums the heights of this many vertices; the tuned
// threshold is per vertex.
constexpr float kShoreCliffCandidateVertices = 6.0f;

// A height that is no number would pass every bound after it: the one
// already there stays.
void ReadFiniteHeight(const cIKZPropertyHolder* holder, uint32 id, float& height, const char* name)
{
    // Starts from the current height, so when nothing is read into it the same value is written
    // back.
    float read = height;
    cKZPropertyHelp::GetPropertyValue(holder, id, read);
    if (std::isfinite(read))
        height = read;
    else
        VQMAppLogNote("Terrain tuning: height that is no finite number ignored", cJXString(name));
}

constexpr cHBPersistResourceKey kTuningKey{cIKZResExemplar::kType, 0x88CD66E9, 1};

// Pads a list to count entries with its last value, or with the fallback
// when it is empty, replacing zeros by the fallback where zero is unusable.
template <class T>
void CompleteList(std::vector<T>& list, size_t count, T fallback, bool zeroIsUnusable, const char* name)
{
    // Both conditions are taken before the list changes, since the notes and the repairs below
    // depend on its original content. An empty list is filled without a note.
    const bool incomplete = list.size() < count;
    const bool hasZero = zeroIsUnusable && std::count(list.begin(), list.end(), T{}) > 0;
    if (incomplete && !list.empty())
        VQMAppLogNote("Terrain tuning: short list padded with its last value", cJXString(name));
    if (hasZero)
        VQMAppLogNote("Terrain tuning: zero entries replaced", cJXString(name));
    // Zeros go before the padding, or a zero at the end would be copied into the new entries: 8,
    // 4, 0 with a count of 5 and a fallback of 1 becomes 8, 4, 1, 1, 1.
    if (hasZero)
        std::replace(list.begin(), list.end(), T{}, fallback);
    // A list longer than count keeps its extra entries.
    list.resize(std::max(list.size(), count), list.empty() ? fallback : list.back());
}
} // namespace

bool cTRNTerrainTuning::ReadTuningParameters(cIHBPersistResourceManager* resources, TRNHeightTuning& heights)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(resources, kTuningKey);
    if (!exemplar)
        return false;
    // The exemplar reference is held until the return, so the holder it gives out can be used
    // throughout the reading.
    ReadTuningParameters(exemplar->AsIKZPropertyHolder(), heights);
    return true;
}

void cTRNTerrainTuning::ReadTuningParameters(const cIKZPropertyHolder* holder, TRNHeightTuning& heights)
{
    if (!holder)
        return;
    cKZPropertyHelp::GetPropertyValue(holder, 0x89A312C2, sTextureRandomizationGridSize);
    ReadHeights(holder, heights);
    ReadLandscape(holder);
    ReadSurfaceAndShores(holder);
    ReadSeaAndBrushes(holder);
    ReadEdgeReconciliation(holder);
    // Has to follow ReadHeights, because an empty list of normal maximum heights is filled with
    // mMaxTerrainHeight, which must have its final value by then.
    CompleteLists(heights);
}

void cTRNTerrainTuning::ReadHeights(const cIKZPropertyHolder* holder, TRNHeightTuning& heights)
{
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B20, heights.mMaxNormalTerrainHeight);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B26, heights.mMaxTerrainHeight);
    // Read before the sea level and the default height, which are both raised to it: with a
    // minimum of 100, a sea level of 80 becomes 100. No upper bound is applied to them here.
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B27, heights.mMinTerrainHeight);
    ReadFiniteHeight(holder, 0x48CD7B21, heights.mSeaLevel, "sea level");
    heights.mSeaLevel = std::max(heights.mSeaLevel, heights.mMinTerrainHeight);
    ReadFiniteHeight(holder, 0x48CD7B2A, heights.mDefaultTerrainHeight, "default terrain height");
    heights.mDefaultTerrainHeight = std::max(heights.mDefaultTerrainHeight, heights.mMinTerrainHeight);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B70, heights.mMinSeaLevel);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B71, heights.mMaxSeaLevel);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B72, heights.mSeaRaiseLowerAmount);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B73, heights.mTerrainRaiseLowerAmount);
}

void cTRNTerrainTuning::ReadLandscape(const cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B28, kImageImportScaleFactor);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B30, kTemperatureRangeFactor);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B31, kWaterProximityRangeFactor);
}

void cTRNTerrainTuning::ReadSurfaceAndShores(const cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B50, kMinCellsInUsefulFlatArea);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B51, kMaxHtChangeToFlattenFactor);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B52, kMaxTerraceAltitudeFactor);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B53, kMinTerraceAltitudeFactor);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B54, kAutoFlatAreaEdgeSmootheningRadius);
    cKZPropertyHelp::GetPropertyValue(holder, 0x69AC5640, kMinWaterDepthForDeepSeaBedTexture);
    cKZPropertyHelp::GetPropertyValue(holder, 0x69AC5641, kMaxWaterDepthForDeepSeaBedTexture);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B60, kMinShoreCliffSize);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B64, kMaxShoreCliffSize);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B65, kMaxNormalYForCliff);
    // The property holds a height per vertex while the member holds the sum of six. A value of 20
    // is stored as 120; without the property the default goes from 90 to 15 and back to 90. The
    // factor must match the number of vertices IsCliffCandidate adds up.
    float perVertex = kMinShoreCliffCandidateHtSum / kShoreCliffCandidateVertices;
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B61, perVertex);
    kMinShoreCliffCandidateHtSum = perVertex * kShoreCliffCandidateVertices;
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B62, kMinShoreCliffHt);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7B63, kMaxShoreCliffHt);
}

void cTRNTerrainTuning::ReadSeaAndBrushes(const cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::GetPropertyValue(holder, 0xA9C283D0, kMaxBeachWidth);
    cKZPropertyHelp::GetPropertyValue(holder, 0xA9C283D1, kMaxBeachAltitude);
    cKZPropertyHelp::GetPropertyValue(holder, 0x89861864, kVolcanicAshLifeTime);
    // Derived on each reading, even when the life time itself was not in the exemplar, so the
    // interval's own initial value lasts only until then. The default life time of 10000000 gives
    // 500000; the division drops the remainder, and a life time below 20 gives 0.
    kVolcanicAshUpdateInterval = kVolcanicAshLifeTime / 20;
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7BF1, kNumFlowStepsPerWaterErosionBrushApplication);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7BF3, kNumSmoothingIterationsAfterWaterErosion);
}

void cTRNTerrainTuning::ReadEdgeReconciliation(const cIKZPropertyHolder* holder)
{
    // Without the property the curve keeps the data it has; the check also keeps GetProperty from
    // being asked for something the holder lacks.
    if (holder->HasProperty(0x48CD7C00))
        kEdgeReconcilliationSmoothingRadiusVsHeightDiff.SetResponseCurveData(holder->GetProperty(0x48CD7C00));
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7C01, kEdgeReconcilliationSmoothingIterations);
    cKZPropertyHelp::GetPropertyValue(holder, 0x48CD7C02, kEdgeReconcilliationHtDifferenceThreshold);
}

void cTRNTerrainTuning::CompleteLists(TRNHeightTuning& heights)
{
    // Zeros are replaced only in this list, as its values are used as divisors.
    CompleteList<uint32>(sTextureRandomizationGridSize, kZoomLevels, 1, true,
                         "texture randomization grid size");
    // A zero is a valid entry here and stays, meaning no flow steps at that zoom level.
    CompleteList<uint32>(kNumFlowStepsPerWaterErosionBrushApplication, kZoomLevels, 1, false,
                         "flow steps per water erosion brush application");
    // One entry per city size type. A single 900 becomes three times 900, while an empty list
    // takes the overall maximum height three times.
    CompleteList<float>(heights.mMaxNormalTerrainHeight, kCitySizeTypes, heights.mMaxTerrainHeight, false,
                        "maximum normal terrain height");
}

uint32 cTRNTerrainTuning::GetTextureRandomizationGridSize(uint32 zoom) const
{
    // The list is a public member and empty until something is read, so the lower bound of 1 is
    // enforced again here and does not rest on CompleteLists alone.
    return zoom < sTextureRandomizationGridSize.size()
               ? std::max<uint32>(sTextureRandomizationGridSize[zoom], 1)
               : 1;
}

uint32 cTRNTerrainTuning::GetNumFlowStepsPerWaterErosionBrushApplication(uint32 zoom) const
{
    // Unlike the grid size, a stored 0 is returned as it is; the 1 is only for a zoom the list
    // does not cover.
    return zoom < kNumFlowStepsPerWaterErosionBrushApplication.size()
               ? kNumFlowStepsPerWaterErosionBrushApplication[zoom]
               : 1;
}
