#include "VQM000App/tests/LandValue/LandValueFixture.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Saving/HandWrittenRecord.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kLandValueRecordKey{0x7E9E0011, 0x7E9E0012, 0x7E9E0013};

// A grid of the element type laid out for a city of the given cells.
template <class T> cJXAutoRefCount<cIVQMSimGrid<T>> GridFor(cPollutionCity& city, int32 cells, int tractSize)
{
    const int32 kept = city.mCellCountX;
    city.mCellCountX = city.mCellCountZ = cells;
    cJXAutoRefCount<cIVQMSimGrid<T>> grid(new cVQMSimGrid<T>());
    grid->Init();
    grid->SetTractSize(tractSize);
    grid->SetTractValues(T(7));
    city.mCellCountX = city.mCellCountZ = kept;
    return grid;
}

// The fields of a hand-written record.
struct tRecordFields
{
    uint16 version = 1;
    cIHBUnknown* intrinsic = nullptr;
    cIHBUnknown* total = nullptr;
    cIHBUnknown* slope = nullptr;
    bool truncated = false;
};
} // namespace

class LandValueRecordTest : public LandValueTest
{
protected:
    void SetUp() override
    {
        LandValueTest::SetUp();
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        LandValueTest::TearDown();
    }
    std::string Package(const std::string& name) const { return (mFolder / name).string(); }
    void Save(const cIHBSerializable& record, const std::string& name)
    {
        SaveRecordPackage(record, kLandValueRecordKey, Package(name));
    }
    bool Load(cIHBSerializable& record, const std::string& name)
    {
        return LoadRecordPackage(record, kLandValueRecordKey, Package(name));
    }
    bool LoadWritten(cIHBSerializable& record, const tRecordFields& fields)
    {
        const std::string name = "written" + std::to_string(mWritten++) + ".vqm";
        Save(cHandWrittenRecord(
                 [&fields](cIHBOStream& stream)
                 {
                     stream.SetUint16(fields.version);
                     for (const cIHBUnknown* grid : {fields.intrinsic, fields.total, fields.slope})
                         VQMWriteHBSerializable(stream, grid);
                     if (fields.truncated)
                         return;
                     stream.SetUint8(0);
                     stream.SetUint8(42);
                     stream.SetFloat32(64.0f);
                 }),
             name);
        return Load(record, name);
    }

    const std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("qm-landvalue-record-" + std::to_string(::getpid()));
    int mWritten = 0;
};

TEST_F(LandValueRecordTest, ASavedSimulatorLoadsItsMapsAndAveragesAndSavesTheSameBytes)
{
    WaterUpTo(2);
    cRectSlopeLotDeveloper lots;
    mGrowth.mpLotDeveloper = &lots;
    Start();
    Compute();
    Save(*mSimulator, "first.vqm");

    Sim* copy = New();
    ASSERT_TRUE(Load(*copy, "first.vqm"));
    ASSERT_TRUE(copy->Init());
    EXPECT_EQ(copy->GetPhase(), uint32(Sim::kPhaseDone));
    EXPECT_FALSE(copy->IsDirty());
    EXPECT_EQ(copy->GetAverageLandValue(), 33);
    EXPECT_FLOAT_EQ(copy->GetAverageAltitude(), 100.0f);
    for (int x : {0, 1, 4, 9})
    {
        EXPECT_EQ(copy->GetTotalLandValueMap()->GetTractValue(x, 3), Total(x, 3));
        EXPECT_EQ(copy->GetIntrinsicLandValueMap()->GetTractValue(x, 3), Intrinsic(x, 3));
    }
    EXPECT_FLOAT_EQ(copy->GetSlopeMap()->GetTractValue(1, 2), 8.16f);
    Save(*copy, "second.vqm");
    EXPECT_EQ(RecordPackageBytesButSaveTimes(Package("first.vqm")),
              RecordPackageBytesButSaveTimes(Package("second.vqm")));

    // A change, or a computation not yet finished, is saved as one to redo.
    Deliver(Sim::kMessageZonesChanged);
    Save(*mSimulator, "changed.vqm");
    Sim* changed = New();
    ASSERT_TRUE(Load(*changed, "changed.vqm"));
    EXPECT_TRUE(changed->IsDirty());
    ASSERT_TRUE(changed->Init());
    Deliver(Sim::kMessageMonthly, 0, changed);
    EXPECT_EQ(changed->GetPhase(), uint32(Sim::kPhaseStart));
    changed->Release();
    copy->Release();
}

TEST_F(LandValueRecordTest, ARecordThatCannotBeTakenLeavesTheSimulatorAsItWas)
{
    WaterUpTo(2);
    Start();
    Compute();
    const cIVQMSimGrid<uint8>* total = mSimulator->GetTotalLandValueMap();
    const auto bytes = GridFor<uint8>(mCity, 32, 2);
    const auto wideBytes = GridFor<uint8>(mCity, 64, 2);
    const auto coarseBytes = GridFor<uint8>(mCity, 32, 4);
    const auto shorts = GridFor<int16>(mCity, 32, 2);
    const auto floats = GridFor<float>(mCity, 32, 8);
    const struct
    {
        const char* name;
        tRecordFields fields;
    } cases[] = {
        {"version 0", {0, bytes, bytes, floats}},
        {"version 2", {2, bytes, bytes, floats}},
        {"truncated", {1, bytes, bytes, floats, true}},
        {"sixteen-bit intrinsic map", {1, shorts, bytes, floats}},
        {"byte slope map", {1, bytes, bytes, bytes}},
        {"maps of a wider city", {1, wideBytes, wideBytes, floats}},
        {"maps of two tract sizes", {1, bytes, coarseBytes, floats}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(LoadWritten(*mSimulator, c.fields)) << c.name;
        EXPECT_EQ(mSimulator->GetTotalLandValueMap(), total) << c.name;
        EXPECT_EQ(mSimulator->GetAverageLandValue(), 33) << c.name;
        EXPECT_EQ(Total(1, 0), 100) << c.name;
    }
    // The same maps at a coarser tract size are taken, with the working map.
    ASSERT_TRUE(LoadWritten(*mSimulator, {1, coarseBytes, coarseBytes, floats}));
    EXPECT_EQ(mSimulator->GetAverageLandValue(), 42);
    // Not dirty: the month starts nothing until the ground changes.
    Deliver(Sim::kMessageMonthly);
    EXPECT_EQ(mSimulator->GetPhase(), uint32(Sim::kPhaseDone));
    WaterUpTo(4);
    Deliver(Sim::kMessageTerrainChanged);
    Deliver(Sim::kMessageMonthly);
    Compute();
    EXPECT_EQ(mSimulator->GetTotalLandValueMap()->GetTractSize(), 4);
    EXPECT_EQ(Total(1, 0), 100);
    EXPECT_EQ(Total(2, 7), 80);
}
