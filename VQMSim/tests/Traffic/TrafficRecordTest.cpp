/*
 * Saves a traffic simulator's record to a file, reads it back into a second simulator and compares
 * bytes and fields, which pins the save format down across its versions. The fixture keeps the
 * writing simulator in mSaved and the reading one in mLoaded. Save and Load move a record between
 * them, Bytes fetches it raw, and LoadChanged writes a given layout and edits it before reading.
 * Byte offsets and marker floats tie the tests to the exact layout. The trip record is tested on
 * memory streams, without the fixture.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Saving/RecordDigest.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/Traffic/cVQMTripData.h"
#include "VQMSim/tests/Traffic/FilledTrafficRecord.h"
#include "VQMSim/tests/Traffic/TrafficRecordOfVersion.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
using TrafficSim = cVQMTrafficSimulator;
constexpr Key kTrafficRecordKey{0x7E0D3003, 0, 0};
// The head: the version and four counts, then six null grid references.
constexpr size_t kTrafficCountsOffset = 2;
// Bytes a null object reference takes in the record. The offsets count references in this unit,
// which holds only while the saved objects refer to nothing.
constexpr size_t kTrafficNullReference = 8;
// 2 bytes of version, 16 of counts and 48 of references put the flags at byte 66.
constexpr size_t kTrafficFlagsOffset = 2 + 4 * 4 + 6 * kTrafficNullReference;

// Overwrites bytes in place and cannot lengthen the record: a write past its end fails the test.
// The ASSERT macros return from the enclosing function, so these helpers have to return void, and
// their caller carries on after a failure.
template <class T> void PutTrafficValue(std::string& bytes, size_t offset, T value)
{
    ASSERT_LE(offset + sizeof value, bytes.size());
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Replaces the one place the record holds the float.
void ReplaceTrafficFloat(std::string& bytes, float from, float to)
{
    // The search is for the float's raw bytes, so the value has to be exactly the stored one and
    // not merely close to it.
    const std::string pattern(reinterpret_cast<const char*>(&from), sizeof from);
    const size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos) << from;
    // A second match would leave the target in doubt, so a marker has to be a value that occurs
    // nowhere else in the record.
    ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos) << from;
    PutTrafficValue(bytes, at, to);
}

} // namespace

// The traffic simulator's record saved through a save segment and read back
// into a new simulator, whole, in an older layout or with changed bytes.
class TrafficRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the simulators live entirely
        // within it.
        SaveTest::SetUp();
        mSaved = new cTestTrafficSimulator(1);
        mLoaded = new cTestTrafficSimulator(1);
    }
    void TearDown() override
    {
        mLoaded = nullptr;
        mSaved = nullptr;
        SaveTest::TearDown();
    }
    // Takes a new file name from mSaves each time, so a test can hold several saves at once
    // without one replacing another.
    std::string Save(const cIHBSerializable& record)
    {
        const std::string name = "traffic" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kTrafficRecordKey, record);
        return name;
    }
    // Goes through a save file and picks the raw record out of it, so what is compared is what a
    // save holds. Each call writes a new file.
    std::string Bytes(const cIHBSerializable& record) { return Records(Save(record))[kTrafficRecordKey]; }
    bool Load(const std::string& name, cIHBSerializable& record)
    {
        // Every object the records here refer to is null: the saves keep none.
        return ReadPlainRecord(name, kTrafficRecordKey, record);
    }
    // The version's record of the saved simulator, changed, read into the
    // loaded one.
    bool LoadChanged(uint16 version, const std::function<void(std::string&)>& change)
    {
        // The wrapper around mSaved picks the layout, and the change then works on the stored
        // bytes. mLoaded is not renewed here, so a test that wants a blank simulator has to
        // replace it first.
        const std::string name = Save(cTrafficRecordOfVersion(*mSaved, version));
        EXPECT_TRUE(Patch(name, kTrafficRecordKey, change));
        return Load(name, *mLoaded);
    }

    cJXAutoRefCount<cTestTrafficSimulator> mSaved;
    cJXAutoRefCount<cTestTrafficSimulator> mLoaded;
    int mSaves = 0;
};

TEST_F(TrafficRecord, ARecordReadBackIsWrittenToTheSameBytes)
{
    FillEveryTrafficField(*mSaved);
    const std::string written = Bytes(*mSaved);

    ASSERT_TRUE(Load(Save(*mSaved), *mLoaded));
    // Writing the loaded simulator again compares everything the record stores at once. The checks
    // below look at single values, some of them rebuilt on loading.
    EXPECT_TRUE(Bytes(*mLoaded) == written);
    EXPECT_TRUE(mLoaded->mbRecordLoaded);
    EXPECT_EQ(mLoaded->mReservedRecordFields.mPacing[0], 0xDEADBEEF);
    EXPECT_EQ(mLoaded->mReservedRecordFields.mTripRect, (VQMRect<int>{-5, 1, 300, 2}));
    // The kind mask follows from the stored rules: into the subway and into
    // travel type 5.
    EXPECT_EQ(mLoaded->mTransitSwitches[5].mKindMask, 0x24);
    EXPECT_EQ(mLoaded->mFerryTerminalCounts[1], 1u);
    EXPECT_EQ(mLoaded->mFerryDepartureIndex.count(TrafficSim::CellKey(10, 0)), 1u);
    ASSERT_EQ(mLoaded->mNeighborTripPools.count(2), 1u);
    // The pool has equal contents but is another object: it is rebuilt from the record and not
    // shared with the saving simulator.
    EXPECT_NE(static_cast<cKZPropertyHolder*>(mLoaded->mNeighborTripPools[2]),
              static_cast<cKZPropertyHolder*>(mSaved->mNeighborTripPools[2]));
    EXPECT_EQ(TrafficSim::GetTripCapacity(mLoaded->mNeighborTripPools[2], 1), 500u);
    EXPECT_EQ(mLoaded->mDesiredLotInsertionX, 300);
}

TEST_F(TrafficRecord, OlderLayoutsReadAsTheirVersionsMeant)
{
    FillEveryTrafficField(*mSaved);
    // One density entry is kept and cleared, then given four distinct markers, so that each float
    // occurs once in the version 19 record and ReplaceTrafficFloat can find it.
    TrafficSim::TrafficEdgeDensity& density = mSaved->mEdgeDensities.begin()->second;
    density = {};
    density.mPublished[0][0] = 1111;
    density.mPublished[0][1] = 2222;
    density.mTotal = 3333;
    density.mCounting[2][2] = 4444;
    mSaved->mEdgeDensities.erase(std::next(mSaved->mEdgeDensities.begin()), mSaved->mEdgeDensities.end());
    mSaved->mTransitSwitches[5].mUsageRatio = 0.45f;
    mSaved->mTrafficStats[0].mTransitSwitches[2].mAverageUsageRatio = 0.6f;
    // Fields older records lack are set to what those records imply.
    mLoaded->mLastRoadIncome = 9.0f;
    // Starting from values other than the expected ones makes a reader fail if it merely skips the
    // fields that the old layout lacks.
    mLoaded->mTripCounters[TrafficSim::kCounterSplit] = 9;
    mLoaded->mTrafficStats[0].mFreightTripByte = 1;

    // Densities were floats, rounded to the nearest, ties to even.
    ASSERT_TRUE(LoadChanged(19,
                            [](std::string& bytes)
                            {
                                // 12.5 and 13.5 are both ties and go to their even neighbours, 12
                                // and 14. 70000 is held at 65535, and -2 ends at 65535 as well.
                                ReplaceTrafficFloat(bytes, 1111.0f, 12.5f);
                                ReplaceTrafficFloat(bytes, 2222.0f, 13.5f);
                                ReplaceTrafficFloat(bytes, 3333.0f, 70000.0f);
                                ReplaceTrafficFloat(bytes, 4444.0f, -2.0f);
                            }));
    const TrafficSim::TrafficEdgeDensity& read = mLoaded->mEdgeDensities.begin()->second;
    EXPECT_EQ(read.mPublished[0][0], 12);
    EXPECT_EQ(read.mPublished[0][1], 14);
    EXPECT_EQ(read.mTotal, 65535);
    EXPECT_EQ(read.mCounting[2][2], 65535);
    // Nor did they store the freight trip byte or the freight sums, nor any
    // rail cells before version 26.
    EXPECT_EQ(mLoaded->mTrafficStats[0].mFreightTripByte, 0x80);
    EXPECT_TRUE(mLoaded->mDamagedRailCells.empty());
    EXPECT_EQ(mLoaded->mLastRoadIncome, 0.0f);
    EXPECT_EQ(mLoaded->mTripCounters[TrafficSim::kCounterSplit], 0u);

    // Usage ratios were percentages before version 23.
    for (const uint16 version : {uint16(22), uint16(23)})
    {
        mLoaded = new cTestTrafficSimulator(1);
        // Replacing the value with itself changes nothing, but it makes the test check that the
        // ratio is stored exactly once: as 45 in version 22 and as 0.45 in version 23.
        const float stored = version == 22 ? 45.0f : 0.45f;
        ASSERT_TRUE(
            LoadChanged(version, [&](std::string& bytes) { ReplaceTrafficFloat(bytes, stored, stored); }))
            << version;
        EXPECT_FLOAT_EQ(mLoaded->mTransitSwitches[5].mUsageRatio, 0.45f) << version;
        EXPECT_FLOAT_EQ(mLoaded->mTrafficStats[0].mTransitSwitches[2].mAverageUsageRatio, 0.6f) << version;
    }
}

TEST_F(TrafficRecord, CellSetsGoOutInAscendingOrderOverTheWholeKeyRange)
{
    // The ends of the range and both sides of a 64-cell boundary, inserted
    // out of order.
    mSaved->mRoadCells = {0xFFFF, 0x0040, 0x0000, 0x8000, 0x003F};
    const std::string written = Bytes(*mSaved);
    const uint16 ascending[] = {0x0000, 0x003F, 0x0040, 0x8000, 0xFFFF};
    // The set is expected as a 32-bit count followed by 16-bit keys, here 4 + 10 = 14 bytes.
    // Searching for them as one piece checks count and order together.
    const uint32 count = 5;
    std::string expected(reinterpret_cast<const char*>(&count), sizeof count);
    expected.append(reinterpret_cast<const char*>(ascending), sizeof ascending);
    EXPECT_NE(written.find(expected), std::string::npos);
    ASSERT_TRUE(Load(Save(*mSaved), *mLoaded));
    EXPECT_EQ(mLoaded->mRoadCells, mSaved->mRoadCells);
}

TEST_F(TrafficRecord, EveryLayoutReadsBackToTheSameBytes)
{
    FillEveryTrafficField(*mSaved);
    for (uint16 version = TrafficSim::kOldestRecordVersion; version <= TrafficSim::kRecordVersion; ++version)
    {
        // The comparison stays within one version, because an older layout drops fields and its
        // bytes could not match the current one.
        const std::string written = Bytes(cTrafficRecordOfVersion(*mSaved, version));
        // Each version gets a new simulator, so fields that a layout lacks cannot be left over
        // from the round before.
        mLoaded = new cTestTrafficSimulator(1);
        ASSERT_TRUE(Load(Save(cTrafficRecordOfVersion(*mSaved, version)), *mLoaded)) << version;
        EXPECT_TRUE(Bytes(cTrafficRecordOfVersion(*mLoaded, version)) == written) << version;
    }
}

TEST_F(TrafficRecord, AFilledRecordKeepsTheBytesOfEveryLayout)
{
    // Size and digest of each version's record, oldest first, as saves have
    // always written them.
    const std::pair<size_t, uint64> expected[] = {
        {1374, 0x643ECFC2C6E0BDFFull}, {1234, 0x157BE9C0FD06CCD0ull}, {1244, 0x383916320F359330ull},
        {1248, 0xD87EB469AEEE4847ull}, {1248, 0xF9BE9AADAAA225B1ull}, {1292, 0x5C4C0D406036806Eull},
        {1326, 0xF7334595A6FC2CEEull}, {1348, 0xF06B85B31D235201ull}, {1404, 0xB40BB3D59E36DCACull},
        {1620, 0x478239BD48FDAECEull}, {1638, 0x1576EB3EA2E5AFE5ull}, {1699, 0x4D4424BE90E3AF3Full},
        {1705, 0xFED8B2C206C622CDull}, {1703, 0xA1C3CDE3477DA500ull}, {1713, 0xE85EE959699E78D5ull},
        {2045, 0x620C49ED6F5A0CAFull}, {2245, 0xC826DD98ED98DF08ull}, {2261, 0x71B0FB41221FD955ull},
        {2309, 0xC604360811703FF5ull}, {2311, 0x1AB928A8E4EB65A0ull}, {2315, 0x692FDE5472F36A0Cull},
        {2339, 0x62DEAC8816A2CF8Full}, {2351, 0x7E2C43A777566938ull},
    };
    FillEveryTrafficField(*mSaved);
    for (uint16 version = TrafficSim::kOldestRecordVersion; version <= TrafficSim::kRecordVersion; ++version)
    {
        const std::string written = Bytes(cTrafficRecordOfVersion(*mSaved, version));
        // The rows are indexed from the oldest version: versions 19 to 41 use rows 0 to 22. A new
        // record version needs a row of its own, or the index runs past the end of the table.
        const auto& [size, digest] = expected[version - TrafficSim::kOldestRecordVersion];
        // The size is checked apart from the digest. A different size points to a field added or
        // lost, a different digest alone to a changed value or order.
        EXPECT_EQ(written.size(), size) << version;
        EXPECT_EQ(RecordDigest(written), digest) << version;
    }
}

TEST_F(TrafficRecord, OldStatisticsLandOnTheirNetworkTypes)
{
    // Before version 35 the entries follow the old table: 0 and 1 are both
    // network type 0, 2 is rail, 3 the subway; before version 28 there are
    // four of them.
    TrafficSim::NetworkStatistics* networks = mSaved->mTrafficStats[0].mNetworks;
    // In version 27 the four entries come out as 0.125, 0.125, 0.25 and 0.375, taken from types 0,
    // 0, 1 and 7. Type 12 has no entry, so its 0.5 is not carried over.
    networks[0].mAverageCongestion = 0.125f;
    networks[1].mAverageCongestion = 0.25f;
    networks[7].mAverageCongestion = 0.375f;
    networks[12].mAverageCongestion = 0.5f;
    ASSERT_TRUE(LoadChanged(27,
                            [](std::string& bytes)
                            {
                                const float marker = 0.125f;
                                const std::string first(reinterpret_cast<const char*>(&marker),
                                                        sizeof marker);
                                // Finds the second 0.125, which belongs to old entry 1, and turns
                                // it into 0.625. Without that the two entries sharing type 0 would
                                // be equal and the order of reading would not show.
                                const size_t second = bytes.find(first, bytes.find(first) + 1);
                                ASSERT_NE(second, std::string::npos);
                                PutTrafficValue(bytes, second, 0.625f);
                            }));
    const TrafficSim::NetworkStatistics* loaded = mLoaded->mTrafficStats[0].mNetworks;
    EXPECT_EQ(loaded[0].mAverageCongestion, 0.625f) << "the later entry of a type wins";
    EXPECT_EQ(loaded[1].mAverageCongestion, 0.25f);
    EXPECT_EQ(loaded[7].mAverageCongestion, 0.375f);
    EXPECT_EQ(loaded[12].mAverageCongestion, 0.0f) << "not in the old table";
}

TEST_F(TrafficRecord, ARefusedRecordLeavesTheSimulatorAsItWas)
{
    FillEveryTrafficField(*mSaved);
    FillEveryTrafficField(*mLoaded);
    // mLoaded has to differ from mSaved, or a refused record that was partly taken over could go
    // unnoticed.
    mLoaded->mCyclePhase = 3;
    mLoaded->mRoadCells.insert(0x0909);
    const std::string before = Bytes(*mLoaded);
    // The cycle state is found as the first byte that changes with it.
    const std::string phase17 = Bytes(*mSaved);
    // Two records that differ only in mCyclePhase first disagree at its byte. The value 17 is put
    // back afterwards, so the cases below start from the filled state.
    mSaved->mCyclePhase = 18;
    const std::string phase18 = Bytes(*mSaved);
    mSaved->mCyclePhase = 17;
    const size_t phaseOffset =
        size_t(std::mismatch(phase17.begin(), phase17.end(), phase18.begin()).first - phase17.begin());
    // 66 + 8 + 12 = 86 is where the grid count starts. Four bytes of count and eight null
    // references later, at 86 + 4 + 64 = 154, comes the density count.
    const size_t gridCountOffset = kTrafficFlagsOffset + 8 + 12;
    const size_t densityCountOffset = gridCountOffset + 4 + 8 * kTrafficNullReference;

    struct tCase
    {
        const char* name;
        uint16 version;
        std::function<void(std::string&)> change;
    };
    // Each change breaks one rule. The 64-bit values patch the two neighbouring 32-bit flag
    // dimensions at once. 259 sets the first to 259 and the second to 0, one more than the 258
    // that 256 cells with a border on both sides need. 258 by 258 keeps to that limit, but asks
    // for 66564 bytes, far more than the record has.
    const tCase cases[] = {
        {"a later version", 41, [](std::string& b) { PutTrafficValue(b, 0, uint16(42)); }},
        {"an earlier version", 41, [](std::string& b) { PutTrafficValue(b, 0, uint16(18)); }},
        {"more network types", 41,
         [](std::string& b) { PutTrafficValue(b, kTrafficCountsOffset, int32(14)); }},
        {"more flagged buckets", 41, [](std::string& b) { PutTrafficValue(b, kTrafficCountsOffset + 4, 2); }},
        // Version 34 has no flagged-piece buckets yet.
        {"more old statistics where they count", 34,
         [](std::string& b) { PutTrafficValue(b, kTrafficCountsOffset + 4, int32(9)); }},
        {"more travel types", 41, [](std::string& b) { PutTrafficValue(b, kTrafficCountsOffset + 12, 10); }},
        {"a negative count", 41, [](std::string& b) { PutTrafficValue(b, kTrafficCountsOffset, int32(-1)); }},
        {"flags wider than any city", 41,
         [](std::string& b) { PutTrafficValue(b, kTrafficFlagsOffset, uint64(259)); }},
        {"flags past the record", 41,
         [](std::string& b) { PutTrafficValue(b, kTrafficFlagsOffset, uint64(258) | uint64(258) << 32); }},
        {"five transit grids", 41, [=](std::string& b) { PutTrafficValue(b, gridCountOffset, uint32(5)); }},
        {"seven transit grids", 41, [=](std::string& b) { PutTrafficValue(b, gridCountOffset, uint32(7)); }},
        {"densities past the record", 41,
         [=](std::string& b) { PutTrafficValue(b, densityCountOffset, uint32(0x01000000)); }},
        {"a cycle state past the last", 41,
         [=](std::string& b) { PutTrafficValue(b, phaseOffset, uint8(20)); }},
        {"a record that breaks off", 41, [](std::string& b) { b.resize(b.size() / 2); }},
    };
    for (const tCase& test : cases)
    {
        // One mLoaded takes all the refusals in turn, so a reader may leave no trace of a record
        // it gives up on. A partial load would also fail the cases after it.
        EXPECT_FALSE(LoadChanged(test.version, test.change)) << test.name;
        EXPECT_TRUE(Bytes(*mLoaded) == before) << test.name;
        EXPECT_FALSE(mLoaded->mbRecordLoaded) << test.name;
    }
    // The offsets above are those of the record as written.
    EXPECT_TRUE(LoadChanged(41, [](std::string&) {}));
}

TEST_F(TrafficRecord, RectanglesAreClampedToTheLargestCity)
{
    mSaved->mpCellIterator = std::make_unique<TrafficSim::ScanningIterator>();
    // City cells run from 0 to 255, so 100000 and 900 come down to 255 and -7 goes up to 0. A step
    // of 0 reads back as 1. Values already in range, such as 2 and 3, are kept.
    mSaved->mpCellIterator->mX1 = 100000;
    mSaved->mpCellIterator->mStep = 0;
    mSaved->mIntersectionUpdateRect = {-7, 2, 3, 900};
    ASSERT_TRUE(Load(Save(*mSaved), *mLoaded));
    EXPECT_EQ(mLoaded->mpCellIterator->mX1, 255);
    EXPECT_EQ(mLoaded->mpCellIterator->mStep, 1);
    EXPECT_EQ(mLoaded->mIntersectionUpdateRect, (VQMRect<int>{0, 2, 3, 255}));
}

TEST(TripRecord, VersionsReadAsTheyWereWritten)
{
    cVQMTripData trip;
    trip.mRoute = {1, 2, 3};
    trip.mCount = 7;
    trip.mDestinationX = -1;
    trip.mTripLength = 2.5f;
    trip.mTravelTypesUsed = 0x1FF;
    cJXMemOStream out(true);
    ASSERT_TRUE(trip.Write(out));
    const std::vector<uint8> v2 = out.GetBytes();
    // Version 1 is version 2 without its last four bytes, which hold mTravelTypesUsed, and with
    // the version number in byte 0 changed.
    std::vector<uint8> v1(v2.begin(), v2.end() - 4);
    v1[0] = 1;
    std::vector<uint8> v3 = v2;
    v3[0] = 3;

    struct tCase
    {
        const char* name;
        const std::vector<uint8>& bytes;
        bool read;
        uint32 travelTypes;
    };
    for (const tCase& test : {tCase{"version 2", v2, true, 0x1FF}, tCase{"version 1", v1, true, 0},
                              tCase{"version 3", v3, false, 0x5}})
    {
        cVQMTripData loaded;
        // The preset tells three outcomes apart: version 2 overwrites it with 0x1FF, version 1
        // sets it to 0 because it has no such field, and the refused version 3 leaves it alone.
        loaded.mTravelTypesUsed = 0x5;
        cJXMemIStream in(test.bytes.data(), test.bytes.size());
        EXPECT_EQ(loaded.Read(in), test.read) << test.name;
        EXPECT_EQ(loaded.mTravelTypesUsed, test.travelTypes) << test.name;
        if (test.read)
        {
            EXPECT_EQ(loaded.mRoute, trip.mRoute) << test.name;
        }
    }
}

TEST_F(TrafficRecord, InitKeepsWhatFitsTheCityAndRemakesTheRest)
{
    cTrafficCity city;
    WL::OnCityCreate(&city);
    // The flags have a border of one cell on each side of the city, hence the 2 added to both
    // dimensions.
    const uint32 rows = uint32(city.mCellCountX + 2);
    const uint32 rowLength = uint32(city.mCellCountZ + 2);
    struct tCase
    {
        const char* name;
        uint32 rows;
        uint32 rowLength;
        bool kept;
    };
    // The flags turned round have the same total size as the city's own, so Init has to compare
    // both dimensions and not their product.
    for (const tCase& test : {tCase{"the city's flags", rows, rowLength, true},
                              tCase{"flags of a smaller city", rows - 1, rowLength, false},
                              tCase{"flags turned round", rowLength, rows, false}})
    {
        mSaved->mDestinationFlagRows = test.rows;
        mSaved->mDestinationFlagRowLength = test.rowLength;
        mSaved->mDestinationFlags.assign(size_t(test.rows) * test.rowLength, 0);
        mSaved->mDestinationFlags[5] = 7;
        mSaved->mCyclePhase = 15;
        mSaved->mpCellIterator = std::make_unique<TrafficSim::ScanningIterator>();
        mSaved->mpCellIterator->mX1 = 200;
        mLoaded = new cTestTrafficSimulator(1);
        ASSERT_TRUE(Load(Save(*mSaved), *mLoaded)) << test.name;
        ASSERT_TRUE(mLoaded->Init()) << test.name;
        EXPECT_EQ(mLoaded->mDestinationFlags.size(), size_t(rows) * rowLength) << test.name;
        EXPECT_EQ(mLoaded->mDestinationFlags[5], test.kept ? 7 : 0) << test.name;
        EXPECT_EQ(mLoaded->mCyclePhase, 15) << test.name;
        // An end of 200 passes the reader, which allows up to 255. Init knows the actual city and
        // brings the end back to its last cell.
        EXPECT_EQ(mLoaded->mpCellIterator->mX1, city.mCellCountX - 1) << test.name;
        // Each simulator is shut down while the city still exists, since OnCityDestroy follows the
        // loop.
        mLoaded->Shutdown();
    }
    WL::OnCityDestroy(&city);
}
