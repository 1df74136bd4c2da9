/*
 * Drives the commercial and industrial simulators against a fake 16-cell city and checks what they
 * keep and save. Messages go straight into DoMessage, where an office coming or going marks the
 * proximity maps dirty and later interval messages recompute them step by step. The expected maps
 * come from a brute-force distance count. Save tests write a simulator to a record, load it into a
 * second one and compare maps and flags. SetUp points the WL globals at the fakes before the
 * simulator is made, and TearDown clears them after it is dropped.
 */
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/tests/Business/FakeBusinessBuilding.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using CommerceSim = cVQMCommercialSimulator;
constexpr Key kCommercialKey{0x7E0B0001, 0, 0};
constexpr Key kIndustrialKey{0x7E0B0002, 0, 0};
// The record starts with a two-byte version, so the flag that asks for a recompute is the third
// byte, at index 2.
constexpr size_t kNeedsRecomputeOffset = 2;
// The map value of a cell with no office to measure to. The longest distance in a 16-cell city is
// 15 + 15 = 30, so a real distance cannot be taken for it.
constexpr uint8 kFar = 255;

// The building map's key of an office building: 30 + wealth.
class cOfficeGrowth : public cResidentsGrowth
{
public:
    using cResidentsGrowth::GetBuildingMapKey;
    uint8 GetBuildingMapKey(PurposeType purpose, WealthType wealth) override
    {
        // Wealth 2 gives 32 and wealth 3 gives 33, the values the tests write into the building
        // map by hand; another purpose gives 0.
        return purpose == CommerceSim::kOfficePurpose ? uint8(30 + wealth) : 0;
    }
};

// The office demands, unless a test takes one away.
class cOfficeDemands : public cUncounted<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        if (offset != 0 || (id != CommerceSim::kMediumOfficeDemand && id != CommerceSim::kHighOfficeDemand) ||
            id == mMissing)
            return nullptr;
        return id == CommerceSim::kMediumOfficeDemand ? mpMedium : mpHigh;
    }
    cJXAutoRefCount<cIVQMDemand> mpMedium{new cVQMDemand};
    cJXAutoRefCount<cIVQMDemand> mpHigh{new cVQMDemand};
    uint32 mMissing = 0;
};

// The using declarations make inherited members public, so tests can put the simulator into a
// state directly instead of reaching it through messages.
class cTestCommercialSimulator : public cVQMCommercialSimulator
{
public:
    using cVQMCommercialSimulator::mbProximityDirty;
    using cVQMCommercialSimulator::mOfficeHighProximity;
    using cVQMCommercialSimulator::mOfficeMediumProximity;
    using cVQMCommercialSimulator::mProximityState;
};
} // namespace

// A city of 16 cells a side with a building map, the office demands and a
// class registry that makes grids that save themselves.
class CommercialTest : public SaveTest, public cOwnedSimulator<cTestCommercialSimulator>
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Set before any map is sized: SetTractSize takes the tract count from the city's cells at
        // that moment, here 16 tracts a side at size 1.
        mCity.mCells = 16;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spDemandSim = &mDemands;
        WL::spBuildingDevelopmentSim = &mGrowth;
        mGrowth.mpBuildingMap->SetTractSize(1);
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        SaveTest::TearDown();
    }
    void Send(uint32 type, cIVQMOccupant* occupant = nullptr,
              uint32 data3 = CommerceSim::kBuildingOccupantType)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        message->SetData3(data3);
        // DoMessage must answer true for messages it ignores too, such as a shop coming in, so
        // tests learn the effect from the simulator's fields.
        EXPECT_TRUE(mSimulator->DoMessage(message));
    }
    void NewDay() { Send(cVQMSimulator::kMsgNewDay); }
    void Idle() { Send(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle); }
    // Steps until both maps are up to date with nothing left to do.
    void Settle()
    {
        // A pass takes three steps, so ten leave room for three passes. The limit ends the loop if
        // the simulator does not come to rest, and the asserts below then report it.
        for (int steps = 0; steps < 10 && (mSimulator->mbProximityDirty ||
                                           mSimulator->mProximityState != CommerceSim::kStateRest);
             ++steps)
            NewDay();
        ASSERT_FALSE(mSimulator->mbProximityDirty);
        ASSERT_EQ(mSimulator->mProximityState, CommerceSim::kStateRest);
    }
    static const cIVQMSimGrid<uint8>* Raw(const cJXAutoRefCount<cIVQMSimGrid<uint8>>& map)
    {
        return static_cast<const cIVQMSimGrid<uint8>*>(map);
    }
    // The map's values, row by row.
    static std::vector<std::vector<int>> Values(const cIVQMSimGrid<uint8>* map)
    {
        // The outer index is z and the inner is x. Widening to int makes a failed comparison print
        // numbers instead of characters.
        std::vector<std::vector<int>> rows(size_t(map->GetTractCountZ()));
        for (int z = 0; z < map->GetTractCountZ(); ++z)
            for (int x = 0; x < map->GetTractCountX(); ++x)
                rows[size_t(z)].push_back(map->GetTractValue(x, z));
        return rows;
    }
    // The city-block distance to the nearest of the cells, 255 without one.
    std::vector<std::vector<int>> Distances(const std::vector<std::pair<int, int>>& cells) const
    {
        std::vector<std::vector<int>> rows(size_t(mCity.mCells),
                                           std::vector<int>(size_t(mCity.mCells), kFar));
        // Each cell is measured against each office and keeps the smallest result. With offices at
        // (2,3) and (9,14), cell (8,12) gets min(6 + 9, 1 + 2) = 3; with no offices the grid stays
        // at 255.
        for (int z = 0; z < mCity.mCells; ++z)
            for (int x = 0; x < mCity.mCells; ++x)
                for (const auto& [cellX, cellZ] : cells)
                    rows[size_t(z)][size_t(x)] =
                        std::min(rows[size_t(z)][size_t(x)], std::abs(x - cellX) + std::abs(z - cellZ));
        return rows;
    }
    std::string Save(const cIHBSerializable& record, const Key& key)
    {
        // The counter gives each save a name of its own, business0.vqm, business1.vqm and so on,
        // so a loop of saves does not write over an earlier one.
        const std::string name = "business" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, key, record);
        return name;
    }
    bool Load(const std::string& name, const Key& key, cIHBSerializable& record)
    {
        return LoadRecord(name, key, cVQMCOMSerializer::kCurrentSaveVersion, record);
    }
    std::string RecordBytes(const std::string& name, const Key& key)
    {
        std::string kept;
        EXPECT_TRUE(Patch(name, key, [&kept](std::string& bytes) { kept = bytes; }));
        return kept;
    }

    // As the first member it is built before mGrowth and destroyed after it, and so spans the life
    // of the building map held there.
    cScopedSavedTestGrids mGrids;
    cResidentsCity mCity;
    cResidentsServer mServer;
    cOfficeDemands mDemands;
    cOfficeGrowth mGrowth;
    cTestCommercialSimulator* mSimulator = nullptr;
    int mSaves = 0;
};

TEST_F(CommercialTest, InitJoinsTheClockForFourIntervalsAndMakesBothMapsOfTheCity)
{
    ASSERT_TRUE(mSimulator->Init());
    // Vectors compare in order, so this pins the order in which the intervals are joined as well
    // as which ones.
    EXPECT_EQ(mCity.mClock.mAgents, (std::vector<std::pair<int, uint32>>{{0, 2}, {10, 2}, {4, 2}, {6, 2}}));
    EXPECT_EQ(mServer.mSubscribed,
              (std::set<uint32>{CommerceSim::kMsgOccupantInserted, CommerceSim::kMsgOccupantRemoved}));
    for (auto [type, instance] : {std::pair{CommerceSim::kMediumOfficeType, CommerceSim::kMediumMapInstance},
                                  std::pair{CommerceSim::kHighOfficeType, CommerceSim::kHighMapInstance}})
    {
        const cIVQMSimGrid<uint8>* map = mSimulator->GetProximityMap(type);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetInstanceID(), instance);
        EXPECT_EQ(map->GetTractSize(), 1);
        EXPECT_EQ(map->GetTractCountX(), 16);
    }
    EXPECT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    EXPECT_EQ(mSimulator->GetProximityMap(CommerceSim::kMediumOfficeType), nullptr);
}

TEST_F(CommercialTest, InitFailsWithoutEitherOfficeDemand)
{
    // One demand is withheld at a time, and a new simulator in each round keeps a failed Init from
    // affecting the next.
    for (uint32 missing : {CommerceSim::kMediumOfficeDemand, CommerceSim::kHighOfficeDemand})
    {
        SCOPED_TRACE(missing);
        mDemands.mMissing = missing;
        Drop(mSimulator);
        mSimulator = NewSimulator();
        EXPECT_FALSE(mSimulator->Init());
    }
    WL::spDemandSim = nullptr;
    Drop(mSimulator);
    mSimulator = NewSimulator();
    EXPECT_FALSE(mSimulator->Init());
}

TEST_F(CommercialTest, OnlyTheTwoOfficeTypesHaveAMap)
{
    ASSERT_TRUE(mSimulator->Init());
    EXPECT_EQ(mSimulator->GetProximityMap(0x3320), Raw(mSimulator->mOfficeMediumProximity));
    EXPECT_EQ(mSimulator->GetProximityMap(0x3330), Raw(mSimulator->mOfficeHighProximity));
    // The neighbours 0x3310 and 0x3340 show that the match is exact and not a range.
    for (uint32 other : {0x3110u, 0x3310u, 0x3340u, 0x1320u, 0u})
        EXPECT_EQ(mSimulator->GetProximityMap(other), nullptr) << std::hex << other;
}

TEST_F(CommercialTest, AfterAnOfficeAppearsThreeStepsBringBothMapsUpToDateOneMapPerStep)
{
    ASSERT_TRUE(mSimulator->Init());
    Settle();
    const auto nothing = Distances({});
    ASSERT_EQ(Values(mSimulator->mOfficeMediumProximity), nothing);

    // The recompute reads offices from the building map, not from the message: three are written
    // here, and the message for one of them is enough to bring all three into the maps.
    mGrowth.mpBuildingMap->SetTractValue(2, 3, 32);
    mGrowth.mpBuildingMap->SetTractValue(9, 14, 32);
    mGrowth.mpBuildingMap->SetTractValue(12, 10, 33);
    // Residential buildings of the same wealth are no offices.
    mGrowth.mpBuildingMap->SetTractValue(0, 0, 12);
    cFakeBusinessBuilding office(2, 3, CommerceSim::kOfficePurpose, CommerceSim::kMediumWealth);
    Send(CommerceSim::kMsgOccupantInserted, &office);

    NewDay();
    EXPECT_EQ(Values(mSimulator->mOfficeMediumProximity), nothing) << "the first step only starts over";
    // The second step fills the medium map while the high map still holds its old values, so
    // between steps the two can differ in age.
    Idle();
    EXPECT_EQ(Values(mSimulator->mOfficeMediumProximity), Distances({{2, 3}, {9, 14}}));
    EXPECT_EQ(Values(mSimulator->mOfficeHighProximity), nothing);
    NewDay();
    // The third step completes the high map and ends the pass. From the office at (12,10), cell
    // (0,0) now holds 22.
    EXPECT_EQ(Values(mSimulator->mOfficeHighProximity), Distances({{12, 10}}));
    EXPECT_EQ(mSimulator->mProximityState, CommerceSim::kStateRest);
    EXPECT_FALSE(mSimulator->mbProximityDirty);
}

TEST_F(CommercialTest, OnlyOfficeBuildingsComingOrGoingMarkTheMapsDirty)
{
    cFakeBusinessBuilding office(1, 1, CommerceSim::kOfficePurpose, CommerceSim::kHighWealth);
    cFakeBusinessBuilding shop(1, 1, 2, CommerceSim::kHighWealth);
    cFakeBusinessBuilding home(1, 1, 1, CommerceSim::kMediumWealth);
    cUncounted<cFakeOccupant> faceless;
    struct Case
    {
        const char* name;
        uint32 type;
        cIVQMOccupant* occupant;
        uint32 data3;
        bool dirty;
    };
    const Case cases[] = {
        {"an office inserted", CommerceSim::kMsgOccupantInserted, &office, CommerceSim::kBuildingOccupantType,
         true},
        {"an office removed", CommerceSim::kMsgOccupantRemoved, &office, CommerceSim::kBuildingOccupantType,
         true},
        {"a shop", CommerceSim::kMsgOccupantInserted, &shop, CommerceSim::kBuildingOccupantType, false},
        {"a home", CommerceSim::kMsgOccupantRemoved, &home, CommerceSim::kBuildingOccupantType, false},
        {"an office said to be no building", CommerceSim::kMsgOccupantInserted, &office, 0x12345678, false},
        {"an occupant without a building face", CommerceSim::kMsgOccupantInserted, &faceless,
         CommerceSim::kBuildingOccupantType, false},
        {"no occupant", CommerceSim::kMsgOccupantInserted, nullptr, CommerceSim::kBuildingOccupantType,
         false},
    };
    ASSERT_TRUE(mSimulator->Init());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the flag a preceding office case has set; without this the shop case would start
        // dirty and fail.
        Settle();
        Send(c.type, c.occupant, c.data3);
        EXPECT_EQ(mSimulator->mbProximityDirty, c.dirty);
    }
}

TEST_F(CommercialTest, TheRecordSaysWhetherARecomputeIsDue)
{
    struct Case
    {
        bool dirty;
        int32 state;
        uint8 stored;
    };
    // The state itself is not saved, so a pass cut off at kStateMedium with the flag clear must be
    // stored as 1 to be started again after loading.
    const Case cases[] = {
        {false, CommerceSim::kStateRest, 0},  {true, CommerceSim::kStateRest, 1},
        {false, CommerceSim::kStateBegin, 1}, {false, CommerceSim::kStateMedium, 1},
        {false, CommerceSim::kStateHigh, 1},
    };
    ASSERT_TRUE(mSimulator->Init());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dirty << " " << c.state);
        mSimulator->mbProximityDirty = c.dirty;
        mSimulator->mProximityState = c.state;
        const std::string bytes = RecordBytes(Save(*mSimulator, kCommercialKey), kCommercialKey);
        ASSERT_GT(bytes.size(), kNeedsRecomputeOffset);
        // The length is given because the literal holds a zero byte, at which the string would
        // otherwise end. The two bytes are version 1, low byte first.
        EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2));
        EXPECT_EQ(uint8(bytes[kNeedsRecomputeOffset]), c.stored);
    }
}

TEST_F(CommercialTest, ARecordBringsBackBothMapsAndWhetherToRecompute)
{
    ASSERT_TRUE(mSimulator->Init());
    mSimulator->mOfficeMediumProximity->SetTractValues(7);
    mSimulator->mOfficeHighProximity->SetTractValue(4, 5, 9);
    mSimulator->mbProximityDirty = false;
    // The flag is clear but a pass is under way, so the true expected after loading can come from
    // the state alone.
    mSimulator->mProximityState = CommerceSim::kStateHigh;
    const std::string name = Save(*mSimulator, kCommercialKey);

    cTestCommercialSimulator* loaded = NewSimulator();
    loaded->mbProximityDirty = false;
    ASSERT_TRUE(Load(name, kCommercialKey, *loaded));
    EXPECT_TRUE(loaded->mbProximityDirty);
    EXPECT_EQ(loaded->mProximityState, CommerceSim::kStateRest) << "the state is not saved";
    // Init on a loaded simulator has to keep maps that fit the city rather than make empty ones.
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(Values(loaded->GetProximityMap(CommerceSim::kMediumOfficeType)),
              Values(mSimulator->mOfficeMediumProximity));
    EXPECT_EQ(Values(loaded->GetProximityMap(CommerceSim::kHighOfficeType)),
              Values(mSimulator->mOfficeHighProximity));
    EXPECT_EQ(loaded->GetProximityMap(CommerceSim::kHighOfficeType)->GetInstanceID(),
              CommerceSim::kHighMapInstance);
    loaded->Release();
}

TEST_F(CommercialTest, AMapNotOfOneValuePerCityCellRefusesTheRecord)
{
    struct Case
    {
        const char* name;
        int32 tractSize;
        int32 cells;
    };
    // Both cases give 8 tracts a side where 16 are needed: 16 / 2 with the wrong tract size, and 8
    // / 1 with the right size but the wrong city.
    const Case cases[] = {
        {"two cells a tract", 2, 16},
        {"another city's cells", 1, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Drop(mSimulator);
        mSimulator = NewSimulator();
        ASSERT_TRUE(mSimulator->Init());
        // The cell count is changed just while the map is resized, since SetTractSize reads it,
        // and is back at 16 before the save and load.
        mCity.mCells = c.cells;
        mSimulator->mOfficeHighProximity->SetTractSize(c.tractSize);
        mCity.mCells = 16;
        mSimulator->mbProximityDirty = true;
        const std::string name = Save(*mSimulator, kCommercialKey);

        cTestCommercialSimulator* loaded = NewSimulator();
        ASSERT_TRUE(loaded->Init());
        // Marks the state before the load. The record's medium map would fit, so taking it over
        // before the high map has been checked would show as a changed address or value.
        loaded->mOfficeMediumProximity->SetTractValues(3);
        loaded->mbProximityDirty = false;
        const cIVQMSimGrid<uint8>* medium = loaded->mOfficeMediumProximity;
        EXPECT_FALSE(Load(name, kCommercialKey, *loaded));
        EXPECT_EQ(Raw(loaded->mOfficeMediumProximity), medium);
        EXPECT_EQ(loaded->mOfficeMediumProximity->GetTractValue(0, 0), 3);
        // The record was saved with the flag set, so a clear flag shows that it was not taken over
        // either.
        EXPECT_FALSE(loaded->mbProximityDirty);
        loaded->Release();
    }
}

TEST_F(CommercialTest, InitReplacesMapsThatDoNotFitACityUnknownAtRead)
{
    ASSERT_TRUE(mSimulator->Init());
    mCity.mCells = 8;
    mSimulator->mOfficeMediumProximity->SetTractSize(1);
    mCity.mCells = 16;
    mSimulator->mbProximityDirty = false;
    const std::string name = Save(*mSimulator, kCommercialKey);

    cTestCommercialSimulator* loaded = NewSimulator();
    // With no cells known the size cannot be checked at reading, so Load accepts the map and
    // leaves the decision to Init.
    mCity.mCells = 0;
    ASSERT_TRUE(Load(name, kCommercialKey, *loaded));
    EXPECT_FALSE(loaded->mbProximityDirty);
    mCity.mCells = 16;
    // Init finds 8 tracts against 16 cells and makes a new map. The flag was loaded as clear, so
    // its being set afterwards comes from the replacement.
    ASSERT_TRUE(loaded->Init());
    EXPECT_EQ(loaded->mOfficeMediumProximity->GetTractCountX(), 16);
    EXPECT_EQ(loaded->mOfficeMediumProximity->GetInstanceID(), CommerceSim::kMediumMapInstance);
    EXPECT_TRUE(loaded->mbProximityDirty) << "the new map is computed afresh";
    loaded->Release();
}

TEST_F(CommercialTest, TheIndustrialRecordIsTheTwoBytesOfVersionOne)
{
    cJXAutoRefCount<cVQMIndustrialSimulator> industry(new cVQMIndustrialSimulator);
    EXPECT_TRUE(industry->Init());
    const std::string name = Save(*industry, kIndustrialKey);
    EXPECT_EQ(RecordBytes(name, kIndustrialKey), std::string("\x01\x00", 2));
    EXPECT_TRUE(ReadPlainRecord(name, kIndustrialKey, *industry));
    // Raises the version from 1 to 2 in its low byte; a record of a version the simulator does not
    // know must be refused.
    ASSERT_TRUE(Patch(name, kIndustrialKey, [](std::string& bytes) { bytes[0] = 2; }));
    EXPECT_FALSE(ReadPlainRecord(name, kIndustrialKey, *industry));
}
