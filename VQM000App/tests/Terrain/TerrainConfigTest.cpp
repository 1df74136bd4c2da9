/*
 * Checks what the terrain's readers make of property holders, resource keys and ini text, above
 * all when values are partial, out of range or absent. The helpers pack values into a holder or
 * pass text through a temporary file, and the tests then compare the fields that the readers
 * filled. One reading of the tuning fills two objects, the cTRNTerrainTuning itself and the
 * TRNHeightTuning passed along with it. Some tests read into the same object twice or look at it
 * before the first reading, so the order of their steps matters.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/Terrain/cTRNTerrainIniSettings.h"
#include "VQM000App/Terrain/cTRNTerrainTuning.h"
#include "VQM000App/Terrain/cTRNTextureInfos.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
void AddFloat(cIKZPropertyHolder& holder, uint32 id, float value)
{
    const cJXVariant variant(value);
    holder.AddProperty(id, &variant, false);
}

// The length goes to the variant in bytes, not elements. Nothing ties type to T, so the caller has
// to name the tag that fits the element type. A braced list gives no T to deduce, which is why the
// uint32 caller spells it out.
template <class T> void AddArray(cIKZPropertyHolder& holder, uint32 id, std::vector<T> values, uint32 type)
{
    const cJXVariant variant(values.data(), uint32(values.size() * sizeof(T)), type);
    holder.AddProperty(id, &variant, false);
}

void AddFloats(cIKZPropertyHolder& holder, uint32 id, std::vector<float> values)
{
    AddArray(holder, id, values, tagJXVariant::kFloat32);
}

// Reads the text as the terrain's ini file.
cTRNTerrainIniSettings ReadIni(const char* text)
{
    std::string path = (std::filesystem::temp_directory_path() / "qm-terrain-ini-XXXXXX").string();
    // mkstemp overwrites the six X characters in place, so path holds the real name from here on.
    // It also opens the file, and that descriptor is closed at once because the text is written by
    // name.
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0);
    close(fd);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before it is read below.
    std::ofstream(path) << text;
    cTRNTerrainIniSettings settings;
    {
        // The inner block ends the life of the ini file object before the file under it is
        // removed.
        cJXIniFile file{cJXString(path.c_str())};
        settings.ReadTerrainIniFile(file);
    }
    std::remove(path.c_str());
    return settings;
}
} // namespace

TEST(TerrainTuning, HeightsAreRaisedToTheMinimumAndDerivedValuesFollow)
{
    cKZPropertyHolder holder;
    AddFloat(holder, 0x48CD7B27, 8.0f);  // minimum height
    AddFloat(holder, 0x48CD7B21, 2.0f);  // sea level
    AddFloat(holder, 0x48CD7B2A, -1.0f); // default height
    // 50000 below is 1000019 / 20 with the remainder of 19 dropped, so the odd value also shows
    // that the result is cut down to a whole number.
    const cJXVariant lifetime(uint32{1000019});
    holder.AddProperty(0x89861864, &lifetime, false);

    cTRNTerrainTuning tuning;
    TRNHeightTuning heights;
    EXPECT_EQ(tuning.kVolcanicAshUpdateInterval, 10000000u);
    tuning.ReadTuningParameters(&holder, heights);
    // Both 2 and -1 lie below the minimum of 8 and come out as 8. The maximum height is not in the
    // holder and stays at 200.
    EXPECT_EQ(heights.mSeaLevel, 8.0f);
    EXPECT_EQ(heights.mDefaultTerrainHeight, 8.0f);
    EXPECT_EQ(tuning.kMinShoreCliffCandidateHtSum, 90.0f);
    EXPECT_EQ(tuning.kVolcanicAshUpdateInterval, 50000u);
    EXPECT_EQ(heights.mMaxTerrainHeight, 200.0f);
}

TEST(TerrainTuning, HeightsThatAreNoNumbersKeepTheirDefaultsRaisedToTheMinimum)
{
    // Clamping alone would not do here: the larger of INFINITY and -8 is INFINITY, and comparisons
    // with NAN are false. The value has to be rejected before the minimum is applied.
    for (float bad : {NAN, INFINITY, -INFINITY})
    {
        cKZPropertyHolder holder;
        AddFloat(holder, 0x48CD7B27, -8.0f); // minimum height
        AddFloat(holder, 0x48CD7B21, bad);   // sea level
        AddFloat(holder, 0x48CD7B2A, bad);   // default height
        cTRNTerrainTuning tuning;
        TRNHeightTuning heights;
        // An untouched object supplies the defaults, so the expectations follow if the built-in
        // heights change.
        const TRNHeightTuning defaults;
        tuning.ReadTuningParameters(&holder, heights);
        EXPECT_EQ(heights.mSeaLevel, std::max(defaults.mSeaLevel, -8.0f)) << bad;
        EXPECT_EQ(heights.mDefaultTerrainHeight, std::max(defaults.mDefaultTerrainHeight, -8.0f)) << bad;
    }
}

TEST(TerrainTuning, TheShoreCliffThresholdIsSixTimesTheTunedValueAndOneDefault)
{
    cTRNTerrainTuning tuning;
    TRNHeightTuning heights;
    EXPECT_EQ(tuning.kMinShoreCliffCandidateHtSum, 90.0f) << "before the tuning is read";
    cKZPropertyHolder empty;
    tuning.ReadTuningParameters(&empty, heights);
    EXPECT_EQ(tuning.kMinShoreCliffCandidateHtSum, 90.0f) << "tuning without the value";
    cKZPropertyHolder holder;
    // The stored sum is six times the tuned value: 20 gives 120, and the default of 90 corresponds
    // to 15.
    AddFloat(holder, 0x48CD7B61, 20.0f);
    tuning.ReadTuningParameters(&holder, heights);
    EXPECT_EQ(tuning.kMinShoreCliffCandidateHtSum, 120.0f);
    // The holder is empty, so the stored 120 must stay. Multiplying the stored sum rather than the
    // value read would give 720.
    tuning.ReadTuningParameters(&empty, heights);
    EXPECT_EQ(tuning.kMinShoreCliffCandidateHtSum, 120.0f) << "a second reading does not multiply again";
}

TEST(TerrainTuning, PerZoomAndPerSizeListsArePaddedAndGridSizesAreNeverZero)
{
    cKZPropertyHolder holder;
    // Two of the five entries are given, and the second is a zero, which has to come out as 1.
    AddArray<uint32>(holder, 0x89A312C2, {4, 0}, tagJXVariant::kUint32);
    AddFloats(holder, 0x48CD7B20, {120.0f});
    cTRNTerrainTuning tuning;
    TRNHeightTuning heights;
    tuning.ReadTuningParameters(&holder, heights);

    EXPECT_EQ(tuning.sTextureRandomizationGridSize, (std::vector<uint32>{4, 1, 1, 1, 1}));
    // This list is not in the holder at all and still gets its five entries, each 1.
    EXPECT_EQ(tuning.kNumFlowStepsPerWaterErosionBrushApplication, (std::vector<uint32>{1, 1, 1, 1, 1}));
    EXPECT_EQ(heights.mMaxNormalTerrainHeight, (std::vector<float>{120.0f, 120.0f, 120.0f}));
    // Index 9 lies past the five entries; the getter answers 1 instead of reading beyond the list.
    EXPECT_EQ(tuning.GetTextureRandomizationGridSize(9), 1u);

    cKZPropertyHolder empty;
    TRNHeightTuning defaulted;
    tuning.ReadTuningParameters(&empty, defaulted);
    EXPECT_EQ(defaulted.mMaxNormalTerrainHeight, (std::vector<float>{200.0f, 200.0f, 200.0f}));
    EXPECT_EQ(cTRNTerrainTuning().GetTextureRandomizationGridSize(0), 1u);
}

TEST(TerrainTextureInfos, SpreadRadiusIsTheCeilingOfTheLastDistanceInCells)
{
    struct Case
    {
        float lastDistance;
        uint32 radius;
    };
    // With cells of 16 m, 40 / 16 = 2.5 rounds up to 3, 48 / 16 is exactly 3 and stays, and 48.5 /
    // 16 = 3.03 becomes 4.
    for (const Case& c : {Case{40.0f, 3}, Case{48.0f, 3}, Case{48.5f, 4}})
    {
        cKZPropertyHolder holder;
        AddFloat(holder, 0x09C2AEF0, 0.5f);
        // The offset of 2 from the base id selects zoom level 2. The floats are pairs of distance
        // and strength, so the curve falls from 1 at distance 0 to 0 at the last distance and
        // passes 0.5 halfway.
        AddFloats(holder, 0x09C2AEF3 + 2, {0.0f, 1.0f, c.lastDistance, 0.0f});
        cTRNTextureInfos infos;
        infos.ReadTextureInfo(7, &holder);
        const tSurfaceCoverInfo* info = infos.Find(7);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->mStrength, 0.5f);
        EXPECT_EQ(info->mSpreadRadius[2], c.radius);
        EXPECT_EQ(info->mReach[2], c.lastDistance);
        EXPECT_EQ(info->mSpreadRadius[1], 0u);
        EXPECT_EQ(infos.GetMaxSurfaceTextureSpread(2), c.radius);
        EXPECT_FLOAT_EQ(info->mFalloff[2].GetOutputValue(c.lastDistance / 2), 0.5f);
    }
}

TEST(TerrainTextureInfos, ZoomLevelsAfterTheLastCurveTakeThatCurve)
{
    cKZPropertyHolder holder;
    // A single curve, at zoom level 1: levels 2 to 4 have to repeat it, while level 0 comes before
    // it and stays without one.
    AddFloats(holder, 0x09C2AEF3 + 1, {0.0f, 1.0f, 40.0f, 0.0f});
    cTRNTextureInfos infos;
    infos.ReadTextureInfo(7, &holder);
    const tSurfaceCoverInfo* info = infos.Find(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->mSpreadRadius[0], 0u) << "before the first curve nothing is padded";
    for (uint32 zoom = 1; zoom < 5; ++zoom)
    {
        EXPECT_EQ(info->mSpreadRadius[zoom], 3u);
        EXPECT_EQ(info->mReach[zoom], 40.0f);
        EXPECT_FLOAT_EQ(info->mFalloff[zoom].GetOutputValue(20.0f), 0.5f);
        EXPECT_EQ(infos.GetMaxSurfaceTextureSpread(zoom), 3u);
    }
}

TEST(TerrainTextureInfos, MaxTextureIdIsOneMoreThanTheHighestInstance)
{
    cRecordingResourceManager resources;
    resources.AddRef();
    std::vector<std::unique_ptr<cFakeExemplar>> exemplars;
    std::vector<cHBPersistResourceKey> keys;
    for (uint32 instance : {3u, 250u, 17u, 0x1000u})
    {
        keys.push_back({0x6534284A, 0x89C2A517, instance});
        if (instance != 17) // 17 cannot be fetched and still gets a record
        {
            // The map below is handed the bare pointer, so this vector has to keep the exemplars
            // alive while they are read.
            exemplars.push_back(std::make_unique<cFakeExemplar>(keys.back()));
            resources.mObjects[keys.back()] = exemplars.back().get();
        }
    }
    cTRNTextureInfos infos;
    EXPECT_EQ(infos.GetMaxTextureId(), 0u);
    infos.ReadTextureInfos(&resources, keys);
    // 0x1000 needs 13 bits and is left out, as the failed lookup below confirms. The highest id
    // kept is 250, which makes the result 251.
    EXPECT_EQ(infos.GetMaxTextureId(), 251u);
    ASSERT_NE(infos.Find(17), nullptr);
    EXPECT_EQ(infos.Find(17)->mStrength, 0.0f);
    EXPECT_EQ(infos.Find(0x1000), nullptr);

    cTRNTextureInfos none;
    // An empty list of keys still counts as a reading and gives 1, whereas an object that has read
    // nothing gives 0.
    none.ReadTextureInfos(&resources, {});
    EXPECT_EQ(none.GetMaxTextureId(), 1u);
}

TEST(TerrainIniSettings, TableRowsAndSpecialTexturesFillTheUsedTextureList)
{
    // Row keys and values may be decimal or hexadecimal, so 0x1F is row 31, the last one. Row 32
    // is out of range, and its 99 must not turn up in the list of used textures.
    const cTRNTerrainIniSettings settings = ReadIni("[TropicalTextureMapTable]\n"
                                                    "0 = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0x40\n"
                                                    "0x1F = 30, 31\n"
                                                    "32 = 99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99\n"
                                                    "5 = 7,5000,8\n"
                                                    "[TropicalMiscTextures]\n"
                                                    "HighCliff = 300\n"
                                                    "LowCliff = 0x12000\n"
                                                    "Beach = 18\n");
    EXPECT_EQ(settings.GetSurfaceCover(0, 15), 0x40u);
    EXPECT_EQ(settings.GetSurfaceCover(31, 0), 30u);
    EXPECT_EQ(settings.GetSurfaceCover(31, 15), 31u); // padded with the last number
    EXPECT_EQ(settings.GetSurfaceCover(5, 1), 0u);    // past 12 bits: ignored
    EXPECT_EQ(settings.GetSurfaceCover(5, 15), 8u);
    EXPECT_EQ(settings.sHighCliffTexResIds, 300u);
    EXPECT_EQ(settings.sLowCliffTexResIds, 0u);
    EXPECT_EQ(settings.sBeachTexResIds, 18u);

    // Neither 0 nor a rejected number is listed. 16, 17, 19, 20, 21 and 224 are there without
    // being named as special textures in the text; the next test finds the same six when no
    // textures are given.
    const std::set<uint32> expected{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,   12,  13,
                                    14, 15, 16, 17, 18, 19, 20, 21, 30, 31, 0x40, 224, 300};
    EXPECT_EQ(settings.GetTexturesUsedInTerrainType(), expected);
}

TEST(TerrainIniSettings, SlopeThresholdsFollowTheTalusAngleOnceTheFileIsRead)
{
    const cTRNTerrainIniSettings builtIn;
    EXPECT_EQ(builtIn.kCrossHtDiffThreshold, 16.0f);
    EXPECT_EQ(builtIn.kDiagonalHtDiffThreshold, 22.624f);
    EXPECT_TRUE(builtIn.GetTexturesUsedInTerrainType().empty());

    const cTRNTerrainIniSettings defaulted = ReadIni("[Hydrology]\nRainFallFactor = 0.5\n");
    // The diagonal threshold is the straight one times the square root of 2, as 16.147942 *
    // 1.414214 = 22.8366. Both differ from the built-in pair although the file names no angle, so
    // reading alone recomputes them.
    EXPECT_FLOAT_EQ(defaulted.kCrossHtDiffThreshold, 16.147942f);
    EXPECT_FLOAT_EQ(defaulted.kDiagonalHtDiffThreshold, 22.836637f);
    EXPECT_EQ(defaulted.kRainFallFactor, 0.5f);
    EXPECT_EQ(defaulted.GetTexturesUsedInTerrainType(), (std::set<uint32>{16, 17, 19, 20, 21, 224}));

    const cTRNTerrainIniSettings tuned =
        ReadIni("[WindErosion]\nTalusAngle = 45\nNumIterationsPerUserClick = 0xA\n"
                "[Hydrology]\nHydrErosionRateRampEnd = 45\n");
    // An angle becomes a height difference across one cell: 16 * tan(45°) = 16. The tangent is
    // computed in floating point, hence the tolerance.
    EXPECT_NEAR(tuned.kCrossHtDiffThreshold, 16.0f, 1e-4f);
    EXPECT_NEAR(tuned.kHydrErosionRateRampEnd, 16.0f, 1e-4f);
    // The start of the ramp is not in the text and keeps its built-in height; only the end was
    // given as an angle.
    EXPECT_EQ(tuned.kHydrErosionRateRampBegin, 5.128f);
    EXPECT_EQ(tuned.kNumWindErosionIterationsPerUserClick, 10u);
}
