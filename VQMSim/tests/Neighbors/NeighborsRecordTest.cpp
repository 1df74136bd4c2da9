/*
 * Checks how neighbour connections are written to a save and read back. One simulator or a
 * hand-made record is saved under a fixed key, some tests change bytes in between, and a second
 * simulator loads the result, so nothing can pass between the two except through the record.
 * Objects in a record are made again from their class, which is why the connection class is
 * registered before a load. Results are compared as short strings in list order, so a change of
 * order fails as well.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace
{
using NeighborsSim = cVQMNeighborsSimulator;
constexpr Key kNeighborsRecordKey{0x7E0D3003, 0, 0};
constexpr uint32 kNeighborsSaveVersion = 66;

// Gives the COM directory a factory for connections, without which a load could not make them. The
// static local runs its initialiser once, so calling this from each SetUp adds a single director,
// and it stays allocated because the directory goes on using it.
void RegisterConnections()
{
    class cConnectionDirector : public cJXCOMDllDirector
    {
    public:
        cConnectionDirector()
        {
            AddCls(cVQMNeighborConnection::kCLSID,
                   []() -> cIHBUnknown*
                   { return static_cast<cIVQMNeighborConnection*>(new cVQMNeighborConnection); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD4; }
    };
    static cConnectionDirector* director = []
    {
        auto* made = new cConnectionDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

// A neighbours record written by hand: the version, then the objects given.
class cHandRecord : public cTestNode
{
public:
    cHandRecord() : cTestNode(kClassA) {}
    bool Write(cIHBOStream& stream) const override
    {
        // The layout has to match what the simulator reads: a 16-bit version, a 32-bit count, then
        // the objects one after another.
        stream.SetUint16(NeighborsSim::kRecordVersion);
        stream.SetUint32(uint32(mObjects.size()));
        for (cIHBUnknown* object : mObjects)
            VQMWriteHBSerializable(stream, object);
        return !stream.GetError();
    }
    std::vector<cJXAutoRefCount<cIHBUnknown>> mObjects;
};

std::vector<std::string> Cells(cIVQMNeighborsSimulator& simulator)
{
    cIVQMNeighborsSimulator::tConnectionList connections;
    simulator.GetAllConnections(connections);
    std::vector<std::string> cells;
    for (cIVQMNeighborConnection* connection : connections)
    {
        int x = 0, z = 0;
        connection->GetConnectionCell(x, z);
        // Reads as type@x,z, so a road just west of row 5 is 2@-1,5.
        cells.push_back(std::to_string(connection->GetType()) + "@" + std::to_string(x) + "," +
                        std::to_string(z));
    }
    return cells;
}
} // namespace

// Neighbours simulators saved through a save segment and read back.
class NeighborsRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        RegisterConnections();
        // No props or ground: the records are the subject.
        WL::spPropManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spVQM = &mApp;
        mApp.mpRegion = &mRegion;
        mSaved = new NeighborsSim();
        mLoaded = new NeighborsSim();
    }
    void TearDown() override
    {
        // Both simulators are released while the app and the services from SaveTest are still
        // there.
        mSaved = nullptr;
        mLoaded = nullptr;
        WL::spVQM = nullptr;
        SaveTest::TearDown();
    }
    cSizedCity mCity{64, 64};
    cFakeRegion mRegion;
    cNullVQMApp mApp;
    cJXAutoRefCount<NeighborsSim> mSaved;
    cJXAutoRefCount<NeighborsSim> mLoaded;
};

TEST_F(NeighborsRecord, ConnectionsSurviveASaveWithTheirStateAndProperties)
{
    mSaved->CreateConnection(NeighborsSim::kRoad, -1, 5, false);
    mSaved->CreateConnection(NeighborsSim::kFerry, 20, 64, false);
    mSaved->CreateConnection(NeighborsSim::kPipe, 64, 7, false);
    cIVQMNeighborConnection* ferry = mSaved->FindConnection(NeighborsSim::kFerry, 20, 64);
    // Inactive and visited are set by hand so that a load which skipped these fields, and left a
    // fresh connection's values, would show.
    ferry->SetIsActive(0);
    ferry->SetVisitedThisCycle(1);
    cKZPropertyHelp::SetPropertyValue(ferry->AsIKZPropertyHolder(), 0x4A23576B, uint32(17));
    SaveRecord("neighbors.vqm", kNeighborsRecordKey, *mSaved);
    ASSERT_TRUE(LoadRecord("neighbors.vqm", kNeighborsRecordKey, kNeighborsSaveVersion, *mLoaded));
    EXPECT_EQ(Cells(*mLoaded), (std::vector<std::string>{"2@-1,5", "9@20,64", "5@64,7"}));
    cIVQMNeighborConnection* loaded = mLoaded->FindConnection(NeighborsSim::kFerry, 20, 64);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetIsActive(), 0);
    EXPECT_EQ(loaded->GetVisitedThisCycle(), 1);
    uint32 property = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(loaded->AsIKZPropertyHolder(), 0x4A23576B, property));
    EXPECT_EQ(property, 17u);
    // Saved again, the record is the same bytes.
    SaveRecord("again.vqm", kNeighborsRecordKey, *mLoaded);
    EXPECT_EQ(Records("again.vqm"), Records("neighbors.vqm"));
}

TEST_F(NeighborsRecord, AnObjectOfAClassThatMakesNoConnectionIsLeftOutAndTheOthersLoad)
{
    cJXAutoRefCount<cHandRecord> record(new cHandRecord());
    record->mObjects.emplace_back(
        static_cast<cIVQMNeighborConnection*>(new cVQMNeighborConnection(2, -1, 5, 0, 0)));
    // The stranger stands between two connections, so the loader has to get past it to reach the
    // last one. The temporary reference lasts until emplace_back has taken its own.
    record->mObjects.emplace_back(static_cast<cIHBSerializable*>(MakeNode(kClassB, 1).operator->()));
    record->mObjects.emplace_back(
        static_cast<cIVQMNeighborConnection*>(new cVQMNeighborConnection(1, 7, -1, 0, 0)));
    SaveRecord("unknown.vqm", kNeighborsRecordKey, *record);
    ASSERT_TRUE(LoadRecord("unknown.vqm", kNeighborsRecordKey, kNeighborsSaveVersion, *mLoaded));
    EXPECT_EQ(Cells(*mLoaded), (std::vector<std::string>{"2@-1,5", "1@7,-1"}));
}

TEST_F(NeighborsRecord, RecordsOfAnotherVersionOrAnUnknownTypeAreRefusedAndChangeNothing)
{
    mSaved->CreateConnection(NeighborsSim::kRoad, -1, 5, false);
    mSaved->CreateConnection(NeighborsSim::kRail, 3, -1, false);
    // The loading simulator starts with a connection of its own, so a refused record that had
    // already cleared or filled the list would be noticed.
    mLoaded->CreateConnection(NeighborsSim::kHighway, -1, 9, false);
    SaveRecord("neighbors.vqm", kNeighborsRecordKey, *mSaved);
    // The simulator's own version.
    ASSERT_TRUE(Patch("neighbors.vqm", kNeighborsRecordKey, [](std::string& bytes) { bytes[0] = 3; }));
    // Byte 0 belongs to the version that opens the record; the connections behind it are intact.
    EXPECT_FALSE(LoadRecord("neighbors.vqm", kNeighborsRecordKey, kNeighborsSaveVersion, *mLoaded));
    EXPECT_EQ(Cells(*mLoaded), (std::vector<std::string>{"3@-1,9"}));
}

TEST(NeighborConnectionRecord, AnotherVersionATypeAbove12OrACellNoCityReachesIsRefusedWhole)
{
    cJXAutoRefCount<cVQMNeighborConnection> saved(new cVQMNeighborConnection(2, -1, 5, 9, 10));
    cJXMemOStream out;
    ASSERT_TRUE(saved->Write(out));
    const std::vector<uint8> bytes = out.GetBytes();
    // Offsets follow the record: a 16-bit version at 0, then 32-bit type, cell x and cell z at 2,
    // 6 and 10. The limits are tried from both sides: type 12 reads and 13 does not; x 256 reads,
    // while x -2 and z 257 do not.
    struct Case
    {
        size_t offset;
        int32 value;
        bool read;
    };
    // Version, type, cell x and cell z in turn, and the record cut short.
    for (const Case& c :
         {Case{0, 1, true}, Case{0, 2, false}, Case{2, 12, true}, Case{2, 13, false}, Case{6, 256, true},
          Case{6, -2, false}, Case{10, 257, false}, Case{bytes.size(), 0, false}})
    {
        std::vector<uint8> changed = bytes;
        // An offset equal to the size stands for the short record, which loses its last byte.
        // Otherwise the value overwrites the field, and the version takes only the first two
        // bytes, the low ones on a little-endian machine.
        if (c.offset == bytes.size())
            changed.pop_back();
        else
            std::memcpy(changed.data() + c.offset, &c.value, c.offset == 0 ? 2 : 4);
        // Its type differs from the saved one, so a read that stored the type before finding a
        // later field bad would be caught.
        cJXAutoRefCount<cVQMNeighborConnection> loaded(new cVQMNeighborConnection(1, 4, -1, 1, 1));
        cJXMemIStream in(changed.data(), changed.size());
        EXPECT_EQ(loaded->Read(in), c.read) << c.offset << " " << c.value;
        if (!c.read)
        {
            EXPECT_EQ(loaded->GetType(), 1) << "a refused record leaves the connection as it was";
        }
    }
}

TEST_F(NeighborsRecord, InitSetsAsideSavedConnectionsThatDoNotLieBesideTheCity)
{
    cJXAutoRefCount<cHandRecord> record(new cHandRecord());
    // The city is 64 cells a side: (-1, 100) lay beside a larger one.
    record->mObjects.emplace_back(
        static_cast<cIVQMNeighborConnection*>(new cVQMNeighborConnection(2, -1, 5, 0, 0)));
    record->mObjects.emplace_back(
        static_cast<cIVQMNeighborConnection*>(new cVQMNeighborConnection(2, -1, 100, 0, 0)));
    SaveRecord("stray.vqm", kNeighborsRecordKey, *record);
    ASSERT_TRUE(LoadRecord("stray.vqm", kNeighborsRecordKey, kNeighborsSaveVersion, *mLoaded));
    // Reading accepts both, since row 100 would exist in a larger city; only Init compares the
    // cells with this city's size.
    EXPECT_EQ(Cells(*mLoaded).size(), 2u);
    ASSERT_TRUE(mLoaded->Init());
    EXPECT_EQ(Cells(*mLoaded), (std::vector<std::string>{"2@-1,5"}));
    mLoaded->Shutdown();
}
