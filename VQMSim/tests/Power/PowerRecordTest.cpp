#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Power/PowerFixture.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kPowerRecordKey{0x7E0D3001, 0, 0};
// The record's tail after the maps: four flags, the strike day and the state.
constexpr size_t kPowerRecordTail = 1 + 1 + 4 + 1 + 1 + 4;
constexpr float kDistinctRatio = 1234.5f;

template <class T> void PutPowerValue(std::string& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
} // namespace

// The power simulator saved through a save segment and read back, whole or
// with changed bytes.
class PowerRecord : public SaveTest, public cPowerWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        Enter(mServer);
        mSaved = NewSimulator();
        ASSERT_TRUE(mSaved->Init());
        mLoaded = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mLoaded);
        Drop(mSaved);
        Leave();
        SaveTest::TearDown();
    }
    // A save of the simulator; the words of each of its maps.
    std::string SaveSimulator()
    {
        const std::string name = "power" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kPowerRecordKey, *mSaved);
        return name;
    }
    bool LoadAfter(const std::function<void(std::string&)>& change)
    {
        const std::string name = SaveSimulator();
        EXPECT_TRUE(Patch(name, kPowerRecordKey, change));
        return ReadPlainRecord(name, kPowerRecordKey, *mLoaded);
    }

public:
    size_t MapWords() const { return size_t(mCells) * size_t(mCells) / 32; }
    // Where the record's count of map words lies, counted from its end.
    size_t MapCountOffset(const std::string& bytes) const
    {
        return bytes.size() - kPowerRecordTail - 4 * 4 * MapWords() - 4;
    }

protected:
    cTestPowerSimulator* mSaved = nullptr;
    cTestPowerSimulator* mLoaded = nullptr;
    int mSaves = 0;
};

TEST_F(PowerRecord, ARecordRoundTripsAndInitKeepsTheLoadedMaps)
{
    cPowerBuilding consumer(4, 4, 6, 6, 300, 0);
    mSaved->Power(5, 5);
    mSaved->DoOccupantInserted(&consumer);
    mSaved->mfRatio = 0.25f;
    mSaved->mnCycleState = 2;
    mSaved->mbDirty = true;

    ASSERT_TRUE(ReadPlainRecord(SaveSimulator(), kPowerRecordKey, *mLoaded));
    EXPECT_TRUE(mLoaded->mbHaveCityData);
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_TRUE(mLoaded->IsPowered(5, 5));
    EXPECT_FALSE(mLoaded->IsPowered(5, 6));
    EXPECT_EQ(mLoaded->mWireMap, mSaved->mWireMap);
    EXPECT_EQ(mLoaded->GetMonthlyConsumption(5, 5), 300);
    EXPECT_EQ(mLoaded->mnConsumerCount, 1);
    EXPECT_EQ(mLoaded->GetMonthlyRequirement(), 300);
    EXPECT_EQ(mLoaded->mfRatio, 0.25f);
    EXPECT_EQ(mLoaded->mnCycleState, 2u);
    EXPECT_TRUE(mLoaded->mbDirty);
    mSaved->DoOccupantRemoved(&consumer);
}

TEST_F(PowerRecord, AnOlderRecordHoldsItsRatioAsAPercentAndANewerOneIsRefused)
{
    mSaved->mfRatio = kDistinctRatio;
    const auto asVersion = [](uint16 version, std::string& bytes)
    {
        PutPowerValue(bytes, 0, version);
        const size_t ratio = bytes.find(std::string(reinterpret_cast<const char*>(&kDistinctRatio), 4));
        ASSERT_NE(ratio, std::string::npos);
        PutPowerValue(bytes, ratio, version < 6 ? int32(50) : int32(0));
    };
    ASSERT_TRUE(LoadAfter([&](std::string& bytes) { asVersion(5, bytes); }));
    EXPECT_FLOAT_EQ(mLoaded->mfRatio, 0.5f);
    EXPECT_TRUE(mLoaded->mbHaveCityData);

    Drop(mLoaded);
    mLoaded = NewSimulator();
    EXPECT_FALSE(LoadAfter([&](std::string& bytes) { asVersion(7, bytes); }));
    EXPECT_FALSE(mLoaded->mbHaveCityData);
}

TEST_F(PowerRecord, ARecordThatDoesNotFitTheCityLeavesTheSimulatorAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(PowerRecord&, std::string&)> change;
        int32 savedCells;
    };
    const Case cases[] = {
        {"a cycle state past the last",
         [](PowerRecord&, std::string& bytes) { PutPowerValue(bytes, bytes.size() - 4, uint32(5)); }, 32},
        {"maps of another size",
         [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes), uint32(test.MapWords() / 2)); },
         32},
        {"more plants than bytes",
         [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8 - 40 - 4, int32(1000)); },
         32},
        {"a negative plant count",
         [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8 - 40 - 4, int32(-1)); },
         32},
        {"more poles than bytes",
         [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8, uint32(1000)); },
         32},
        {"a cut record", [](PowerRecord&, std::string& bytes) { bytes.resize(bytes.size() - 1); }, 32},
        {"a city of another size", [](PowerRecord&, std::string&) {}, 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Drop(mSaved);
        Drop(mLoaded);
        Leave();
        mCells = c.savedCells;
        Enter(mServer);
        mSaved = NewSimulator();
        ASSERT_TRUE(mSaved->Init());
        const std::string name = SaveSimulator();
        ASSERT_TRUE(Patch(name, kPowerRecordKey, [&](std::string& bytes) { c.change(*this, bytes); }));
        Leave();
        mCells = 32;
        Enter(mServer);

        mLoaded = NewSimulator();
        cPowerBuilding consumer(4, 4, 6, 6, 300, 0);
        ASSERT_TRUE(mLoaded->Init());
        mLoaded->DoOccupantInserted(&consumer);
        mLoaded->mbHaveCityData = false;
        const auto wires = mLoaded->mWireMap;
        EXPECT_FALSE(ReadPlainRecord(name, kPowerRecordKey, *mLoaded));
        // A refused record leaves Init to set the city up.
        EXPECT_FALSE(mLoaded->mbHaveCityData);
        EXPECT_EQ(mLoaded->mnConsumerCount, 1);
        EXPECT_EQ(mLoaded->GetMonthlyConsumption(5, 5), 300);
        EXPECT_EQ(mLoaded->mWireMap, wires);
        mLoaded->DoOccupantRemoved(&consumer);
    }
}
