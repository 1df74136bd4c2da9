/*
 * Saves a residential simulator to a record, reads it into a second one and checks what came
 * across, also after bytes were changed or cut in between. The fixture holds a started simulator
 * to save from and another to load into, and gives each save its own file. The layout helper finds
 * the fields to overwrite, counting forwards to the early ones and backwards from the end to the
 * building lists. Loading and starting are separate steps: a load takes what the record holds, and
 * Init afterwards fits grids and tract sizes to the city.
 */
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <cstring>

namespace
{
constexpr Key kResidentialRecordKey{0x7E0D3101, 0, 0};
constexpr uint32 kResidentialSaveVersion = 66;
// The first reserved float, set to a value no other field holds so that a
// test can find the fields around it.
constexpr float kReservedMarker = 4321.5f;
// Grid references before the reserved floats, and the bytes of the sizes
// and counts among them.
constexpr size_t kGridReferences = 25;
// The version takes 2 bytes and five fields of 4 bytes make up the rest, 22 in all. Taken off the
// marker's offset, they leave just the 25 references.
constexpr size_t kGridFieldBytes = 2 + 4 + 4 + 4 + 4 + 4;
// The record's tail after the hospital lists: an empty health-affecting
// list, the scan (state, x, z, step, rectangle), the life expectancy sum,
// the accumulator and the two auto-budget flags.
constexpr size_t kTailBytes = 4 + 29 + 8 + 4 + 2;
// A type list count and its empty lists.
constexpr size_t kSchoolListBytes = 4 + 7 * 4;
constexpr size_t kHospitalListBytes = 4 + 3 * 4;

// Copies with memcpy because the fields are packed behind a 2-byte version, so a 4-byte value can
// lie at an offset unfit for direct access. T decides how many bytes are overwritten, which is why
// callers spell out uint16, int32 or uint32. The offset plus the size of T has to stay inside the
// string.
template <class T> void PutResidentialValue(std::string& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <class T> T ResidentialValueAt(const std::string& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Where the fields lie in a record whose grids are all there and whose
// new-building and type lists are empty.
struct tResidentialLayout
{
    // Needs a record that contains the marker. In one of 1000 bytes the hospital lists start at
    // 1000 - 47 - 16 = 937 and the school lists 32 bytes earlier, at 905; a single filed building
    // would shift both.
    explicit tResidentialLayout(const std::string& bytes)
    {
        const char* marker = reinterpret_cast<const char*>(&kReservedMarker);
        // The length is passed because the float's bytes include a zero, at which a string built
        // from the pointer alone would end.
        reserved = bytes.find(std::string(marker, 4));
        // Holds as long as all 25 references are equally long, be they all to grids or all null.
        // With references of 10 bytes the marker lies at 22 + 250 = 272, and (272 - 22) / 25 gives
        // the 10 back.
        reference = (reserved - kGridFieldBytes) / kGridReferences;
        hospitalLists = bytes.size() - kTailBytes - kHospitalListBytes;
        schoolLists = hospitalLists - kSchoolListBytes;
    }
    size_t PopulationTractSize() const { return 2 + 4 + 3 * reference + 0; }
    // Skips the tract size itself and four references. With 10-byte references the tract size lies
    // at 2 + 4 + 30 = 36, this count at 36 + 4 + 40 = 80 and the hospital count, seven map
    // references on, at 80 + 4 + 70 = 154.
    size_t SchoolCoverageCount() const { return PopulationTractSize() + 4 + 4 * reference; }
    size_t HospitalCoverageCount() const { return SchoolCoverageCount() + 4 + 7 * reference; }
    size_t DailyState() const { return reserved + 8; }

    size_t reserved = 0;
    size_t reference = 0;
    size_t schoolLists = 0;
    size_t hospitalLists = 0;
};
} // namespace

// The residential simulator saved through a save segment with the grids and
// buildings it refers to, and read back whole, changed or from an older
// version.
class ResidentialRecord : public ResidentsTest
{
protected:
    // The marker is set on mSimulator once it has started, so the layout can be worked out for the
    // records saved from it. mLoaded gets no Init here, because a load has to come before it.
    void SetUp() override
    {
        ResidentsTest::SetUp();
        Start();
        mSimulator->mfReserved1 = kReservedMarker;
        mLoaded = NewSimulator();
    }
    // The loaded simulator goes before the base fixture takes down its surroundings. A test that
    // replaces mLoaded leaves the new one to be dropped here.
    void TearDown() override
    {
        Drop(mLoaded);
        ResidentsTest::TearDown();
    }
    // Names run residents0.vqm, residents1.vqm and so on, so a later save does not overwrite an
    // earlier one that a test still compares with.
    std::string Save(const cIHBSerializable& simulator)
    {
        const std::string name = "residents" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kResidentialRecordKey, simulator);
        return name;
    }
    std::string Bytes(const std::string& name) { return Records(name)[kResidentialRecordKey]; }
    // Reads into mLoaded as it stands, so repeated loads in a test land on the same simulator.
    // False means the record was refused.
    bool Load(const std::string& name)
    {
        return LoadRecord(name, kResidentialRecordKey, kResidentialSaveVersion, *mLoaded);
    }
    // The saved simulator, its bytes changed, read into the loaded one.
    bool LoadChanged(const std::function<void(std::string&)>& change)
    {
        const std::string name = Save(*mSimulator);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns bool.
        EXPECT_TRUE(Patch(name, kResidentialRecordKey, change));
        return Load(name);
    }
    // A building the record can save, filed in the list.
    void FileSaved(cResidential::OccupantList& list, uint32 value)
    {
        Node node = MakeNode(kOccupantClass, value);
        // The list takes a plain pointer, so the node is unwrapped by hand. The cast relies on the
        // node being made from the occupant class.
        cTestResidentialSimulator::File(list, static_cast<cIVQMOccupant*>(node.operator->()));
    }

    cTestResidentialSimulator* mLoaded = nullptr;
    int mSaves = 0;
};

TEST_F(ResidentialRecord, ARecordReadsBackWholeAndWritesTheSameBytesAgain)
{
    mSimulator->meDailyState = cResidential::kStateHospitalCoverage;
    // Cleared before saving, so the dirty flag found after the load can only have been set by the
    // load.
    mSimulator->mbCycleDirty = false;
    mSimulator->mnPopulation = 321;
    mSimulator->mnPopulationAccumulator = 17;
    // Needs more than 32 bits: cut to its low half, this sum would read back as 2.
    mSimulator->mnLifeExpectancySum = 0x100000002ull;
    mSimulator->mbGlobalAutoBudgetHospitals = true;
    mSimulator->mSchoolDepartment.mbOnStrike = true;
    mSimulator->mSchoolDepartment.mnStrikeStartDay = 900;
    mSimulator->mSchoolDepartment.mfMaxFunding = 1.5f;
    mSimulator->mpEQGrids[1]->SetTractValue(1, 2, 42.5f);
    mSimulator->mpPopulationGrids[2]->SetTractValue(3, 3, 77);
    // One new school and two in list 2 give the school count of 3 checked below. The
    // health-affecting building enters neither that count nor the hospital count of 1.
    FileSaved(mSimulator->mNewSchools, 1);
    FileSaved(mSimulator->mSchoolLists[2], 2);
    FileSaved(mSimulator->mSchoolLists[2], 3);
    FileSaved(mSimulator->mHospitalLists[1], 4);
    FileSaved(mSimulator->mNewHealthAffectingBuildings, 5);

    const std::string first = Save(*mSimulator);
    ASSERT_TRUE(Load(first));
    // Saved again before Init, so the bytes compared show what the load alone restored.
    const std::string second = Save(*mLoaded);
    EXPECT_EQ(Bytes(second), Bytes(first));

    EXPECT_EQ(mLoaded->meDailyState, uint32(cResidential::kStateHospitalCoverage));
    // A cycle saved part way is dirty.
    EXPECT_TRUE(mLoaded->mbCycleDirty);
    EXPECT_EQ(mLoaded->mnPopulation, 321);
    EXPECT_EQ(mLoaded->mnPopulationAccumulator, 17);
    EXPECT_EQ(mLoaded->mnLifeExpectancySum, 0x100000002ull);
    EXPECT_TRUE(mLoaded->mbGlobalAutoBudgetHospitals);
    EXPECT_FALSE(mLoaded->mbGlobalAutoBudgetSchools);
    EXPECT_TRUE(mLoaded->SchoolIsOnStrike());
    EXPECT_EQ(mLoaded->mSchoolDepartment.mnStrikeStartDay, 900u);
    EXPECT_EQ(mLoaded->mSchoolDepartment.mfMaxFunding, 1.5f);
    // With tracts of 4 cells, tract (1, 2) begins at cell (4, 8), and wealth 2 is the grid at
    // index 1.
    EXPECT_EQ(mLoaded->GetCellEQByWealth(4, 8, 2), 42.5f);
    EXPECT_EQ(mLoaded->mSchoolLists[2].size(), 2u);
    EXPECT_EQ(mLoaded->GetSchoolBuildingCount(), 3u);
    EXPECT_EQ(mLoaded->GetHospitalBuildingCount(), 1u);
    // The record brings the tract sizes with it, while the population tunables stay marked as
    // unread after a load.
    EXPECT_TRUE(mLoaded->mbTractSizesSet);
    EXPECT_FALSE(mLoaded->mbPopulationTunablesRead);

    // Init keeps what was loaded and goes on from it.
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->GetCellEQByWealth(4, 8, 2), 42.5f);
    EXPECT_EQ(mLoaded->meDailyState, uint32(cResidential::kStateHospitalCoverage));
    EXPECT_EQ(mLoaded->mnPopulation, 321);
}

TEST_F(ResidentialRecord, ASaveDuringADistanceExpansionLoadsAtItsPreparation)
{
    struct Case
    {
        uint32 saved;
        uint32 loaded;
    };
    // States 1, 2 and 3 move up by 12 to the preparing states 13, 14 and 15. The other rows come
    // back unchanged, so a save made during the preparation itself is not moved a second time.
    const Case cases[] = {{1, 13}, {2, 14}, {3, 15}, {4, 4}, {13, 13}, {10, 10}};
    for (const Case& c : cases)
    {
        mSimulator->meDailyState = c.saved;
        ASSERT_TRUE(Load(Save(*mSimulator))) << c.saved;
        EXPECT_EQ(mLoaded->meDailyState, c.loaded) << c.saved;
    }
}

TEST_F(ResidentialRecord, OlderVersionsLackTheScanAndTheFlagsAndKeptPercents)
{
    mSimulator->meDailyState = cResidential::kStatePopulationPass;
    mSimulator->mnPopulationAccumulator = 17;
    mSimulator->mnLifeExpectancySum = 99;
    mSimulator->mbGlobalAutoBudgetSchools = true;
    int32 x = 0, z = 0;
    // Two steps leave the scan running with mX at 1, which tells it from a scan reset to 0.
    mSimulator->mScanIterator.Next(x, z);
    mSimulator->mScanIterator.Next(x, z);
    // Both figures are in percent, as older records kept them: 120 stands for 1.2 and 90 for 0.9.
    mSimulator->mHealthDepartment.mfMaxFunding = 120.0f;
    mSimulator->mHealthDepartment.mfStrikeEndRatio = VQMPercentage(90.0f);
    struct Case
    {
        uint16 version;
        size_t cut;
        uint32 state;
        int32 accumulator;
        bool scanKept;
        float maxFunding;
        float endRatio;
    };
    // Each cut takes off the end what its version lacks. Version 2 loses scan, sum, accumulator
    // and flags, 29 + 8 + 4 + 2 = 43 bytes, and without a scan its population pass has to begin
    // again. Version 3 loses accumulator and flags, 4 + 2 = 6, and versions 5 and 6 just the two
    // flags. The maximum funding is divided by 100 for versions 2 and 3, the strike ratio for
    // version 5 too.
    const Case cases[] = {
        {2, 43, cResidential::kStateBeginPopulation, 0, false, 1.2f, 0.9f},
        {3, 6, cResidential::kStatePopulationPass, 0, true, 1.2f, 0.9f},
        {5, 2, cResidential::kStatePopulationPass, 17, true, 120.0f, 0.9f},
        {6, 2, cResidential::kStatePopulationPass, 17, true, 120.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(LoadChanged(
            [&](std::string& bytes)
            {
                PutResidentialValue(bytes, 0, c.version);
                bytes.resize(bytes.size() - c.cut);
            }));
        EXPECT_EQ(mLoaded->meDailyState, c.state);
        EXPECT_EQ(mLoaded->mnPopulationAccumulator, c.accumulator);
        EXPECT_EQ(mLoaded->mnLifeExpectancySum, c.scanKept ? 99u : 0u);
        EXPECT_EQ(mLoaded->mScanIterator.mState,
                  c.scanKept ? ScanningIterator::kRunning : ScanningIterator::kNotStarted);
        EXPECT_EQ(mLoaded->mScanIterator.mX, c.scanKept ? 1 : 0);
        // The saved flag was true, so false shows that the load filled in a default for the
        // missing byte.
        EXPECT_FALSE(mLoaded->mbGlobalAutoBudgetSchools);
        EXPECT_FLOAT_EQ(mLoaded->mHealthDepartment.mfMaxFunding, c.maxFunding);
        EXPECT_FLOAT_EQ(mLoaded->mHealthDepartment.mfStrikeEndRatio.GetFraction(), c.endRatio);
    }
}

TEST_F(ResidentialRecord, ARecordThatDoesNotFitIsRefusedAndLeavesTheSimulatorAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> change;
    };
    // Each change spoils one thing and keeps the rest, so the refusal can be put down to it. The
    // four counts are one off the right 7 or 3, state 16 is one past 15, and a size of 3 is no
    // power of two, which the grids' tract shift calls for.
    const Case cases[] = {
        {"a newer version", [](std::string& bytes) { PutResidentialValue(bytes, 0, uint16(8)); }},
        {"six school coverage maps", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).SchoolCoverageCount(), uint32(6)); }},
        {"four hospital coverage maps", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).HospitalCoverageCount(), uint32(4)); }},
        {"a daily state past the last", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).DailyState(), uint32(16)); }},
        {"eight school lists", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).schoolLists, uint32(8)); }},
        {"two hospital lists", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).hospitalLists, uint32(2)); }},
        {"a tract size past the largest city", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).PopulationTractSize(), int32(512)); }},
        {"a tract size of three", [](std::string& bytes)
         { PutResidentialValue(bytes, tResidentialLayout(bytes).PopulationTractSize(), int32(3)); }},
        {"a cut record", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    // The layout the cases rely on.
    {
        const std::string bytes = Bytes(Save(*mSimulator));
        const tResidentialLayout layout(bytes);
        // Stops the test if an offset is wrong, since a patch in the wrong place could be refused
        // for another reason and still look like a pass.
        ASSERT_EQ(ResidentialValueAt<int32>(bytes, layout.PopulationTractSize()), 4);
        ASSERT_EQ(ResidentialValueAt<uint32>(bytes, layout.SchoolCoverageCount()), 7u);
        ASSERT_EQ(ResidentialValueAt<uint32>(bytes, layout.HospitalCoverageCount()), 3u);
        ASSERT_EQ(ResidentialValueAt<uint32>(bytes, layout.schoolLists), 7u);
        ASSERT_EQ(ResidentialValueAt<uint32>(bytes, layout.hospitalLists), 3u);
    }
    ASSERT_TRUE(mLoaded->Init());
    // Set by hand after Init, so a load that wrote some fields before it refused the record would
    // show in the checks below.
    mLoaded->meDailyState = cResidential::kStateSchoolGrades;
    mLoaded->mnPopulation = 55;
    mLoaded->mpEQGrids[0]->SetTractValue(0, 0, 9.0f);
    cResidentsBuilding& school = Building({0x150F});
    cTestResidentialSimulator::File(mLoaded->mSchoolLists[0], &school);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadChanged(c.change));
        EXPECT_EQ(mLoaded->meDailyState, uint32(cResidential::kStateSchoolGrades));
        EXPECT_EQ(mLoaded->mnPopulation, 55);
        EXPECT_EQ(mLoaded->GetCellEQByWealth(0, 0, 1), 9.0f);
        EXPECT_EQ(mLoaded->mSchoolLists[0], cResidential::OccupantList{&school});
    }
}

// The grids are read after the simulator's record and the city's own record
// after both, so a record is checked against the city only when it starts.
TEST_F(ResidentialRecord, GridsOfAnotherCitySizeGiveWayToNewOnesWhenTheSimulatorStarts)
{
    // Saved while the city still has 32 cells, so the record refers to grids of that size.
    const std::string name = Save(*mSimulator);
    Drop(mLoaded);
    Leave();
    mCity.mCells = 64;
    Enter();
    mLoaded = NewSimulator();
    EXPECT_TRUE(Load(name));
    ASSERT_TRUE(mLoaded->Init());
    for (const auto& grid : mLoaded->mpPopulationGrids)
    {
        ASSERT_TRUE(grid);
        // Tracts times cells per tract give the width covered. A grid kept from the smaller city
        // would give 8 << 2 = 32 here.
        EXPECT_EQ(grid->GetTractCountX() << grid->GetTractShift(), 64);
    }
}

TEST_F(ResidentialRecord, ATractSizePastTheCityGivesWayToTheDevelopersWhenTheSimulatorStarts)
{
    cTestResidentialSimulator* unstarted = NewSimulator();
    // SetUp marks only mSimulator, and the layout cannot be found without the marker. This
    // simulator has had no Init, so its 25 grid references are null and equally long.
    unstarted->mfReserved1 = kReservedMarker;
    const std::string name = Save(*unstarted);
    Drop(unstarted);
    // Both sizes go into the same file, the second over the first. A size of 32 makes the whole
    // city one tract and is kept. A size of 64 passes the load but would leave 32 / 64 = 0 tracts,
    // so Init goes back to the default.
    for (int32 size : {32, 64})
    {
        ASSERT_TRUE(
            Patch(name, kResidentialRecordKey,
                  [size](std::string& bytes)
                  { PutResidentialValue(bytes, tResidentialLayout(bytes).PopulationTractSize(), size); }));
        cTestResidentialSimulator* loaded = NewSimulator();
        // A record without grids refers to no saved objects.
        ASSERT_TRUE(ReadPlainRecord(name, kResidentialRecordKey, *loaded)) << size;
        ASSERT_TRUE(loaded->Init());
        EXPECT_EQ(loaded->mnPopulationTractSize, size == 32 ? 32 : cTestResidentialSimulator::kDefaultPopulationTractSize)
            << size;
        ASSERT_TRUE(loaded->mpPopulationGrids[0]);
        EXPECT_GT(loaded->mpPopulationGrids[0]->GetTractCountX(), 0) << size;
        Drop(loaded);
    }
}
