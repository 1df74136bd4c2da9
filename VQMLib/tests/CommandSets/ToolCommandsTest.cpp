/*
 * Runs the tool commands for networks, zones, demolition and the camera through a real command
 * server, and checks which calls reach the city's managers. Those managers are doubles that write
 * each call down as a short text, which the tests compare whole. OpenCity makes a 64 by 64 city
 * and points the WL globals at the doubles; until a test calls it, the commands find no city and
 * answer 2. TearDown clears the globals again, because they point into the fixture or at objects
 * local to a test.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMLib/CommandSets/cHBToolCommandSystemSupport.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// A network tool's user interface that only notes that it was let go.
class cShutUI : public cIVQMNetworkToolUI
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // Counts references from 0 and deletes nothing, as the object is part of its tool. A count
    // back at 0 shows that the command released what it was given.
    uint32 AddRef() override { return ++mRefs; }
    uint32 Release() override { return --mRefs; }
    bool Shutdown() override { return mbShut = true; }
    uint32 ViewInputControlId() override { return 0; }
    uint32 CursorId() override { return 0; }
    void PenWidth(int& width, int& height) override { width = height = 1; }
    bool EnterUI() override { return true; }
    bool LeaveUI() override { return true; }
    bool OnMouseDownL(int, int, uint32) override { return false; }
    bool OnMouseUpL(int, int, uint32) override { return false; }
    bool OnMouseMove(int, int, uint32) override { return false; }
    void CancelInput() override {}
    bool IsActive() override { return false; }
    uint32 DirectionalCursorBase() override { return 0; }
    int32 LastDragDirection() override { return -1; }
    void AttachToView(cIVQMView3DWin*) override {}
    bool Init(cIVQMNetworkTool*, cIVQMNetworkManager::eNetworkType) override { return true; }

    uint32 mRefs = 0;
    bool mbShut = false;
};

// The window commands a drag is played with, as the lines that reached them.
class cWindowCommandLog : public cHBCommandSystemSupport
{
public:
    // An ID arrives later as the message type, from which the command server finds the name again
    // for the log.
    cWindowCommandLog()
    {
        AddCommand(0x4BA12CEE, "HBWinEnableUserInput");
        AddCommand(0x0BA11EF8, "HBWinMoveCursorToPosition");
        AddCommand(0x8BA12CF2, "HBWinGenerateInputEvent");
    }
    // The comma discards whatever StartCommands gives and answers true; Shutdown does the same.
    bool Init() override { return StartCommands(), true; }
    bool Shutdown() override { return StopCommands(), true; }
    bool DoMessage(cIHBMessage2* message) override
    {
        cIHBCommandParameterSet* in = nullptr;
        cIHBCommandParameterSet* out = nullptr;
        // Messages that are not command calls are left unhandled and do not enter the log.
        if (!GetCommandCall(message, in, out))
            return false;
        cJXString line;
        // Needs WL::spCommandServer, which neither SetUp nor OpenCity sets, so a test using this
        // log has to set it first.
        WL::spCommandServer->ConvertCommandToString(message->GetType(), in, line);
        mLines.push_back(line.ToChar());
        return true;
    }
    std::vector<std::string> mLines;
};

// A tool per network type that remembers which type laid what.
class cTypedNetworkTool : public cNullVQMNetworkTool
{
public:
    // The list is held by reference and belongs to the manager, so the tools of different types
    // add to one list and the order between types is kept.
    explicit cTypedNetworkTool(std::vector<std::string>& laid, uint32 type) : mLaid(laid), mType(type) {}
    bool QueryInterface(uint32, void**) override { return false; }
    // A fixed count: the tools live in the manager's map, and releasing one must not delete it.
    // The other doubles with a constant 1 follow the same rule.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool GetUITool(cIVQMNetworkToolUI** out) override
    {
        // The caller receives a reference of its own and has to release it, which the drag test
        // checks.
        mUI.AddRef();
        *out = &mUI;
        return true;
    }
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool forReal,
                               int) override
    {
        // An entry reads like "9: 1,3 5,3". A call that is not for real gets " priced" added, so a
        // mere price query cannot pass for a laid network.
        mLaid.push_back(std::to_string(mType) + ": " + std::to_string(x1) + "," + std::to_string(z1) + " " +
                        std::to_string(x2) + "," + std::to_string(z2) + (forReal ? "" : " priced"));
        return true;
    }

    cShutUI mUI;

private:
    std::vector<std::string>& mLaid;
    uint32 mType;
};

class cToolNetworks : public cNullVQMNetworkManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override
    {
        // Creates the tool at the first request for its type and finds the same one afterwards. A
        // map never moves its entries, so pointers given out earlier stay good when further types
        // are added.
        auto [tool, added] = mTools.try_emplace(type, mLaid, type);
        return &tool->second;
    }

    std::vector<std::string> mLaid;
    std::map<uint32, cTypedNetworkTool> mTools;
};

// The cells each zoning and demolition was asked for, in rows.
std::string RegionCells(const VQMCellRegion<int>& region)
{
    std::string cells;
    const VQMRect<int>& bounds = region.Bounds();
    // Both ends of the bounds are included, and x runs fastest: cells 1,1 to 2,2 come out as
    // (1,1)(2,1)(1,2)(2,2).
    for (int z = bounds.z1; z <= bounds.z2; ++z)
        for (int x = bounds.x1; x <= bounds.x2; ++x)
            if (region.IsCellIncluded(x, z))
                cells += "(" + std::to_string(x) + "," + std::to_string(z) + ")";
    return cells;
}

// Accepts any zoning and notes the zone type, " sim" when it is not the player's, and the cells.
// The fixed cost of 7 lets a test see that the price reaches the command's output.
class cRecordingZones : public cNullVQMZoneManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool, bool, bool player, bool, bool,
                   int64* cost, int*, tLotSet*) override
    {
        mAsked.push_back(std::to_string(type) + (player ? " " : " sim ") + RegionCells(region));
        *cost = 7;
        return true;
    }
    std::vector<std::string> mAsked;
};

// Notes privilege, flags and cells in the same way; its cost of 3 differs from the zoning cost, so
// the two cannot be confused.
class cRecordingDemolition : public cNullVQMDemolition
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DemolishRegion(bool, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags, bool,
                        cIVQMOccupantFilter*, int64* cost, tOccupantSet*, cIVQMOccupant*, int, int) override
    {
        mAsked.push_back("privilege " + std::to_string(privilege) + " flags " + std::to_string(flags) + " " +
                         RegionCells(region));
        *cost = 3;
        return true;
    }
    std::vector<std::string> mAsked;
};

// Holds the view target and can refuse a new one, which gives the tests a way to make
// SetViewTarget fail.
class cTargetCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return 1; }
    void GetViewportSize(int& width, int& height) const override { width = height = 100; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        // NaN needs its own test because a comparison with it is false, so it would slip past the
        // limit. A refused target leaves the old one in place.
        if (std::isnan(target.x) || std::fabs(target.x) > 100000.0f)
            return false;
        mTarget = target;
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    bool SetZoom(float) override { return false; }
    bool SetRotation(int) override { return false; }
    cQ3DVector3 mTarget;
};

// Exists to hand out the camera, which the commands reach through the renderer.
class cCameraRender : public cNullVQM3DRender
{
public:
    explicit cCameraRender(cIVQMCameraControl& camera) : mCamera(camera) {}
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }

private:
    cIVQMCameraControl& mCamera;
};

// Ground that rises 1 m for every metre east.
class cSlopedTerrain : public cNullTRNTerrain
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // The height equals x, so an expected height can be read off the x coordinate: 20 m east lies
    // 20 m up.
    float GetAltitude(float x, float) const override { return x; }
};

// A city view whose current tool the test sets.
class cToolView : public cNullView3DWin
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpTool; }
    cIVQMViewInputControl* mpTool = nullptr;
};

class ToolCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages1, mMessages, mServer})
            ASSERT_TRUE(mFramework.Start(service));
        ASSERT_TRUE(mCommands->Init());
    }
    void TearDown() override
    {
        // The commands are shut down before the globals are cleared, so they still find what they
        // used while running.
        mCommands->Shutdown();
        WL::spZoneManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spRenderer = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spCommandServer = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spView3D = nullptr;
    }
    // Called by the tests that need a city. The view, the view utilities and the global command
    // server are not set here; a test that needs one sets it itself.
    void OpenCity()
    {
        mCity = std::make_unique<cSizedCity>(64, 64);
        mCity->mpNetworkManager = &mNetworks;
        WL::spZoneManager = &mZones;
        WL::spDemolition = &mDemolition;
        WL::spRenderer = &mRender;
        WL::spTerrainMap = &mTerrain;
    }

    int32 Run(const std::string& line)
    {
        // Replaces the outputs of the previous command, so they must be read before the next Run.
        mOutput = new cHBCommandParameterSet;
        return mServer->ExecuteCommand(line.c_str(), uint32(line.size()), mOutput);
    }
    cIHBVariant& Output(uint32 id) { return (*mOutput)[id]; }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages1{new cHBMessageServer};
    cJXAutoRefCount<cHBMessageServer2> mMessages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cJXAutoRefCount<cHBToolCommandSystemSupport> mCommands{new cHBToolCommandSystemSupport};
    cJXAutoRefCount<cHBCommandParameterSet> mOutput;
    cToolNetworks mNetworks;
    cRecordingZones mZones;
    cRecordingDemolition mDemolition;
    cTargetCamera mCamera;
    cCameraRender mRender{mCamera};
    cSlopedTerrain mTerrain;
    // Declared last and therefore destroyed first, while the network manager it points to still
    // exists.
    std::unique_ptr<cSizedCity> mCity;
};

TEST_F(ToolCommands, EveryCommandFailsWithoutACity)
{
    // One line for each kind of command, with arguments well formed enough that the missing city
    // is what stops it.
    for (const char* line : {"PlaceNetwork Road 1 1 4 1", "PlaceZone 1 0 0 0 0", "Demolish 0 0 0 0",
                             "GetViewTarget", "SetViewTarget 1 1 1", "PlaceLot 5 1 1 0"})
        EXPECT_EQ(Run(line), 2) << line;
    EXPECT_TRUE(mNetworks.mLaid.empty());
}

TEST_F(ToolCommands, NetworksAreNamedOrNumbered)
{
    OpenCity();
    // A network may be given by number or by name, and letter case does not matter: "lightrail" is
    // found as 8. The numbers -1 and 13 are outside the range, and the refused lines leave no
    // entry in the list.
    const struct
    {
        const char* line;
        int32 status;
    } cases[] = {{"PlaceNetwork Monorail 1 2 5 2", 0},  {"PlaceNetwork 9 1 3 5 3", 0},
                 {"PlaceNetwork lightrail 0 0 0 4", 0}, {"PlaceNetwork -1 1 1 2 1", 2},
                 {"PlaceNetwork 13 1 1 2 1", 2},        {"PlaceNetworkIntersection 5 1 1 2 2 0", 2}};
    for (const auto& each : cases)
        EXPECT_EQ(Run(each.line), each.status) << each.line;
    EXPECT_EQ(mNetworks.mLaid, (std::vector<std::string>{"0: 1,2 5,2", "9: 1,3 5,3", "8: 0,0 0,4"}));
}

TEST_F(ToolCommands, ANetworkByHandIsADragFromCellCentreToCellCentre)
{
    OpenCity();
    cNullVQMViewUtilities views;
    WL::spViewUtilities = &views;
    WL::spCommandServer = mServer;
    cJXAutoRefCount<cWindowCommandLog> window(new cWindowCommandLog);
    window->Init();

    // The final true asks for the drag. Cells are 16 m wide, so the centre of cell 1 is at 1 * 16
    // + 8 = 24 and that of cell 3 at 56. The second screen coordinate is the height of the ground,
    // which equals x here, hence 24 24 and 56 56.
    EXPECT_EQ(Run("PlaceNetwork Road 1 2 3 2 true"), 2) << "a drag reports no outcome";
    window->Shutdown();
    // The view here projects a point onto itself, and the ground rises eastward.
    EXPECT_EQ(window->mLines,
              (std::vector<std::string>{
                  "HBWinEnableUserInput 1 cursor", "HBWinMoveCursorToPosition 24 24 200 true",
                  "HBWinGenerateInputEvent cursorKey down left", "HBWinMoveCursorToPosition 56 56 200 true",
                  "HBWinGenerateInputEvent cursorKey up left", "HBWinEnableUserInput 0 cursor"}));
    // The start lies in row 2, whose centre is at 2 * 16 + 8 = 40.
    EXPECT_FLOAT_EQ(mCamera.mTarget.z, 40.0f) << "the view looks at the start";
    // The drag is played with cursor and key commands alone; the network tool is not asked to lay
    // anything directly.
    EXPECT_TRUE(mNetworks.mLaid.empty());
    // Road is type 0. The lookup throws if the command never asked for that tool.
    const cShutUI& ui = mNetworks.mTools.at(0).mUI;
    // The tool's own interface must be shut and its reference given back.
    EXPECT_TRUE(ui.mbShut);
    EXPECT_EQ(ui.mRefs, 0u);
}

TEST_F(ToolCommands, RegionsTakeTheFirstRectangleWholeAndStopAtAnEmptyOne)
{
    OpenCity();
    // The first rectangle, 0 0 0 0, is taken as one cell. The second has equal x ends and there
    // counts as empty, which ends the list, so the valid 2 2 3 3 behind it is not added.
    ASSERT_EQ(Run("PlaceZone 1 0 0 0 0 5 5 5 9 2 2 3 3"), 0);
    EXPECT_EQ(Output(0).GetValSint64(), 7);
    // The closing word Sim makes the simulator and not the player ask for the zone. The two
    // rectangles join into one region and a single call.
    ASSERT_EQ(Run("PlaceZone 2 0 0 0 0 1 1 2 2 Sim"), 0);
    EXPECT_EQ(mZones.mAsked, (std::vector<std::string>{"1 (0,0)", "2 sim (0,0)(1,1)(2,1)(1,2)(2,2)"}));
}

TEST_F(ToolCommands, ReversedOrStrayRectanglesAreRefusedBeforeAnyRegion)
{
    OpenCity();
    // Cells run from 0 to 63, so 64 is already outside. One stray rectangle refuses the whole
    // command even after a good one. The last case ends at the largest int, where adding 1 to find
    // a width would overflow, so the range has to be checked first.
    for (const char* rect : {"5 5 4 5", "5 5 5 4", "-1 0 2 2", "0 0 64 2", "0 0 2 64", "0 0 1 1 60 60 70 70",
                             "2000000000 0 2147483647 1"})
    {
        EXPECT_EQ(Run(std::string("PlaceZone 1 ") + rect), 2) << rect;
        EXPECT_EQ(Run(std::string("Demolish ") + rect), 2) << rect;
    }
    EXPECT_TRUE(mZones.mAsked.empty());
    EXPECT_TRUE(mDemolition.mAsked.empty());
}

TEST_F(ToolCommands, DemolitionFlagsFollowTheNamedKind)
{
    OpenCity();
    // With no word the flags are 1; None clears them, and a following Explode makes them 2. Sim
    // changes the privilege from 1 to 0 and keeps the default flags.
    for (const char* line : {"Demolish 1 1 1 1", "Demolish 1 1 1 1 None", "Demolish 1 1 1 1 None Explode",
                             "Demolish 1 1 1 1 Sim"})
        ASSERT_EQ(Run(line), 0) << line;
    EXPECT_EQ(Output(0).GetValSint64(), 3);
    EXPECT_EQ(mDemolition.mAsked,
              (std::vector<std::string>{"privilege 1 flags 1 (1,1)", "privilege 1 flags 0 (1,1)",
                                        "privilege 1 flags 2 (1,1)", "privilege 0 flags 1 (1,1)"}));
}

TEST_F(ToolCommands, ViewTargetIsReadInCellsOrMetresAndSetOnTheGround)
{
    OpenCity();
    // Cells are found by rounding down: 31.9 / 16 is 1.99 and gives 1, and 40 / 16 is 2.5 and
    // gives 2.
    mCamera.mTarget = cQ3DVector3{31.9f, 4.0f, 40.0f};
    ASSERT_EQ(Run("GetViewTarget cell"), 0);
    EXPECT_EQ(Output(0).GetValSint32(), 1);
    // In cells the second output is z, as there is no height; in metres, below, the second output
    // is the height.
    EXPECT_EQ(Output(1).GetValSint32(), 2);
    ASSERT_EQ(Run("GetViewTarget"), 0);
    EXPECT_FLOAT_EQ(Output(1).GetValFloat32(), 4.0f);

    // The ground at x = 20 is 20 m high and replaces the negative height. The 5 in the next
    // command is kept although it lies below that ground.
    ASSERT_EQ(Run("SetViewTarget metres 20 -1 30"), 0);
    EXPECT_FLOAT_EQ(mCamera.mTarget.y, 20.0f) << "a negative height lands on the ground";
    ASSERT_EQ(Run("SetViewTarget metres 20 5 30"), 0);
    EXPECT_FLOAT_EQ(mCamera.mTarget.y, 5.0f);
    // Cell 2 3 means its centre, x = 2 * 16 + 8 = 40 and z = 3 * 16 + 8 = 56, with the height
    // taken from the ground at x = 40.
    ASSERT_EQ(Run("SetViewTarget cell 2 3"), 0);
    EXPECT_FLOAT_EQ(mCamera.mTarget.x, 40.0f);
    EXPECT_FLOAT_EQ(mCamera.mTarget.y, 40.0f);
    EXPECT_FLOAT_EQ(mCamera.mTarget.z, 56.0f);
    // Beyond the camera's limit of 100000; its refusal comes back as status 2.
    EXPECT_EQ(Run("SetViewTarget metres 200000 1 1"), 2);
}

TEST_F(ToolCommands, TheViewsToolIsReadByItsIDAndNoneIsZero)
{
    EXPECT_EQ(Run("GetViewInputControl"), 2) << "no city";
    OpenCity();
    EXPECT_EQ(Run("GetViewInputControl"), 2) << "no city view";
    cToolView view;
    WL::spView3D = &view;
    ASSERT_EQ(Run("GetViewInputControl"), 0);
    // A view without a tool is a valid state: the command succeeds and the ID is 0.
    EXPECT_EQ(Output(0).GetValUint32(), 0u);
    cJXAutoRefCount<cVQMViewInputControl> tool(new cVQMViewInputControl);
    tool->SetID(0x99887766);
    // The view keeps a plain pointer here, so the tool has to be held by the test while the
    // command runs.
    view.mpTool = tool;
    ASSERT_EQ(Run("GetViewInputControl"), 0);
    EXPECT_EQ(Output(0).GetValUint32(), 0x99887766u);
}
} // namespace
