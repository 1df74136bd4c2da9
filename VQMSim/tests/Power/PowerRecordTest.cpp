#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Power/PowerFixture.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"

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
    // Both simulators afresh, the saved one started in a city of the cells.
    void StartSavedIn(int32 cells)
    {
        Drop(mSaved);
        Drop(mLoaded);
        Leave();
        mCells = cells;
        Enter(mServer);
        mSaved = NewSimulator();
        ASSERT_TRUE(mSaved->Init());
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
    // Where the consumption map's column count lies: before its values, the
    // monthly and annual production and the plant counts of a city with no
    // plants and no poles.
    size_t ConsumptionCountOffset(const std::string& bytes) const
    {
        constexpr size_t kPerType = cVQMPowerSimulator::kPowerSourceTypeCount * 4;
        const size_t values = 2 * size_t(mCells) * size_t(mCells);
        return MapCountOffset(bytes) - 8 - kPerType - 4 - kPerType - 12 * kPerType - values - 8;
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

TEST_F(PowerRecord, ARecordThatDoesNotHoldACityWholeLeavesTheSimulatorAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(PowerRecord&, std::string&)> change;
    };
    const auto consumptionSides = [](uint32 columns, uint32 rows)
    {
        return [=](PowerRecord& test, std::string& bytes)
        {
            const size_t offset = test.ConsumptionCountOffset(bytes);
            ASSERT_EQ(std::memcmp(bytes.data() + offset, &test.mCells, 4), 0);
            PutPowerValue(bytes, offset, columns);
            PutPowerValue(bytes, offset + 4, rows);
        };
    };
    const Case cases[] = {
        {"a consumption map that is not square", consumptionSides(32, 16)},
        {"a consumption map of no cells", consumptionSides(0, 0)},
        {"more consumption cells than bytes", consumptionSides(200, 200)},
        {"a cycle state past the last",
         [](PowerRecord&, std::string& bytes) { PutPowerValue(bytes, bytes.size() - 4, uint32(5)); }},
        {"maps of another size", [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes), uint32(test.MapWords() / 2)); }},
        {"more plants than bytes", [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8 - 40 - 4, int32(1000)); }},
        {"a negative plant count", [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8 - 40 - 4, int32(-1)); }},
        {"more poles than bytes", [](PowerRecord& test, std::string& bytes)
         { PutPowerValue(bytes, test.MapCountOffset(bytes) - 8, uint32(1000)); }},
        {"a cut record", [](PowerRecord&, std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSavedIn(32);
        const std::string name = SaveSimulator();
        ASSERT_TRUE(Patch(name, kPowerRecordKey, [&](std::string& bytes) { c.change(*this, bytes); }));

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

// A city is made after its simulators are read: whichever city is open then,
// if any, says nothing of the record, and only the city the simulator starts
// in decides whether the record's cells are its own.
TEST_F(PowerRecord, TheCityTheSimulatorStartsInDecidesWhetherTheRecordIsKept)
{
    struct Case
    {
        const char* name;
        int32 savedCells;
        int32 cellsX, cellsZ;
        bool kept;
        int savedGridTract = 1;
    };
    const Case cases[] = {
        {"the same cells", 32, 32, 32, true},
        {"a larger city's cells", 64, 32, 32, false},
        {"a smaller city's cells", 16, 32, 32, false},
        {"a city of other rows", 32, 32, 16, false},
        // Only the grid gives way.
        {"a supply grid of coarser tracts", 32, 32, 32, true, 2},
    };
    const cScopedSavedTestGrids grids;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartSavedIn(c.savedCells);
        cPowerBuilding consumer(4, 4, 6, 6, 300, 0);
        mSaved->DoOccupantInserted(&consumer);
        mSaved->Power(5, 5);
        ASSERT_NE(mSaved->mpSupplyGrid, nullptr);
        mSaved->mpSupplyGrid->SetTractSize(c.savedGridTract);
        const std::string name = SaveSimulator();
        mSaved->DoOccupantRemoved(&consumer);
        Leave();

        mLoaded = NewSimulator();
        ASSERT_TRUE(LoadRecord(name, kPowerRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, *mLoaded))
            << "read with no city open";
        EXPECT_TRUE(mLoaded->mbHaveCityData);
        mCells = 32;
        Enter(mServer);
        mCity.mCellCountX = c.cellsX;
        mCity.mCellCountZ = c.cellsZ;
        ASSERT_TRUE(mLoaded->Init());
        EXPECT_TRUE(mLoaded->mbHaveCityData);
        EXPECT_EQ(mLoaded->IsPowered(5, 5), c.kept);
        EXPECT_EQ(mLoaded->GetMonthlyConsumption(5, 5), c.kept ? 300 : 0);
        EXPECT_EQ(mLoaded->mnConsumerCount, c.kept ? 1 : 0);
        EXPECT_EQ(mLoaded->mWireMap.size(), size_t(c.cellsX) * size_t(c.cellsX) / 32);
        const auto* grid = mLoaded->mpSupplyGrid;
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetTractSize(), 1);
        EXPECT_EQ(grid->GetTractCountX(), c.cellsX);
        EXPECT_EQ(grid->GetTractCountZ(), c.cellsZ);
    }
}

// A load can fail on another record after this one was read, and the
// simulator is then dropped without starting: what the record handed it
// (the supply grid here) goes with it. The leak checker fails this test
// otherwise.
TEST_F(PowerRecord, ASimulatorDroppedBeforeItStartsReleasesWhatItsRecordHeld)
{
    const cScopedSavedTestGrids grids;
    StartSavedIn(mCells);
    ASSERT_NE(mSaved->mpSupplyGrid, nullptr);
    mLoaded = NewSimulator();
    ASSERT_TRUE(
        LoadRecord(SaveSimulator(), kPowerRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, *mLoaded));
    ASSERT_NE(mLoaded->mpSupplyGrid, nullptr);
    Drop(mLoaded);
}
