/*
 * Gives tests of the residents' tools a small city to act on: flat ground with a coast, a view
 * that keeps one tool, and a resident that notes the requests it gets. The fixture publishes the
 * view, messages, terrain and projection through the WL pointers and takes them back when it ends.
 * A tool picks points and occupants from the view, asks the resident what it may do there and
 * leaves its traces in public members for the test to read.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Residents/cIVQMMyZellClass.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/CellScreenViewUtilities.h"
#include "VQMLib/tests/Occupants/FakePylonOccupant.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/PickingVQM3DRender.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

// The world of the residents' tools: a city view whose screen point (x, y)
// shows the ground at (16 x, 16 y) metres, land west of x = 160 m and sea
// east of it, occupants a test places at screen points, and a clock the
// test moves.
namespace nsToolWorld
{
constexpr float kGround = 7.0f;
// The coast itself is sea: screen x 9 gives 144 m and can be dispatched to, while 10 gives exactly
// 160 m and cannot.
constexpr float kCoast = 160.0f;
// Inline, so every source file that includes this header moves and reads the same clock.
inline uint64 sNow = 1000;

inline std::array<float, 3> GroundAt(int x, int y)
{
    // Screen point (3, 2) becomes (48, 7, 32).
    return {16.0f * float(x), kGround, 16.0f * float(y)};
}
} // namespace nsToolWorld

using cToolPylon = cFakePylonOccupant;

// A resident as its tools see it: it notes what they ask of it and takes a
// building when the test lets it.
class cToolResident : public cFakeMyZellOwner, public cIVQMMyZellClass
{
public:
    // The pylon names this resident as its owner, so a tool that finds it can get back to the
    // resident.
    cToolResident() { mPylon.mpOwner = static_cast<cIVQMMyZell*>(this); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMMyZellClass::kIID)
            return cFakeMyZellOwner::QueryInterface(iid, out);
        *out = static_cast<cIVQMMyZellClass*>(this);
        return true;
    }
    // Constant counts mean that no Release destroys the resident; the test that made it owns it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    bool IsActive() override { return mbActive; }
    bool TestForResidence(cIVQMBuildingOccupant*, bool, bool sameWealth) override
    {
        // Only the wealth condition is noted; the answer is the same for every building.
        mHomeTests.push_back(sameWealth);
        return mbLikesHomes;
    }
    bool ChangeResidence(cIVQMBuildingOccupant* building) override
    {
        mTaken.push_back({"house", building});
        return true;
    }
    // Noted as "home" where ChangeResidence notes "house", so a test can tell which of the two was
    // called.
    void SetResidence(cIVQMBuildingOccupant* building) override { mTaken.push_back({"home", building}); }
    bool ChangeJob(cIVQMBuildingOccupant* building) override
    {
        mTaken.push_back({"job", building});
        return true;
    }
    void GetJobTitle(cIVQMBuildingOccupant*, cIHBString& out) override { out.FromChar("Clerk"); }

    cIVQMMyZell* AsMyZell() override { return this; }
    bool CreateMoveInTool() override { return false; }
    bool CreateChangeHouseTool() override { return false; }
    bool CreateChangeJobTool() override { return false; }
    cIVQMPylonOccupant* DispatchToolBegin() override
    {
        ++mBegun;
        // A pylon that is already there is kept, so beginning again after a lock hands back the
        // same one.
        if (!mpPylon)
            mpPylon = &mPylon;
        return mpPylon;
    }
    void DispatchToolEnd() override
    {
        ++mEnded;
        // A locked pylon outlives the tool. After begin, lock and end it still stands; without the
        // lock it is gone.
        if (!mbLocked)
            mpPylon = nullptr;
    }
    void DispatchToolLockPylon(bool locked) override
    {
        mLocks.push_back(locked);
        mbLocked = locked;
    }
    bool DispatchToolIsPylonLocked() override { return mbLocked; }
    cIVQMPylonOccupant* DispatchToolGetPylon() override { return mpPylon; }
    void DispatchToolSetFollowCamera(bool) override {}
    bool DispatchToolCanDispatch(float x, float) override { return x < nsToolWorld::kCoast; }

    // The pylon standing at a world point.
    cToolPylon& PylonAt(const std::array<float, 3>& at, bool locked)
    {
        // Puts the pylon in place without a tool having begun, so mBegun stays as it was.
        mPylon.mAt = at;
        mpPylon = &mPylon;
        mbLocked = locked;
        return mPylon;
    }

    bool mbActive = true;
    bool mbLikesHomes = true;
    std::vector<bool> mHomeTests;
    std::vector<std::pair<const char*, cIVQMBuildingOccupant*>> mTaken;
    cToolPylon mPylon;
    cToolPylon* mpPylon = nullptr;
    bool mbLocked = false;
    std::vector<bool> mLocks;
    int mBegun = 0;
    int mEnded = 0;
};

// The city view: the tool on top (held, as the view holds its tools), the
// ground and the occupants placed at screen points, and how often tools
// were taken off.
class cToolView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return &mRenderer; }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpTop; }
    bool SetCurrentViewInputControl(cIVQMViewInputControl* tool, int operation) override
    {
        // These plain pointers are a record for counting and comparing and may outlast the tools;
        // only mpTop keeps a tool alive.
        mPushed.push_back({tool, operation});
        mpTop = tool;
        return true;
    }
    bool RemoveCurrentViewInputControl(bool) override
    {
        ++mRemovedTop;
        // Nothing below comes back up, since displaced tools are not kept.
        mpTop = nullptr;
        return true;
    }
    bool RemoveAllViewInputControls(bool) override
    {
        ++mRemovedAll;
        mpTop = nullptr;
        return true;
    }
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        const std::array<float, 3> ground = nsToolWorld::GroundAt(x, y);
        std::copy(ground.begin(), ground.end(), point);
        // The pick reports height 0 while the terrain says 7, so a test can tell which of the two
        // a tool used.
        point[1] = 0.0f;
        // Points left of or above the view miss the ground, though the point is still written.
        return x >= 0 && y >= 0;
    }
    bool PickOccupant(int x, int y, cIVQMOccupant*& out) override
    {
        // Only the exact screen point matches; an occupant placed at (3, 2) is not found at (3,
        // 3).
        const auto found = mRenderer.mOccupants.find({x, y});
        out = found == mRenderer.mOccupants.end() ? nullptr : found->second;
        if (out)
            out->AddRef();
        return out != nullptr;
    }

    cPickingVQM3DRender mRenderer;
    cJXAutoRefCount<cIVQMViewInputControl> mpTop;
    std::vector<std::pair<cIVQMViewInputControl*, int>> mPushed;
    int mRemovedTop = 0;
    int mRemovedAll = 0;
};

class cToolTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return nsToolWorld::kGround; }
};

class ToolWorld : public ::testing::Test
{
protected:
    ToolWorld()
    {
        // The clock is shared by all tests, so each starts again at 1000.
        nsToolWorld::sNow = 1000;
        cJXTimer::SetTickSource([] { return nsToolWorld::sNow; });
        WL::spView3D = &mView;
        WL::spMS2 = &mMessages;
        WL::spTerrainMap = &mTerrain;
        WL::spViewUtilities = &mProjection;
    }
    ~ToolWorld() override
    {
        // This runs before the members are destroyed, so the global pointers are cleared while
        // their targets still exist.
        WL::spViewUtilities = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spMS2 = nullptr;
        WL::spView3D = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }
    // Moves the clock without waiting, so timed behaviour can be tested at once.
    static void Later(uint64 milliseconds) { nsToolWorld::sNow += milliseconds; }
    // The city view's tool changed from one tool to another.
    static cJXAutoRefCount<cJXMessage2Standard> ToolChanged(cIVQMViewInputControl* from,
                                                            cIVQMViewInputControl* to)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(0x09C8B8EA);
        // The tool that was on the view goes in the first pointer and the one that takes its place
        // in the second.
        message->SetVoid1(from);
        message->SetVoid2(to);
        return message;
    }

    cToolView mView;
    cFakeMessageServer2 mMessages;
    cToolTerrain mTerrain;
    cCellScreenViewUtilities mProjection;
};
