/*
 * Applies single connection changes to a small city of fakes and compares the whole sequence of
 * calls they cause. The fake tool, demolition and zone manager write to the same log as the
 * neighbours simulator, so the order between them is checked as well. Apply clears that log and
 * runs one change. Network pieces are real occupants, laid by the test or by the tool's callback,
 * and are entered both in the occupant manager and in the map that finds them by cell.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Region/VQMConnectionStub.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/ToolHandingNetworkManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/tests/Pieces/RecordingNeighborsSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nConnectionStubTest
{
using tLog = std::vector<std::string>;
using tPiece = cJXAutoRefCount<cVQMNetworkOccupant>;
using tNetwork = cIVQMNetworkManager::eNetworkType;
constexpr int kCells = 64;
constexpr uint32 kRoad = 2;
constexpr uint32 kPowerLine = 4;
constexpr uint32 kPipe = 5;

// The bounds are inclusive and are walked row by row, so cells are listed by rising z, then x,
// whichever way the stub is drawn: a pipe drawn from (7, 63) to (7, 61) still clears "(7, 61) (7,
// 62) (7, 63)".
std::string CellsOf(const VQMCellRegion<int>& region)
{
    std::string cells;
    const VQMRect<int>& bounds = region.Bounds();
    for (int z = bounds.z1; z <= bounds.z2; ++z)
        for (int x = bounds.x1; x <= bounds.x2; ++x)
            if (region.IsCellIncluded(x, z))
                cells += " (" + std::to_string(x) + ", " + std::to_string(z) + ")";
    return cells;
}

// A tool whose drawing lays one piece of its network in the stub's outer
// cell, when the test lets it reach the edge.
class cStubTool : public cNullVQMNetworkTool
{
public:
    cStubTool(tLog& log, std::function<void(int, int)> lay) : mLog(log), mLay(std::move(lay)) {}
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    // Logs the release and frees nothing, because the tool is a member of the fixture. Returning 0
    // makes it look like the last reference.
    uint32 Release() override
    {
        mLog.push_back("release tool");
        return 0;
    }
    bool Init() override
    {
        mLog.push_back("init tool");
        return true;
    }
    bool Shutdown() override
    {
        mLog.push_back("shut tool");
        return true;
    }
    // Hands only the starting cell to the callback, which is the stub's cell at the city's edge.
    // It reports success even when nothing was laid, so a stub that fell short shows only in the
    // missing piece and not in the result.
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool, int) override
    {
        mLog.push_back("draw (" + std::to_string(x1) + ", " + std::to_string(z1) + ") to (" +
                       std::to_string(x2) + ", " + std::to_string(z2) + ")");
        mLay(x1, z1);
        return true;
    }

private:
    tLog& mLog;
    std::function<void(int, int)> mLay;
};

class cStubDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    explicit cStubDemolition(tLog& log) : mLog(log) {}
    // Logs "wrongly" unless the call is committed, has system privilege and does not dezone, so
    // those arguments are checked by the same comparison as the order of calls.
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32,
                        bool dezone, cIVQMOccupantFilter* filter, int64*, tOccupantSet*, cIVQMOccupant*, int,
                        int) override
    {
        // A filter of another class, or none at all, gives level -1, which no expected log
        // contains.
        auto* levels = dynamic_cast<cVQMViewLevelOccupantFilter*>(filter);
        mLog.push_back("demolish" + CellsOf(region) + " at level " +
                       std::to_string(levels ? levels->GetViewLevel() : -1) +
                       (commit && privilege == kPrivilegeSystem && !dezone ? "" : " wrongly"));
        return true;
    }

private:
    tLog& mLog;
};

class cStubZones : public cUncounted<cNullVQMZoneManager>
{
public:
    explicit cStubZones(tLog& log) : mLog(log) {}
    // Marks a call that is not both committed and free, in the way the demolition log does.
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool, bool, bool,
                   int64*, int*, tLotSet*) override
    {
        mLog.push_back("zone" + CellsOf(region) + " as " + std::to_string(int(type)) +
                       (commit && free ? "" : " wrongly"));
        return true;
    }

private:
    tLog& mLog;
};

// The first piece laid in a cell, as the traffic network map finds it.
class cStubNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // Gives null for a cell in which nothing was laid.
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) override
    {
        const auto found = mPieces.find({x, z});
        return found == mPieces.end() ? nullptr : found->second;
    }
    std::map<std::pair<int, int>, cIVQMNetworkOccupant*> mPieces;
};

// A 64-cell city with its occupant manager, in which the change's stub is
// drawn by the stand-in tool, and every call lands in one log.
class ConnectionStub : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A cell is 16 m wide, so the city is 64 × 16 = 1024 m a side.
        ASSERT_TRUE(mOccupants->SetCitySize(16.0f * kCells, 16.0f * kCells));
        ASSERT_TRUE(mOccupants->Init());
        mCity.mpNetworkManager = &mNetworks;
        mNetworks.mpTool = &mTool;
        WL::spCity = &mCity;
        WL::spOccupantManager = mOccupants;
        WL::spDemolition = &mDemolition;
        WL::spZoneManager = &mZones;
        WL::spTrafficNetworkMap = &mMap;
    }
    // Clears the globals first, then takes the pieces out of the occupant manager while it is
    // still running. mPieces keeps its references, so the pieces themselves last until the fixture
    // is destroyed.
    void TearDown() override
    {
        WL::spCity = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        for (tPiece& piece : mPieces)
            mOccupants->RemoveOccupant(piece->AsOccupant(), false, 0);
        mOccupants->Shutdown();
    }

    // Makes a real piece that fills the cell, gives it the network's flag and edge word, and
    // enters it in the manager and the map. The reference returned stays valid for the whole test,
    // since mPieces holds the piece by a counted pointer.
    cVQMNetworkOccupant& Lay(int x, int z, tNetwork network, uint32 edgeWord = 0)
    {
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        // The corners go around the cell from its low x, low z corner: cell (0, 10) spans x from 0
        // to 16 and z from 160 to 176.
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        tPiece piece(new cVQMNetworkOccupant);
        EXPECT_TRUE(piece->Init(corners));
        piece->SetNetworkFlag(kFlagForNetworkType[network]);
        piece->SetEdgeTypesFlag(network, edgeWord);
        EXPECT_TRUE(mOccupants->InsertOccupant(piece->AsOccupant(), 0));
        // emplace leaves an existing entry alone, so with several pieces in one cell the map keeps
        // finding the first.
        mMap.mPieces.emplace(std::make_pair(x, z), piece.operator->());
        mPieces.push_back(piece);
        return *piece;
    }

    // Clears the log first, so mLog holds the calls of the latest change only. What earlier
    // changes did to the pieces remains.
    void Apply(uint32 type, int x, int z, bool add)
    {
        mNeighbours.mCalls.clear();
        nVQMConnectionChanges::tPlannedChange plan;
        plan.change = {type, x, z, add};
        nVQMConnectionStub::ApplyChange(mNeighbours, plan, kCells, kCells);
    }

    cRecordingNeighborsSimulator mNeighbours;
    // The simulator's own list of calls under another name. It has to be declared after
    // mNeighbours and before the fakes, which bind to it when they are built.
    tLog& mLog = mNeighbours.mCalls;
    // Lays a piece of the given network where the tool draws from, once.
    int mLaidNetwork = -1;
    // With mLaidNetwork at -1 nothing is laid, which plays a stub that does not reach the edge.
    // When the stub is drawn a second time, the cell already has a piece and no other is added.
    cStubTool mTool{mLog, [this](int x, int z)
                    {
                        if (mLaidNetwork >= 0 && !mMap.FindNetworkOccupant(x, z))
                            Lay(x, z, tNetwork(mLaidNetwork));
                    }};
    cToolHandingManager mNetworks;
    cStubDemolition mDemolition{mLog};
    cStubZones mZones{mLog};
    cStubNetworkMap mMap;
    cFakeCity mCity;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    std::vector<tPiece> mPieces;
};

// The stub's cells are cleared of all but the networks before it is drawn;
// the connection is made, the stub drawn, marked as crossing the edge in
// every piece of the edge cell and in the piece one of them joins, and
// drawn again with the marks.
TEST_F(ConnectionStub, ARoadClearsItsCellsDrawsMarksTheEdgeAndDrawsAgain)
{
    // The edge word has one byte for each side: the lowest is west, the next north. A value in the
    // north byte joins the piece to cell (0, 9).
    constexpr uint32 kJoinsNorth = 4u << 8;
    cVQMNetworkOccupant& crossing = Lay(1, 10, cIVQMNetworkManager::kRoad);
    cVQMNetworkOccupant& edge = Lay(0, 10, cIVQMNetworkManager::kRoad, kJoinsNorth | 0x00330000);
    cVQMNetworkOccupant& second = Lay(0, 10, cIVQMNetworkManager::kRoad);
    cVQMNetworkOccupant& joined = Lay(0, 9, cIVQMNetworkManager::kRoad);
    cVQMNetworkOccupant& rail = Lay(0, 10, cIVQMNetworkManager::kRail, 0x11);

    Apply(kRoad, -1, 10, true);
    // The stub covers (0, 10) to (2, 10), but the first two cells already hold road, so only (2,
    // 10) is cleared. The first draw comes before the edge is marked, the second after.
    const tLog expected = {"init tool",
                           "demolish (2, 10) at level 1",
                           "init tool",
                           "create 2 (-1, 10)",
                           "draw (0, 10) to (2, 10)",
                           "draw (0, 10) to (2, 10)",
                           "shut tool",
                           "release tool"};
    EXPECT_EQ(mLog, expected);
    EXPECT_EQ(mNetworks.mRequests, (std::vector<std::pair<uint32, bool>>{{0u, true}}))
        << "the rebuild draws with a tool of its own";
    // 0x00330400 becomes 0x00330402: the west byte is set to 2, and the north byte and the upper
    // ones stay as they were.
    EXPECT_EQ(edge.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), kJoinsNorth | 0x00330002u)
        << "the west byte alone";
    EXPECT_EQ(second.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), 2u);
    // Reached through the north byte of the edge piece. The piece at (1, 10) lies in the stub as
    // well but is not marked.
    EXPECT_EQ(joined.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), 2u);
    EXPECT_EQ(crossing.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), 0u);
    EXPECT_EQ(rail.GetEdgeTypesFlag(cIVQMNetworkManager::kRail), 0x11u) << "another network's piece";

    // Taken away again: the marks go and the edge cell alone is redrawn.
    mNeighbours.mExisting.insert({int(kRoad), -1, 10});
    // The connection was entered in mExisting by hand, because removing one that is not listed
    // there does nothing.
    Apply(kRoad, -1, 10, false);
    const tLog stripped = {"init tool", "delete 2 (-1, 10)", "init tool", "draw (0, 10) to (0, 10)",
                           "shut tool", "release tool"};
    EXPECT_EQ(mLog, stripped);
    // Back to the word it was laid with, so the removal clears the west byte and nothing else.
    EXPECT_EQ(edge.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), kJoinsNorth | 0x00330000u);
    EXPECT_EQ(second.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), 0u);
    EXPECT_EQ(joined.GetEdgeTypesFlag(cIVQMNetworkManager::kRoad), 0u);
}

// What each network clears, whether it unzones, and whether a stub that
// does not reach the edge still leaves its connection.
TEST_F(ConnectionStub, EachNetworkClearsItsOwnLevelAndOnlyAPowerLineUnzones)
{
    struct Case
    {
        uint32 type;
        int x, z;
        bool reaches;
        tLog expected;
    };
    // The stub is three cells long and drawn inward from the edge: a change at x = 64 starts at 63
    // and ends at 61. A pipe that does not reach the edge has its connection deleted again and
    // gets no second draw, while a power line in the same position keeps both. The third case
    // shows the pipe's connection staying once a piece is laid at (7, 0).
    const Case cases[] = {
        {kPowerLine,
         kCells,
         5,
         false,
         {"init tool", "demolish (61, 5) (62, 5) (63, 5) at level 1", "init tool",
          "zone (61, 5) (62, 5) (63, 5) as 0", "create 4 (64, 5)", "draw (63, 5) to (61, 5)",
          "draw (63, 5) to (61, 5)", "shut tool", "release tool"}},
        {kPipe,
         7,
         kCells,
         false,
         {"init tool", "demolish (7, 61) (7, 62) (7, 63) at level 3", "init tool", "create 5 (7, 64)",
          "draw (7, 63) to (7, 61)", "delete 5 (7, 64)", "shut tool", "release tool"}},
        {kPipe,
         7,
         -1,
         true,
         {"init tool", "demolish (7, 0) (7, 1) (7, 2) at level 3", "init tool", "create 5 (7, -1)",
          "draw (7, 0) to (7, 2)", "draw (7, 0) to (7, 2)", "shut tool", "release tool"}},
    };
    for (const Case& one : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << one.type << " at " << one.x << ", " << one.z);
        // Set anew for each case, since the fixture and its pieces are shared by the whole loop.
        // The cases use different edge cells, so a piece laid for one does not count for another.
        mLaidNetwork = one.reaches ? nVQMConnectionStub::NetworkOf(one.type) : -1;
        Apply(one.type, one.x, one.z, true);
        EXPECT_EQ(mLog, one.expected);
    }
}

// Removing a connection that does not exist still starts, shuts and releases the tool, but the
// second start, the delete and the drawing are left out.
TEST_F(ConnectionStub, AConnectionThatIsThereOrIsGoneIsLeftAsItIs)
{
    mNeighbours.mExisting.insert({int(kRoad), 3, -1});
    Apply(kRoad, 3, -1, true);
    Apply(kRoad, 4, -1, false);
    EXPECT_EQ(mLog, (tLog{"init tool", "shut tool", "release tool"}));
}
} // namespace nConnectionStubTest
