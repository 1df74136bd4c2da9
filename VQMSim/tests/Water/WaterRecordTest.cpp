/*
 * Saves a plumbing simulator into a segment and reads it into a second one, checking that its
 * state survives, that damaged records are refused and that a record for another city size is
 * dropped at Init. The first simulator is started in SetUp, while the second stays unstarted
 * because reading comes before Init. Pipes and producers' buildings are saved as object
 * references, so the test registers a pipe class that the reader can create. The damage cases
 * overwrite bytes at offsets worked out from the record's layout, which must be kept in step with
 * what the simulator writes.
 */
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Water/WaterFixture.h"

#include <cstring>
#include <functional>

namespace
{
constexpr Key kWaterRecordKey{0x7E0D3002, 0, 0};
// Passed to LoadRecord with each read. It is separate from the uint16 at the front of the record,
// which the version cases change.
constexpr uint32 kWaterSaveVersion = 66;
// A null object reference; the record starts with its version and two of
// them, the grids being null here.
constexpr size_t kWaterNullReference = 8;
// The version takes 2 bytes and the two null grids 16, which puts the cell count at byte 18.
constexpr size_t kWaterCellCountOffset = 2 + 2 * kWaterNullReference;
// The record's tail: the pipe counts, no pipes, a null department and the
// four totals.
constexpr size_t kWaterPipeCountsFromEnd = 12 + kWaterNullReference + 4 * 8;

constexpr uint32 kSavedPipeClass = 0x7E5A0050;

// A pipe that saves its cell and that the registry makes when a record names
// it; the last reference deletes it.
class cSavedPipe : public cTestPipe, public cIHBSerializable
{
public:
    // Both arguments need defaults because the registry makes the pipe before its cell is known;
    // Read fills it in afterwards. The edges stay 0, as they are not saved.
    cSavedPipe(int x = 0, int z = 0) : cTestPipe(x, z, 0) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSerializable::kIID)
            return cTestPipe::QueryInterface(iid, out);
        *out = static_cast<cIHBSerializable*>(this);
        // Counted on the shared pipe count, like the references handed out by the base class.
        AddRef();
        return true;
    }
    // AddRef and Release come from both the pipe and the serializable base. Overriding them here
    // sends both to the one count, so a pipe held through either interface lives until the last
    // reference goes.
    uint32 AddRef() override { return cTestPipe::AddRef(); }
    uint32 Release() override
    {
        // The count is kept in a local because mRefs cannot be read once the object is deleted.
        const uint32 left = cTestPipe::Release();
        if (left == 0)
            delete this;
        return left;
    }
    uint32 GetHBCLSID() const override { return kSavedPipeClass; }
    // Read takes the same three values in the same order, so the two must change together.
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetSint32(mX);
        stream.SetSint32(mZ);
        stream.SetUint32(mNetworkFlag);
        return true;
    }
    bool Read(cIHBIStream& stream) override
    {
        // Stops at the first value that cannot be read, so a short stream fails the whole read.
        return stream.GetSint32(mX) && stream.GetSint32(mZ) && stream.GetUint32(mNetworkFlag);
    }
};

void RegisterSavedPipes()
{
    class cSavedPipeDirector : public cJXCOMDllDirector
    {
    public:
        cSavedPipeDirector()
        {
            // The new pipe leaves here with a count of 0, and the cast settles which of its bases
            // supplies the cIHBUnknown.
            AddCls(kSavedPipeClass,
                   []() -> cIHBUnknown* { return static_cast<cIHBSerializable*>(new cSavedPipe); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD3; }
    };
    // The static initializer runs once per process, so the call in every SetUp adds the director a
    // single time. The director is never deleted, since the global registry goes on using it.
    static cSavedPipeDirector* director = []
    {
        auto* made = new cSavedPipeDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

template <class T> void PutWaterValue(std::string& bytes, size_t offset, T value)
{
    // Overwrites in place and never grows the string, so offset plus the size of T must lie inside
    // it. T sets the width: uint16(3) changes two bytes and uint32(16) four.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}
} // namespace

// The plumbing simulator saved through a save segment and read back, whole
// or with changed bytes.
class WaterRecord : public SaveTest, public cWaterWorld
{
protected:
    using Sim = cVQMPlumbingSimulator;

    void SetUp() override
    {
        SaveTest::SetUp();
        RegisterSavedPipes();
        EnterWater(mServer);
        // No department: the budget's classes are not in this registry.
        WL::spBudgetSim = nullptr;
        mSaved = NewWaterSimulator();
        ASSERT_TRUE(mSaved->Init());
        // Not started here: each test loads into it first and then calls Init where it needs to.
        mLoaded = NewWaterSimulator();
    }
    void TearDown() override
    {
        // Both simulators go before mNodes is cleared, because their producers name those nodes as
        // occupants.
        Drop(mLoaded);
        Drop(mSaved);
        mNodes.clear();
        LeaveWater();
        SaveTest::TearDown();
    }
    std::string SaveSimulator()
    {
        // The counter gives each save its own file, water0.vqm, then water1.vqm, so a patched file
        // is never reused by a later case.
        const std::string name = "water" + std::to_string(mSaves++) + ".vqm";
        SaveRecord(name, kWaterRecordKey, *mSaved);
        return name;
    }
    // A producer in the saved simulator's list whose building is a saved node.
    void AddProducer(int32 x, int32 z, uint32 capacity)
    {
        cJXAutoRefCount<cTestNode> node(new cTestNode(kOccupantClass));
        mNodes.push_back(node);
        Sim::WaterProducer producer;
        // AddProducer(5, 6, 300) stands at (5, 6) on a lot from (5, 6) to (6, 7) with a production
        // of 150. The lot reaches one cell further each way, so x and z must stay below mCells - 1
        // to be accepted on reading.
        producer.x = producer.x1 = x;
        producer.z = producer.z1 = z;
        producer.x2 = x + 1;
        producer.z2 = z + 1;
        producer.capacity = capacity;
        producer.production = capacity / 2;
        producer.occupant = static_cast<cIVQMOccupant*>(node.operator->());
        // Goes straight into the list, past the insertion handler, so no cell is marked as a
        // producer's lot.
        mSaved->mProducers.push_back(producer);
    }

public:
    // For 32 by 32 cells this is 18 + 8 + 1024 + 16 = 1066. It is public because the damage cases
    // reach it through a WaterRecord reference, which a test derived from the fixture may not use
    // for protected members.
    size_t ProducerCountOffset() const { return kWaterCellCountOffset + 8 + size_t(mCells * mCells) + 16; }

protected:
    cTestPlumbingSimulator* mSaved = nullptr;
    cTestPlumbingSimulator* mLoaded = nullptr;
    std::vector<cJXAutoRefCount<cTestNode>> mNodes;
    int mSaves = 0;
};

TEST_F(WaterRecord, ARecordRoundTripsAndRestartsTheCycle)
{
    mSaved->CellState(3, 4) = Sim::kCellPipe | Sim::kCellLeft | Sim::kCellConsumer;
    // The last cell of the city, so a cell array cut short or shifted would show.
    mSaved->CellState(31, 31) = Sim::kCellProducerLot;
    AddProducer(5, 6, 300);
    AddProducer(20, 21, 80);
    mSaved->mnCycleCount = 17;
    mSaved->mReported = {100, 90, 7, 3};
    // Saved in the middle of a cycle on purpose: the loaded simulator must start again at
    // kStateBegin, not resume at the lots.
    mSaved->mnCycleState = Sim::kStateLots;

    ASSERT_TRUE(LoadRecord(SaveSimulator(), kWaterRecordKey, kWaterSaveVersion, *mLoaded));
    EXPECT_TRUE(mLoaded->mbHaveCityData);
    EXPECT_EQ(mLoaded->mCellState, mSaved->mCellState);
    EXPECT_EQ(mLoaded->mnCycleCount, 17);
    EXPECT_EQ(mLoaded->GetWaterProductionCapacity(), 100u);
    EXPECT_EQ(mLoaded->GetWaterConsumed(), 90u);
    EXPECT_EQ(mLoaded->GetWaterImported(), 7u);
    EXPECT_EQ(mLoaded->GetWaterExported(), 3u);
    EXPECT_EQ(mLoaded->mnCycleState, uint32(Sim::kStateBegin));
    ASSERT_EQ(mLoaded->GetNumWaterSources(), 2u);
    const Sim::WaterProducer& first = mLoaded->mProducers.front();
    EXPECT_EQ(first.x, 5);
    EXPECT_EQ(first.z2, 7);
    EXPECT_EQ(first.capacity, 300u);
    EXPECT_EQ(first.production, 150u);
    EXPECT_NE(first.occupant, nullptr);
    // Loaded, the city keeps its cell data through Init.
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(mLoaded->mCellState, mSaved->mCellState);
    EXPECT_FALSE(mLoaded->mbActive);
}

TEST_F(WaterRecord, PipesComeBackInOrderWithTheirCountsAndOneReferenceEach)
{
    cJXAutoRefCount<cSavedPipe> first(new cSavedPipe(3, 3)), second(new cSavedPipe(4, 3));
    // Set before insertion, so the simulator meets one pipe that is already distressed.
    second->SetNetworkFlag(Sim::kNetworkFlagDistressed);
    for (cSavedPipe* pipe : {static_cast<cSavedPipe*>(first), static_cast<cSavedPipe*>(second)})
        mSaved->DoOccupantInserted(pipe);
    mSaved->mfPipeDistress = 0.5f;
    mSaved->ApplyPipeFunding(0.0f);
    const uint32 distressed = mSaved->GetNumDistressedPipes();
    // Without this, two counts of zero would agree and the comparison after loading would prove
    // nothing.
    ASSERT_GT(distressed, 0u);

    ASSERT_TRUE(LoadRecord(SaveSimulator(), kWaterRecordKey, kWaterSaveVersion, *mLoaded));
    ASSERT_EQ(mLoaded->GetNumPipes(), 2u);
    EXPECT_EQ(mLoaded->GetNumDistressedPipes(), distressed);
    std::vector<std::pair<int, int>> cells;
    for (cIVQMPipeOccupant* pipe : mLoaded->mPipes)
    {
        auto* loaded = static_cast<cSavedPipe*>(pipe);
        cells.emplace_back(loaded->mX, loaded->mZ);
        // The loaded list holds the single reference. A second one would mean the pipe is never
        // deleted.
        EXPECT_EQ(loaded->mRefs, 1);
    }
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{3, 3}, {4, 3}}));
    // Gives back the saved simulator's references, so the two local pointers hold the last ones
    // and delete the pipes when the test body ends.
    for (cSavedPipe* pipe : {static_cast<cSavedPipe*>(first), static_cast<cSavedPipe*>(second)})
        mSaved->DoOccupantRemoved(pipe);
}

TEST_F(WaterRecord, ARecordThatDoesNotFitLeavesTheSimulatorAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(WaterRecord&, std::string&)> change;
    };
    // Each entry spoils one value of an otherwise good record. The producer's fifth int32 is set
    // to -1, outside the city, and to 0, which is inside but below the lot's start at (5, 6). The
    // pipe count sits 12 + 8 + 32 = 52 bytes before the end, which holds only while no pipes are
    // saved.
    const Case cases[] = {
        {"an older version", [](WaterRecord&, std::string& bytes) { PutWaterValue(bytes, 0, uint16(3)); }},
        {"a newer version", [](WaterRecord&, std::string& bytes) { PutWaterValue(bytes, 0, uint16(5)); }},
        {"fewer cells than the record holds",
         [](WaterRecord&, std::string& bytes) { PutWaterValue(bytes, kWaterCellCountOffset, uint32(16)); }},
        {"no cells",
         [](WaterRecord&, std::string& bytes) { PutWaterValue(bytes, kWaterCellCountOffset, uint32(0)); }},
        {"more producers than bytes", [](WaterRecord& test, std::string& bytes)
         { PutWaterValue(bytes, test.ProducerCountOffset(), uint32(100000)); }},
        {"a producer's cell outside the city", [](WaterRecord& test, std::string& bytes)
         { PutWaterValue(bytes, test.ProducerCountOffset() + 8, int32(32)); }},
        {"a producer's lot outside the city", [](WaterRecord& test, std::string& bytes)
         { PutWaterValue(bytes, test.ProducerCountOffset() + 8 + 4 * 4, int32(-1)); }},
        {"a producer's lot turned inside out", [](WaterRecord& test, std::string& bytes)
         { PutWaterValue(bytes, test.ProducerCountOffset() + 8 + 4 * 4, int32(0)); }},
        {"more pipes than bytes", [](WaterRecord&, std::string& bytes)
         { PutWaterValue(bytes, bytes.size() - kWaterPipeCountsFromEnd, uint32(1000)); }},
        {"a cut record", [](WaterRecord&, std::string& bytes) { bytes.resize(bytes.size() - 1); }},
    };
    // Gives the producer cases an entry to spoil.
    AddProducer(5, 6, 300);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = SaveSimulator();
        std::string saved;
        ASSERT_TRUE(Patch(name, kWaterRecordKey,
                          [&](std::string& bytes)
                          {
                              uint32 cells = 0;
                              std::memcpy(&cells, bytes.data() + kWaterCellCountOffset, 4);
                              // Checks that the offset still lands on the cell count, 1024 or
                              // mCells as the record stores it, before anything is changed; a
                              // moved layout fails here and not as a misleading refusal.
                              ASSERT_EQ(cells, uint32(mCells));
                              c.change(*this, bytes);
                          }));
        Drop(mLoaded);
        mLoaded = NewWaterSimulator();
        // A marker the saved simulator was not given. Finding it after the refused read shows that
        // the count was not overwritten.
        mLoaded->mnCycleCount = 5;
        EXPECT_FALSE(LoadRecord(name, kWaterRecordKey, kWaterSaveVersion, *mLoaded));
        // A refused record leaves Init to set the city up.
        EXPECT_FALSE(mLoaded->mbHaveCityData);
        EXPECT_EQ(mLoaded->mnCycleCount, 5);
        EXPECT_EQ(mLoaded->GetNumWaterSources(), 0u);
        EXPECT_TRUE(mLoaded->mCellState.empty());
    }
}

// A city is made after its simulators are read: its cells are known only
// when the simulator starts in it.
TEST_F(WaterRecord, ARecordOfAnotherCitysCellsIsSetAsideWhenTheSimulatorStarts)
{
    mSaved->CellState(3, 4) = Sim::kCellPipe;
    AddProducer(5, 6, 300);
    const std::string name = SaveSimulator();
    // With no city there is no size to compare against, so the read must succeed and keep its
    // producer.
    WL::spCity = nullptr;
    ASSERT_TRUE(LoadRecord(name, kWaterRecordKey, kWaterSaveVersion, *mLoaded));
    ASSERT_EQ(mLoaded->GetNumWaterSources(), 1u);

    // Both (3, 4) and (5, 6) would fit in a 16 by 16 city, so it is the differing size, not a
    // stray position, that makes Init discard the data.
    mCity.mCellCountX = mCity.mCellCountZ = 16;
    WL::spCity = &mCity;
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_TRUE(mLoaded->mbHaveCityData);
    EXPECT_EQ(mLoaded->mCellState, std::vector<uint8>(16 * 16, 0));
    EXPECT_EQ(mLoaded->GetNumWaterSources(), 0u);
}
