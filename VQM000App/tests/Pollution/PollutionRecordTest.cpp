/*
 * Checks that the pollution simulator comes back from a saved package as it was, that it reads
 * records of older versions, and that it refuses an unreadable record without changing itself.
 * Simulators are saved and loaded through package files in a temporary folder. Older and broken
 * records take the same way, but WriteOldRecord makes their bytes, steered by a tOldRecord. Where
 * Init follows a load, it has to keep what the load brought in.
 */
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/tests/Saving/HandWrittenRecord.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <optional>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kPollutionRecordKey{0x7E9E0001, 0x7E9E0002, 0x7E9E0003};

// The fields of a hand-written record that the tests vary; the rest are 0.
struct tOldRecord
{
    // 4 is the newest version the simulator accepts; one of the tests expects 5 to be refused.
    uint16 version = 4;
    uint32 tractX = 0;
    uint32 tractZ = 0;
    uint32 abductedLastMonth = 17;
    uint32 tractsPerDay = 68;
    cJXRect iteratorRect{0, 0, 31, 31};
    int32 garbageSupply = 321;
    int32 garbageCapacity = 654;
    // Ends the record after the monthly figures when set.
    bool truncated = false;
    // Only this count is written, with no entries after it, so a value above 0 promises data that
    // does not follow.
    uint32 firstListCount = 0;
    // Saved as the air source grid when set.
    cIHBUnknown* airSourceGrid = nullptr;
};

// The layout is nothing but the order and width of these writes, so a reader finds a field by its
// position alone. One write more, fewer or wider moves everything after it.
void WriteOldRecord(cIHBOStream& stream, const tOldRecord& record)
{
    stream.SetUint16(record.version);
    // Eight grid slots, of which a test can fill only the first; the other seven are saved as
    // null.
    VQMWriteHBSerializable(stream, record.airSourceGrid);
    for (int grid = 1; grid < 8; ++grid)
        VQMWriteHBSerializable(stream, nullptr);
    stream.SetUint32(record.tractX);
    stream.SetUint32(record.tractZ);
    // Four list lengths, of which the first varies and the other three are 0.
    stream.SetUint32(record.firstListCount);
    for (int list = 1; list < 4; ++list)
        stream.SetUint32(0);
    for (int word = 0; word < 3 + 6 + 1; ++word)
        stream.SetUint32(0);
    if (record.version < 3)
        stream.SetHBStr(cJXString("dropped"));
    stream.SetUint16(0);
    stream.SetUint32(0);
    stream.SetUint32(0);
    stream.SetFloat32(0.0f);
    stream.SetUint8(0);
    stream.SetUint32(0);
    stream.SetSint64(0);
    stream.SetSint64(0);
    if (record.version >= 4)
        stream.SetUint32(record.abductedLastMonth);
    // Two months, each of six 64-bit integers and one double: 7 × 8 = 56 bytes a month.
    for (int month = 0; month < 2; ++month)
    {
        for (int figure = 0; figure < 3; ++figure)
            stream.SetSint64(0);
        stream.SetFloat64(0.0);
        for (int figure = 0; figure < 3; ++figure)
            stream.SetSint64(0);
    }
    // The tracts per day, the iterator and the garbage figures are then missing, so the loader has
    // already taken in a good part of the record when it runs out.
    if (record.truncated)
        return;
    stream.SetUint32(0);
    stream.SetSint32(0);
    stream.SetUint32(0);
    stream.SetUint32(record.tractsPerDay);
    RandomIterator iterator(record.iteratorRect, false);
    stream << iterator;
    stream << true << false << false << true;
    // Held only by versions below 3. A loader that did not skip this word would be 4 bytes behind:
    // it would take the bits of 1.0f for the garbage supply and 321 for the capacity.
    if (record.version < 3)
        stream.SetUint32(0xDEADBEEF);
    stream.SetFloat32(1.0f);
    stream.SetSint32(record.garbageSupply);
    stream.SetSint32(record.garbageCapacity);
    VQMWriteHBSerializable(stream, nullptr);
}

} // namespace

// The pollution simulator over a 64 × 64 city with the game's grids, saved
// and loaded through saved-city packages.
class PollutionRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCity.mCellCountX = mCity.mCellCountZ = 64;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spZoneManager = &mCity.mZones;
        std::filesystem::create_directories(mFolder);
        mSimulator = New();
        ASSERT_TRUE(mSimulator->Init());
    }
    // The simulator is released while the city and the globals it was set up with still stand;
    // they go afterwards, and the folder last.
    void TearDown() override
    {
        mSimulator->Release();
        WL::spZoneManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        std::filesystem::remove_all(mFolder);
    }

    // The caller owns the one reference taken here and has to release it.
    static cTestPollutionSimulator* New()
    {
        auto* simulator = new cTestPollutionSimulator();
        simulator->AddRef();
        return simulator;
    }
    std::string Package(const std::string& name) const { return (mFolder / name).string(); }
    void Save(const cIHBSerializable& record, const std::string& name)
    {
        SaveRecordPackage(record, kPollutionRecordKey, Package(name));
    }
    bool Load(cIHBSerializable& record, const std::string& name)
    {
        return LoadRecordPackage(record, kPollutionRecordKey, Package(name));
    }
    // Numbers the files old0.vqm, old1.vqm and so on, so that a load cannot pick up an earlier
    // record of the same test. The lambda may hold old by reference because the record around it
    // is gone by the end of the statement.
    bool LoadOld(cIHBSerializable& record, const tOldRecord& old)
    {
        const std::string name = "old" + std::to_string(mOldRecords++) + ".vqm";
        Save(cHandWrittenRecord([&old](cIHBOStream& stream) { WriteOldRecord(stream, old); }), name);
        return LoadRecordPackage(record, kPollutionRecordKey, Package(name), old.airSourceGrid != nullptr);
    }

    cTrafficGridRegistry mRegistry;
    cPollutionCity mCity;
    cPollutionMessageServer mServer;
    // The process ID keeps test runs that go on at the same time out of each other's folder.
    const std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("qm-pollution-record-" + std::to_string(::getpid()));
    cTestPollutionSimulator* mSimulator = nullptr;
    int mOldRecords = 0;
};

TEST_F(PollutionRecordTest, ASavedSimulatorLoadsItsGridsFiguresAndPassAndSavesTheSameBytes)
{
    mSimulator->SetIsRadioactive(10, 10, true);
    // Three days take the pass 3 × 68 = 204 tracts on, so there is a position worth saving. The
    // grid values are set only afterwards, where no day can change them before the save.
    for (int day = 0; day < 3; ++day)
        mSimulator->DoDailySimulation();
    mSimulator->SetAirValue(5, 7, 1234);
    mSimulator->SetWaterValue(9, 3, 77);
    mSimulator->SetGarbageValue(3, 3, 500);
    mSimulator->AddToGarbageSupply(900);
    Save(*mSimulator, "first.vqm");

    cTestPollutionSimulator* copy = New();
    ASSERT_TRUE(Load(*copy, "first.vqm"));
    ASSERT_TRUE(copy->Init());
    int value = 0;
    EXPECT_TRUE(copy->GetAirValue(5, 7, value));
    EXPECT_EQ(value, 1234);
    EXPECT_TRUE(copy->GetWaterValue(9, 3, value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(copy->IsRadioactive(10, 10));
    EXPECT_TRUE(copy->GetGarbageValue(3, 3, value));
    EXPECT_EQ(value, 500);
    EXPECT_EQ(copy->GetGarbageSupply(), 900);
    EXPECT_EQ(copy->mnAirSum, mSimulator->mnAirSum);
    EXPECT_EQ(copy->mnTractsPerDay, 68u);
    // Saved before either simulator runs another day, so a field that loading lost or altered
    // shows as a differing byte. The save times are left out of the comparison, since the two
    // files are written at different moments.
    Save(*copy, "second.vqm");
    EXPECT_EQ(RecordPackageBytesButSaveTimes(Package("first.vqm")),
              RecordPackageBytesButSaveTimes(Package("second.vqm")));

    // Both go on with the same pass.
    mSimulator->DoDailySimulation();
    copy->DoDailySimulation();
    EXPECT_EQ(copy->mnCurrentTractX, mSimulator->mnCurrentTractX);
    EXPECT_EQ(copy->mnCurrentTractZ, mSimulator->mnCurrentTractZ);
    copy->Release();
}

TEST_F(PollutionRecordTest, OlderRecordsSkipWhatTheyKeptAndLackTheAbductionFigure)
{
    const struct
    {
        uint16 version;
        uint32 abducted;
    } cases[] = {{4, 17}, {3, 0}, {2, 0}, {0, 0}};
    // Each record is written from the defaults 17, 321 and 654. Version 4 alone stores the 17, so
    // the others expect 0, while the garbage figures are the same in all four.
    for (const auto& [version, abducted] : cases)
    {
        cTestPollutionSimulator* loaded = New();
        tOldRecord old;
        old.version = version;
        ASSERT_TRUE(LoadOld(*loaded, old)) << version;
        ASSERT_TRUE(loaded->Init());
        EXPECT_EQ(loaded->GetGarbageAbductedPrevMonth(), abducted) << version;
        EXPECT_EQ(loaded->GetGarbageSupply(), 321) << version;
        EXPECT_EQ(loaded->GetGarbageCapacity(), 654) << version;
        // A record without grids gets clean ones over the city.
        ASSERT_NE(loaded->GetPollutionGrid(cIVQMPollutionSimulator::kAir), nullptr);
        EXPECT_EQ(loaded->GetPollutionGrid(cIVQMPollutionSimulator::kAir)->GetTractCountX(), 32);
        loaded->Release();
    }
}

TEST_F(PollutionRecordTest, ARecordThatCannotBeReadLeavesTheSimulatorAsItWas)
{
    mSimulator->SetAirValue(5, 7, 1234);
    mSimulator->AddToGarbageSupply(900);
    const uint32 tractX = uint32(mSimulator->mnCurrentTractX);
    tOldRecord newer, truncated, endlessList;
    newer.version = 5;
    truncated.truncated = true;
    // More occupants than the record has bytes for.
    endlessList.firstListCount = 1000000;
    // All three go into the same simulator, so a change kept from one failure would also show in
    // the next round. The records hold no grids: 1234 survives only if the present grids are not
    // given up for a record that then fails.
    for (const tOldRecord& old : {newer, truncated, endlessList})
    {
        EXPECT_FALSE(LoadOld(*mSimulator, old)) << old.version;
        int value = 0;
        EXPECT_TRUE(mSimulator->GetAirValue(5, 7, value));
        EXPECT_EQ(value, 1234);
        EXPECT_EQ(mSimulator->GetGarbageSupply(), 900);
        EXPECT_EQ(uint32(mSimulator->mnCurrentTractX), tractX);
    }
}

// A grid made by the game's class registry over the city.
template <class T> cJXAutoRefCount<cIVQMSimGrid<T>> MadeGrid()
{
    cJXAutoRefCount<cIVQMSimGrid<T>> grid;
    // GoogleTest's ASSERT macros need a function that returns void, so this check has to be an
    // EXPECT.
    EXPECT_TRUE(ZADID()->GetClassObject(kVQMSimGridClassID<T>, cIVQMSimGrid<T>::kIID, grid.AsPPVoidParam()));
    grid->Init();
    // A size of 2 gives 64 / 2 = 32 tracts a side, as many as the simulator's own grid has.
    grid->SetTractSize(2);
    return grid;
}

TEST_F(PollutionRecordTest, AGridOfAnotherElementTypeIsRefused)
{
    cJXAutoRefCount<cIVQMSimGrid<int16>> shorts = MadeGrid<int16>();
    cJXAutoRefCount<cIVQMSimGrid<uint8>> bytes = MadeGrid<uint8>();
    tOldRecord ofShorts, ofBytes;
    // The record takes a plain pointer; shorts and bytes hold the references and outlive both
    // loads.
    ofShorts.airSourceGrid = shorts;
    ofBytes.airSourceGrid = bytes;
    cTestPollutionSimulator* loaded = New();
    EXPECT_TRUE(LoadOld(*loaded, ofShorts));
    // 32 × 32 tracts of one byte are 1024 bytes, where a grid of shorts would need 2048.
    EXPECT_FALSE(LoadOld(*loaded, ofBytes)) << "bytes read as shorts run past the grid's values";
    loaded->Release();
}

TEST_F(PollutionRecordTest, ALoadedPassIsKeptWithinTheGrid)
{
    tOldRecord farTract, manyTracts, wideIterator;
    farTract.tractX = farTract.tractZ = 9998;
    manyTracts.tractsPerDay = 5000;
    wideIterator.iteratorRect = {0, 0, 200, 200};
    // Each record has one setting far outside the 32 × 32 tracts and leaves the others at their
    // defaults.
    for (const tOldRecord& old : {farTract, manyTracts, wideIterator})
    {
        cTestPollutionSimulator* loaded = New();
        ASSERT_TRUE(LoadOld(*loaded, old));
        ASSERT_TRUE(loaded->Init());
        EXPECT_EQ(loaded->mnTractsPerDay, 68u);
        // 16 × 68 = 1088 tracts are more than the 1024 of the grid, so the loop covers more than
        // one full pass. The bounds are checked ahead of the first day too, where a position taken
        // over unchanged would still be 9998.
        for (int day = 0; day < 16; ++day)
        {
            EXPECT_LT(loaded->mnCurrentTractX, 64);
            EXPECT_LT(loaded->mnCurrentTractZ, 64);
            loaded->DoDailySimulation();
        }
        loaded->Release();
    }
}
