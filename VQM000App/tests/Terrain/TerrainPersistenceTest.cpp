/*
 * Saves a sloped test terrain to package files in a temporary city, reads the raw records back
 * byte by byte, and loads them into new terrains to compare. SetUp shapes one known ground in
 * mTerrain. SaveTerrain writes it, LoadChanged swaps a single record for broken or older bytes,
 * and LoadTerrain reports what a fresh terrain makes of the file. The other tests open segments
 * themselves to reach obliteration, neighbour edges, failed saves and the serial record. Expected
 * heights come from the formula in SetUp, so changing that slope changes numbers throughout.
 */
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQM000App/tests/Terrain/TerrainRecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace TerrainRecordBytes;

// The grid's records share the class ID as their group and are told apart by type and instance.
constexpr uint32 kGroup = cTRNTerrain::kCLSID;
constexpr Key kMiscKey{cTRNTerrain::kMiscType, kGroup, cTRNTerrain::kMiscInstance};
constexpr Key kAltitudesKey{cTRNTerrain::kAltitudesType, kGroup, cTRNTerrain::kAltitudesInstance};
constexpr Key kFlagsKey{cTRNTerrain::kVertexPropertiesType, kGroup, cTRNTerrain::kVertexPropertiesInstance};
constexpr Key kLakesKey{cTRNTerrain::kLakesType, kGroup, cTRNTerrain::kLakesInstance};
// Write and Read work on a stream the test opens itself, so the test picks this key.
constexpr Key kSerialKey{0x7E5A0004, 0, 0};

class TerrainPersistence : public TerrainFixture
{
protected:
    // The slope weighs x and z differently, so swapped axes show: vertex (7, 8) is 29 high but (8,
    // 7) is 28. Heights run from 6 at (0, 0) to 198 at (64, 64), whole numbers that a float holds
    // exactly, so the tests can compare with EXPECT_EQ. The hidden triangle, the flip and the lock
    // leave marks in the flags record for a load to bring back.
    void SetUp() override
    {
        TerrainFixture::SetUp();
        ASSERT_TRUE(mTerrain->Init());
        mTerrain->SetSeaLevel(10.0f);
        Shape(*mTerrain, [](int x, int z) { return float(6 + x + 2 * z); });
        mTerrain->HideOddTriangle(3, 4, true);
        mTerrain->FlipExternalTriangulation(5, 6, true);
        VQMRect<int> locked{7, 7, 8, 8};
        mTerrain->LockAltitude(locked, true);
    }

    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void SaveTerrain(const std::string& name = "city.sc")
    {
        Segment segment = Open(name, false, true);
        ASSERT_TRUE(mOpened);
        EXPECT_TRUE(mTerrain->Save(segment->AsIHBPersistDBSegment()));
        segment->Close();
    }

    cJXAutoRefCount<cTRNTerrain> LoadTerrain(const std::string& name = "city.sc")
    {
        Segment segment = Open(name, true, false);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns one.
        EXPECT_TRUE(mOpened);
        cJXAutoRefCount<cTRNTerrain> loaded = LoadInto(segment->AsIHBPersistDBSegment());
        segment->Close();
        return loaded;
    }

    // Saves, changes one record and loads the result.
    cJXAutoRefCount<cTRNTerrain> LoadChanged(const Key& key, const std::string& bytes)
    {
        // Each call starts from a new save of mTerrain, so that a record changed for one case is
        // written again before the next.
        SaveTerrain();
        EXPECT_TRUE(Patch("city.sc", key, [&](std::string& record) { record = bytes; }));
        return LoadTerrain();
    }

    // Builds a 26-byte misc record: 2 bytes of version, three 4-byte words from byte 2, and three
    // floats from byte 14. The last float, 300, differs from the 0 that Save writes there.
    static std::string Misc(uint16 version, uint32 vertsX, uint32 vertsZ, int32 type)
    {
        return Version(version) + Words({vertsX, vertsZ, uint32(type)}) + Floats({6.0f, 198.0f, 300.0f});
    }
};

TEST_F(TerrainPersistence, ASavedTerrainLoadsBackEqual)
{
    SaveTerrain();
    const auto records = Records("city.sc");
    // The first 14 bytes are the version and the three words; the floats are compared apart
    // because the last one differs from the helper's.
    EXPECT_EQ(records.at(kMiscKey), Misc(2, 65, 65, 0).substr(0, 14) + Floats({6.0f, 198.0f, 0.0f}))
        << "the range the ground has";
    // 65 by 65 vertices make 4225 entries, 4 bytes each for altitudes and 2 for flags, after the
    // 2-byte version.
    EXPECT_EQ(records.at(kAltitudesKey).size(), 2u + 4225 * 4);
    EXPECT_EQ(records.at(kFlagsKey).size(), 2u + 4225 * 2);
    for (uint32 edge = 0; edge < 4; ++edge)
        EXPECT_EQ(records.at(EdgeKey(edge)).substr(0, 6), Version(1) + Words({65})) << edge;
    std::vector<float> column;
    for (int z = 0; z <= 64; ++z)
        column.push_back(float(6 + 64 + 2 * z));
    EXPECT_EQ(FloatsOf(records.at(EdgeKey(2)).substr(6)), column) << "edge 2 runs up the column x = 64";
    // Edge 3 is the row z = 64, with x rising: 6 + 0 + 128, then 6 + 1 + 128.
    EXPECT_EQ(FloatsOf(records.at(EdgeKey(3)).substr(6, 8)), (std::vector<float>{6 + 128, 7 + 128}));

    cJXAutoRefCount<cTRNTerrain> loaded = LoadTerrain();
    EXPECT_TRUE(loaded->IsTerrainPresent());
    for (int index = 0; index < 4225; ++index)
        ASSERT_EQ(loaded->GetAltitude(index), mTerrain->GetAltitude(index)) << index;
    EXPECT_TRUE(loaded->IsOddTriangleHidden(3, 4));
    EXPECT_TRUE(loaded->IsTriangulationFlipped(5, 6));
    loaded->SetAltitudeAtVertex(7, 8, 90.0f);
    // 29 is the slope's own height at (7, 8), so the 90 was refused and the lock came through the
    // file.
    EXPECT_EQ(loaded->GetAltitudeAtVertex(7, 8), 29.0f) << "still locked";
    EXPECT_EQ(loaded->GetWaterDepthAtVertex(0, 0), 5.0f - 6.0f) << "the water follows the loaded ground";
}

TEST_F(TerrainPersistence, RecordVersionsDecideWhatLoads)
{
    // The field present tells whether the saved ground loads; type is the terrain type expected
    // afterwards. Version 1 of the misc record loads, but its type word is ignored, so type 1
    // gives 0 there and 1 under version 2. Two values of 3e38 are each finite though their sum
    // overflows a float, and the record must still load. Twelve bytes of misc end in the middle of
    // the type word.
    struct Case
    {
        const char* name;
        Key key;
        std::string bytes;
        bool present;
        int type;
    };
    // Zeroes for all 4225 altitudes. Dropping 4 bytes and adding one float keeps the full length,
    // so the NaN in the first vertex and the infinity in the last are refused for their value and
    // not for the size.
    std::string altitudes(4225 * 4, '\0');
    const Case cases[] = {
        {"misc version 1, type 1", kMiscKey, Misc(1, 65, 65, 1), true, 0},
        {"misc version 1, type 0", kMiscKey, Misc(1, 65, 65, 0), true, 0},
        {"misc version 2, type 1", kMiscKey, Misc(2, 65, 65, 1), true, 1},
        {"misc of another city size", kMiscKey, Misc(2, 129, 129, 0), false, 0},
        {"misc of huge counts", kMiscKey, Misc(2, 0xFFFFFFFF, 0xFFFFFFFF, 0), false, 0},
        {"misc heights not finite", kMiscKey,
         Version(2) + Words({65, 65, 0}) + Floats({6.0f, INFINITY, 9.0f}), false, 0},
        {"misc heights finite but of an infinite sum", kMiscKey,
         Version(2) + Words({65, 65, 0}) + Floats({3e38f, 3e38f, 9.0f}), true, 0},
        {"short misc", kMiscKey, Misc(2, 65, 65, 0).substr(0, 12), false, 0},
        {"altitudes version 1", kAltitudesKey, Version(1) + altitudes, false, 0},
        {"altitudes version 3", kAltitudesKey, Version(3) + altitudes, false, 0},
        {"short altitudes", kAltitudesKey, Version(2) + altitudes.substr(4), false, 0},
        {"no altitudes", kAltitudesKey, "", false, 0},
        {"an altitude not a number", kAltitudesKey, Version(2) + Floats({NAN}) + altitudes.substr(4), false,
         0},
        {"an infinite altitude", kAltitudesKey, Version(2) + altitudes.substr(4) + Floats({-INFINITY}), false,
         0},
        {"flags version 2", kFlagsKey, Version(2) + std::string(4225 * 2, '\0'), false, 0},
        {"short flags", kFlagsKey, Version(1) + std::string(4224 * 2, '\0'), false, 0},
    };
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cTRNTerrain> loaded = LoadChanged(c.key, c.bytes);
        // An incomplete load leaves Init to create new, flat ground.
        EXPECT_TRUE(loaded->IsTerrainPresent()) << c.name;
        // 198 is the saved slope at the far corner, 50 the flat ground that replaces a failed
        // load.
        EXPECT_EQ(loaded->GetAltitudeAtVertex(64, 64), c.present ? 198.0f : 50.0f) << c.name;
        EXPECT_EQ(loaded->TerrainType(), c.type) << c.name;
        EXPECT_EQ(loaded->CellCountX(), 64u) << c.name;
        if (!c.present)
        {
            EXPECT_FALSE(loaded->IsOddTriangleHidden(3, 4))
                << c.name << ": nothing of the file stayed behind";
        }
    }

    // A live terrain keeps its ground when a load fails part-way.
    Segment segment = Open("city.sc", true, false);
    // The file still holds the last case: sound misc and altitudes, but flags for 4224 vertices
    // instead of 4225. A load that stored altitudes before checking the flags would turn the 40 at
    // (64, 64) into 198.
    mWater.mpTerrain = mTerrain;
    Shape(*mTerrain, [](int, int) { return 40.0f; });
    mTerrain->Load(segment->AsIHBPersistDBSegment());
    segment->Close();
    EXPECT_FALSE(mTerrain->IsTerrainPresent());
    EXPECT_EQ(mTerrain->GetAltitudeAtVertex(64, 64), 40.0f);
    EXPECT_TRUE(mTerrain->IsOddTriangleHidden(3, 4));
}

TEST_F(TerrainPersistence, ObliterationKeepsOnlyCliffAndShoreFlags)
{
    // Every flag set, as a city full of cliffs, shores, marks and locks.
    cJXAutoRefCount<cTRNTerrain> full = LoadChanged(kFlagsKey, Version(1) + std::string(4225 * 2, '\xFF'));
    ASSERT_TRUE(full->IsTerrainPresent());
    Segment segment = Open("obliterated.sc", false, true);
    EXPECT_TRUE(full->SaveObliterated(segment->AsIHBPersistDBSegment()));
    segment->Close();
    std::string kept = Version(1);
    // Of the 16 bits set per vertex, two remain, both in the first byte. The explicit length 2 is
    // needed, since the string would otherwise end before its zero byte.
    for (int i = 0; i < 4225; ++i)
        kept += std::string("\x18\x00", 2);
    EXPECT_EQ(Records("obliterated.sc").at(kFlagsKey), kept);
    EXPECT_EQ(full->GetTerrainCellFlags(3, 3), 0u) << "the live terrain lost the rest";
    // Every vertex was locked by the all-ones flags, so this change takes hold only because
    // SaveObliterated also cleared the locks in the live terrain.
    full->SetAltitudeAtVertex(3, 3, 50.0f);
    EXPECT_EQ(full->GetAltitudeAtVertex(3, 3), 50.0f) << "and its locks";

    cJXAutoRefCount<cTRNTerrain> reborn(new cTRNTerrain);
    Segment back = Open("obliterated.sc", true, false);
    reborn->LoadObliterated(back->AsIHBPersistDBSegment());
    back->Close();
    EXPECT_TRUE(reborn->IsTerrainPresent());
}

TEST_F(TerrainPersistence, NeighbourEdgesMustFitTheirRecord)
{
    SaveTerrain();
    Segment segment = Open("city.sc", true, true);
    cIHBPersistDBSegment* package = segment->AsIHBPersistDBSegment();
    std::vector<float> edge;
    ASSERT_TRUE(mTerrain->LoadEdgeAltitudes(1, package, edge));
    EXPECT_EQ(edge.size(), 65u);
    // Edge 1 is the row z = 0, whose last vertex (64, 0) is 6 + 64 = 70 high.
    EXPECT_EQ(edge[64], 70.0f);

    // A refused record must leave the caller's vector as it was: 65 entries stay, whereas a
    // successful read replaces them with 257. The limit is 257 altitudes, more than this city's
    // own 65. The 258 case carries all its floats, so only the limit can refuse it.
    const std::vector<float> kept = edge;
    const std::string longest = Floats(std::vector<float>(257, 1.0f));
    struct Case
    {
        const char* name;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"257 altitudes", Version(1) + Words({257}) + longest, true},
        {"258 altitudes", Version(1) + Words({258}) + longest + Floats({1.0f}), false},
        {"more than the record holds", Version(1) + Words({65}) + Floats(std::vector<float>(64, 1.0f)),
         false},
        {"a huge length", Version(1) + Words({0xFFFFFFFF}) + longest, false},
        {"version 2", Version(2) + Words({1}) + Floats({1.0f}), false},
        {"no length", Version(1), false},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Put(*segment, EdgeKey(0), c.bytes));
        edge = kept;
        EXPECT_EQ(mTerrain->LoadEdgeAltitudes(0, package, edge), c.read) << c.name;
        EXPECT_EQ(edge.size(), c.read ? 257u : 65u) << c.name;
    }
    // Edges are numbered 0 to 3, so 4 is refused, as is a null segment.
    EXPECT_FALSE(mTerrain->LoadEdgeAltitudes(4, package, edge));
    EXPECT_FALSE(mTerrain->LoadEdgeAltitudes(0, nullptr, edge));
    segment->Close();
}

TEST_F(TerrainPersistence, SavingReportsARecordThatFailed)
{
    EXPECT_FALSE(mTerrain->Save(nullptr));
    EXPECT_FALSE(mTerrain->SaveMiscTerrainData(nullptr));
    // A plain package is not a game save: no record opens.
    auto package = PackageFolder::Open("plain.dat", true);
    ASSERT_TRUE(mOpened);
    EXPECT_FALSE(mTerrain->Save(package));
    package->Close();
}

TEST_F(TerrainPersistence, LakesAboveTheSeaSurviveSaveAndLoad)
{
    mWater.SetDepth(mTerrain->GetVertIndex(20, 20), 3.5f);
    mWater.SetDepth(mTerrain->GetVertIndex(21, 20), 0.25f);
    SaveTerrain();
    // After the version come two words, the grid's vertex count and the number of lake entries,
    // then 8 bytes per entry: a vertex index and a depth.
    EXPECT_EQ(Records("city.sc").at(kLakesKey).size(), 2u + 8 + 2 * 8);

    cJXAutoRefCount<cTRNTerrain> loaded = LoadTerrain();
    EXPECT_EQ(loaded->GetWaterDepthAtVertex(20, 20), 3.5f);
    EXPECT_EQ(loaded->GetWaterDepthAtVertex(21, 20), 0.25f);
    EXPECT_EQ(loaded->GetWaterDepthAtVertex(22, 20), 5.0f - 68.0f) << "the rest comes from the reset";

    // Records of another grid, or broken ones, are left out; so is a file
    // without lakes.
    const std::string lake = Words({20 + 20 * 65}) + Floats({3.5f});
    for (const std::string& bytes :
         {Version(1) + Words({4226, 1}) + lake, Version(1) + Words({4225, 2}) + lake,
          Version(1) + Words({4225, 1, 4225}) + Floats({3.5f}),
          Version(1) + Words({4225, 1}) + lake.substr(0, 4) + Floats({-1.0f}),
          Version(2) + Words({4225, 1}) + lake, std::string()})
    {
        cJXAutoRefCount<cTRNTerrain> without = LoadChanged(kLakesKey, bytes);
        EXPECT_TRUE(without->IsTerrainPresent());
        EXPECT_EQ(without->GetWaterDepthAtVertex(20, 20), 5.0f - 66.0f) << bytes.size();
    }
}

TEST_F(TerrainPersistence, TheSerialRecordCarriesTheGridAlong)
{
    Segment segment = Open("city.sc", true, true);
    OStream out;
    // Nothing calls Save in this test, so the ground that Read finds below was put there by Write.
    ASSERT_TRUE(segment->OpenOStream(kSerialKey, Slot(out), true));
    EXPECT_TRUE(mTerrain->Write(*out));
    segment->CloseOStream(out);
    EXPECT_EQ(Get(*segment, kSerialKey).substr(0, 2), Version(2));

    cJXAutoRefCount<cTRNTerrain> loaded(new cTRNTerrain);
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kSerialKey, Slot(in)));
    EXPECT_TRUE(loaded->Read(*in));
    segment->CloseIStream(in);
    EXPECT_TRUE(loaded->IsTerrainPresent());
    EXPECT_EQ(loaded->GetView(), nullptr);

    // A view that cannot be read costs the view, not the ground.
    ASSERT_TRUE(Put(*segment, kSerialKey, Version(2) + Words({0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF})));
    cJXAutoRefCount<cTRNTerrain> viewless(new cTRNTerrain);
    ASSERT_TRUE(segment->OpenIStream(kSerialKey, Slot(in)));
    EXPECT_TRUE(viewless->Read(*in));
    segment->CloseIStream(in);
    EXPECT_TRUE(viewless->IsTerrainPresent());
    EXPECT_EQ(viewless->GetView(), nullptr);

    // Only the version changes here; 3 makes Read fail before any ground is taken over.
    ASSERT_TRUE(Put(*segment, kSerialKey, Version(3) + Get(*segment, kSerialKey).substr(2)));
    cJXAutoRefCount<cTRNTerrain> newer(new cTRNTerrain);
    ASSERT_TRUE(segment->OpenIStream(kSerialKey, Slot(in)));
    EXPECT_FALSE(newer->Read(*in));
    segment->CloseIStream(in);
    EXPECT_FALSE(newer->IsTerrainPresent());
    segment->Close();
}
} // namespace
