/*
 * Surrounds a cVQMNetworkToolUI with scripted and recording fakes, so a test can drive it by
 * mouse, chooser messages and clock ticks and then read what it did. Tests set script fields on
 * the tool, view, terrain and budget; the interface calls the fakes through the WL globals and the
 * pointers given to Init and AttachToView, and the fakes append to plain vectors and counters. The
 * fixture's constructor starts the services, builds the windows, fills the globals and then sets
 * up the interface. Its destructor shuts the interface down before it clears those globals, so the
 * interface can still reach the fakes while it lets go.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMSim/tests/Budget/FundsBudget.h"
#include "VQMUI/Views/cIVQMViewManager.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A network tool whose routes are scripted: a route ending on a refused
// cell is refused, every route costs the same unless a bridge has its own
// cost, and the bridges on offer, their heights and names are the test's.
class cScriptedNetworkTool : public cUncounted<cNullVQMNetworkTool>
{
public:
    using tCell = VQMPoint<uint32>;
    // A snapshot of one PlaceAllSegments call: the flags it was passed, with the anchors, bridge
    // and altitude in force at that moment. The anchors are copied, so later changes to the route
    // leave it alone.
    struct Placement
    {
        bool forReal;
        bool snap;
        bool connect;
        std::vector<tCell> anchors;
        // The preferred bridge, -1 until one has been set.
        int32 bridge;
        // The altitude override; below 0 means none.
        float altitude;
    };

    bool Reset() override
    {
        // Counts and does nothing else. Script and records survive a reset, so a test that plays
        // several rounds clears them itself.
        ++mResets;
        return true;
    }
    void ClearFailureReason() override { mbFailure = false; }
    bool GetFailureState() override { return mbFailure; }
    // Gives the text while the last pass stands as failed. Otherwise it returns false and leaves
    // the argument as it was.
    bool GetFailureReasonString(cIHBString& text) override
    {
        if (!mbFailure)
            return false;
        text.FromChar("Too steep");
        return true;
    }
    bool DrawNetworkLine(tCell& from, tCell& to, bool snap, eNetworkType) override
    {
        // Noted before the result is known, so lines that cannot be drawn are listed as well. Both
        // end points are left as given.
        mLines.push_back({from, to});
        mLineSnaps.push_back(snap);
        // A failed drawing does not set mbFailure, so it comes without a reason text.
        return mbDrawable;
    }
    // Notes the call, then decides it. A refused end or a failing bridge fails preview and real
    // passes alike; mbRealPassFails fails real passes alone and leaves no failure reason.
    bool PlaceAllSegments(bool forReal, bool snap, bool connect, eNetworkType) override
    {
        mPlacements.push_back({forReal, snap, connect, mAnchors, mPreferred, mOverride});
        // Calling back() on an empty vector is undefined, so a pass without anchors uses a default
        // cell.
        const tCell end = mAnchors.empty() ? tCell{} : mAnchors.back();
        // Worked out afresh on each pass, so a good route wipes the refusal of the one before.
        mbFailure = mRefusedEnds.contains({end.x, end.z}) || mFailingBridges.contains(mPreferred);
        const bool placed = !mbFailure && !(forReal && mbRealPassFails);
        if (forReal)
        {
            // Has to come before mCost is replaced below. With mCost 100 and mCostAfterRealPass
            // 30, a whole route is priced at 100, not 30. A mBuiltPart of 40 gives 40, and a pass
            // that builds nothing gives 0.
            mCostOfPlacement = placed ? (mBuiltPart >= 0 ? mBuiltPart : GetCostOfSolution()) : 0;
            if (mCostAfterRealPass >= 0)
                mCost = mCostAfterRealPass;
        }
        return placed;
    }
    int64 GetCostOfPlacement() override { return mCostOfPlacement; }
    int32 GetCostOfSolution() override
    {
        // The preferred bridge's own price wins. With no bridge preferred, -1 is normally not in
        // the map and the route costs mCost.
        const auto own = mBridgeCosts.find(mPreferred);
        return own != mBridgeCosts.end() ? own->second : mCost;
    }
    void SetAnchorPoints(const std::vector<tCell>& points) override { mAnchors = points; }
    // Comes straight from the script; the lines drawn do not feed it.
    void GetDraggedCells(std::vector<tCell>& cells) override { cells = mDraggedCells; }
    void SetValidStepCount(int32 count) override { mValidStepCounts.push_back(count); }
    bool GetPossibleBridges(std::vector<int32>& bridges) override
    {
        // The caller's list is overwritten even when there are no bridges and the result is false.
        bridges = mBridges;
        return !bridges.empty();
    }
    void SetPreferredBridge(int32 bridge) override { mPreferred = bridge; }
    void SetBridgeAltitudeOverride(float altitude) override { mOverride = altitude; }
    bool GetBridgeName(cIHBString& name, int32 index) override
    {
        name.FromChar(("Bridge " + std::to_string(index)).c_str());
        return true;
    }
    int32 GetMajorBridge() override { return mMajor; }
    bool GetMajorBridgeAltitude(float& altitude) override
    {
        // A bridge without a scripted reference has no altitude: the call fails and the argument
        // keeps its value, whatever the override.
        const auto reference = mReferenceAltitudes.find(mPreferred);
        if (reference == mReferenceAltitudes.end())
            return false;
        // With a reference of 60, an override of 75 gives 75 and the default -1 gives 60. An
        // override of 0 counts as set.
        altitude = mOverride >= 0 ? mOverride : reference->second;
        return true;
    }
    // Leaves the override out, so the height a bridge started from can still be read after it has
    // been moved.
    bool GetMajorBridgeReferenceAltitude(float& altitude) override
    {
        const auto reference = mReferenceAltitudes.find(mPreferred);
        if (reference == mReferenceAltitudes.end())
            return false;
        altitude = reference->second;
        return true;
    }
    bool IsMajorBridgeLandBridge() override { return mbLandBridge; }
    void PenWidth(int& width, int& height) override
    {
        width = mPenWidth;
        height = mPenWidth;
    }
    uint32 GetToolViewId() override { return mToolView; }
    // Sets this one flag and leaves the other parameters as the caller had them.
    void GetPlacementParams(tPlacementParams& params) override { params.mbMultiAnchor = true; }
    bool QueryUserForPotentialIntersections() override
    {
        // The count is how tests see that a commit went through: it is 1 after a built route and 0
        // after a refused or failed one.
        ++mIntersectionQueries;
        return false;
    }

    // The script.
    int mPenWidth = 1;
    // Governs DrawNetworkLine alone; PlaceAllSegments ignores it.
    bool mbDrawable = true;
    // The preview succeeds but the real pass builds nothing.
    bool mbRealPassFails = false;
    // The price of the part a real pass builds, below 0 the whole route.
    int64 mBuiltPart = -1;
    // What the solution costs after a real pass, as the real tool's does
    // once the pass has forgotten its bridges; below 0 unchanged.
    int32 mCostAfterRealPass = -1;
    int32 mCost = 100;
    // Compared with the last anchor as (x, z). A route may pass over a refused cell as long as it
    // does not end there.
    std::set<std::pair<uint32, uint32>> mRefusedEnds;
    std::vector<int32> mBridges;
    int32 mMajor = -1;
    std::map<int32, int32> mBridgeCosts;
    // Keyed by bridge. Leaving a bridge out makes both altitude queries fail for it.
    std::map<int32, float> mReferenceAltitudes;
    std::set<int32> mFailingBridges;
    bool mbLandBridge = false;
    std::vector<tCell> mDraggedCells;
    uint32 mToolView = 0;

    // What the user interface asked.
    bool mbFailure = false;
    std::vector<tCell> mAnchors;
    // Set by the interface and read by the cost, altitude and placement methods, so their answers
    // change with the bridge chosen.
    int32 mPreferred = -1;
    float mOverride = -1.0f;
    std::vector<std::pair<tCell, tCell>> mLines;
    std::vector<bool> mLineSnaps;
    // Previews, test passes and real passes in call order; tests look from the back for the
    // latest.
    std::vector<Placement> mPlacements;
    std::vector<int32> mValidStepCounts;
    int mResets = 0;
    int mIntersectionQueries = 0;
    int64 mCostOfPlacement = 0;

    // Picks the real passes out of mPlacements, failed ones included, and returns copies.
    std::vector<Placement> RealPlacements() const
    {
        std::vector<Placement> real;
        for (const Placement& placement : mPlacements)
            if (placement.forReal)
                real.push_back(placement);
        return real;
    }
};

// A city view whose screen points are city cells: (x, y) picks the middle
// of cell (x, y) at the ground height the test gives it, unless the point
// is a miss. Its window holds the bridge chooser.
class cDragView : public cUncounted<cNullView3DWin>
{
public:
    // cDragTerrain returns this same width, so picks and cell lookups agree on the grid.
    static constexpr float kCellWidth = 16.0f;

    cIHBWin* AsIHBWin() override { return mpWindow; }
    cIVQM3DRender* GetRenderer() override { return mpRenderer; }
    cIVQMViewManager* GetViewManager() override { return mpViewManager; }
    bool PickTerrain(int x, int y, float* point, bool stopAtWater) override
    {
        // Noted before the miss check, so picks that hit nothing are listed too.
        mStopAtWater.push_back(stopAtWater);
        if (mMisses.contains({x, y}))
            return false;
        const auto height = mHeights.find({x, y});
        // Half a cell is added to stay clear of the borders: x = 3 gives 3.5 * 16 = 56, and 56 /
        // 16 falls back into cell 3.
        point[0] = (float(x) + 0.5f) * kCellWidth;
        point[1] = height != mHeights.end() ? height->second : mGroundHeight;
        // Screen y runs along world z; world y is the height.
        point[2] = (float(y) + 0.5f) * kCellWidth;
        return true;
    }
    void SetCursorText(uint32 key, uint32, const cIHBString*, const cIHBString* text, CursorTextIcon) override
    {
        // The characters are copied, as the string belongs to the caller. A null text is noted as
        // an empty one, so the two look alike to a test.
        mCursorTexts.emplace_back(key, text ? std::string(text->ToChar()) : std::string());
    }
    void ClearCursorText(uint32 key) override { mClearedCursorTexts.push_back(key); }
    void SetCostIndicator(uint32 cost) override { mCosts.push_back(cost); }
    void ClearCostIndicator(bool fade) override { mCostClears.push_back(fade); }

    cIHBWin* mpWindow = nullptr;
    // The fixture fills this in; a test may set it to null to take the camera away.
    cIVQM3DRender* mpRenderer = nullptr;
    cIVQMViewManager* mpViewManager = nullptr;
    float mGroundHeight = 0;
    std::map<std::pair<int, int>, float> mHeights;
    std::set<std::pair<int, int>> mMisses;
    std::vector<bool> mStopAtWater;
    std::vector<std::pair<uint32, std::string>> mCursorTexts;
    std::vector<uint32> mClearedCursorTexts;
    std::vector<uint32> mCosts;
    std::vector<bool> mCostClears;
};

class cDragTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    // Returns the former status, so a caller can put back what it found.
    bool SetAutomaticCellCursorUpdateStatus(bool on) override { return std::exchange(mbAutomaticCursor, on); }
    void ClearCurrentSelections() override { ++mSelectionClears; }

    bool mbAutomaticCursor = true;
    int mSelectionClears = 0;
};

class cDragTerrain : public cFakeTerrain
{
public:
    // 256 cells of 16 make a square map 4096 units on a side.
    uint32 CellCountX() override { return 256; }
    uint32 CellCountZ() override { return 256; }
    float CellWidth() override { return cDragView::kCellWidth; }
    float GetSeaLevel() const override { return mSeaLevel; }

    float mSeaLevel = 250.0f;
};

class cLockCountingCity : public cFakeCity
{
public:
    // Returns the count after the change, as the decrease does.
    uint32 UIIncreaseLockCount() override { return uint32(++mLocks); }
    uint32 UIDecreaseLockCount() override { return uint32(--mLocks); }
    uint32 UIGetLockCount() const override { return uint32(mLocks); }

    // Signed, so one release too many shows as -1 instead of a huge number.
    int mLocks = 0;
};

class cDataViews : public cUncounted<cIVQMViewManager>
{
public:
    bool SetBaseView(uint32) override { return true; }
    bool PushView(uint32 view) override
    {
        mShown.push_back(view);
        return true;
    }
    bool PopView(uint32 view) override
    {
        // Removes every entry equal to view, so a view pushed twice is gone after one pop.
        std::erase(mShown, view);
        return true;
    }

    std::vector<uint32> mShown;
};

// The bridge chooser's two layouts as the layout interpreter builds them,
// less any control the test takes away. The altitude slider runs -200 to
// 200 tenths of a metre; entries are 100 by 20 in a list 200 wide and 40
// tall, so two fit a row and two rows fill the frame.
class cChooserLayouts : public cNullUIScripts
{
public:
    // Stands in for the layout interpreter: checks the key, makes a window under the parent, fills
    // it by the key's instance and returns the interface asked for. The output is null from the
    // start, so a refused key leaves no stale pointer.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // An instance listed in mMissing is refused here, before a window is made.
        if (key.type != 0 || key.group != 0x96A006B0 || mMissing.contains(key.instance))
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        parent->ChildAdd(window);
        if (key.instance == cVQMNetworkToolUI::kChooserLayout)
            BuildChooser(*window);
        else if (key.instance == cVQMNetworkToolUI::kEntryLayout)
            BuildEntry(*window);
        else
            return false;
        return window->QueryInterface(iid, out);
    }

    // Layout instances that fail to load.
    std::set<uint32> mMissing;
    // Control ids that Add leaves out, in the chooser and in the entries.
    std::set<uint32> mMissingControls;
    // At 100, two entries fit the list's 200; at 150 only one would. The button and cost text
    // inside keep their own places.
    int mEntryWidth = 100;

private:
    // Makes one control and hangs it under the parent, or returns null when the test has withheld
    // its id, so callers check before they set it up further. The local reference ends on return:
    // the raw pointer is good only while the parent holds the child.
    template <class T> T* Add(cIHBWin& parent, uint32 id, int left, int top, int right, int bottom)
    {
        if (mMissingControls.contains(id))
            return nullptr;
        cJXAutoRefCount<T> control(new T);
        control->SetID(id);
        control->SetArea(left, top, right, bottom);
        parent.ChildAdd(control);
        return control;
    }

    void BuildChooser(cHBWinGen& chooser)
    {
        chooser.SetArea(0, 0, 300, 200);
        if (cHBWinGen* marker = Add<cHBWinGen>(chooser, cVQMNetworkToolUI::kMarkerID, 10, 10, 20, 20))
            marker->SetCaption(cJXString("7"));
        // The content window hangs inside the frame, so withholding the frame removes both. The
        // content starts with no height.
        if (cHBWinGen* frame = Add<cHBWinGen>(chooser, cVQMNetworkToolUI::kListFrameID, 0, 20, 200, 60))
            Add<cHBWinGen>(*frame, cVQMNetworkToolUI::kListContentID, 0, 0, 200, 0);
        if (cHBWinSlider* altitude =
                Add<cHBWinSlider>(chooser, cVQMNetworkToolUI::kAltitudeSliderID, 210, 20, 230, 120))
        {
            altitude->SetMinimumValue(-200);
            altitude->SetMaximumValue(200);
        }
        Add<cHBWinSlider>(chooser, cVQMNetworkToolUI::kListSliderID, 200, 20, 210, 60);
        Add<cHBWinGen>(chooser, cVQMNetworkToolUI::kAltitudeCompanionID, 230, 20, 240, 120);
        Add<cHBWinText>(chooser, cVQMNetworkToolUI::kBridgeNameID, 0, 120, 200, 140);
        Add<cHBWinText>(chooser, cVQMNetworkToolUI::kCostTextID, 0, 140, 200, 160);
        Add<cHBWinGen>(chooser, cVQMNetworkToolUI::kHighBridgeIconID, 250, 20, 270, 40);
        Add<cHBWinGen>(chooser, cVQMNetworkToolUI::kLowBridgeIconID, 250, 40, 270, 60);
        Add<cHBWinBtn>(chooser, cVQMNetworkToolUI::kOKButtonID, 0, 170, 50, 190);
        Add<cHBWinBtn>(chooser, cVQMNetworkToolUI::kCancelButtonID, 60, 170, 110, 190);
    }

    void BuildEntry(cHBWinGen& entry)
    {
        entry.SetArea(0, 0, mEntryWidth, 20);
        Add<cHBWinBtn>(entry, cVQMNetworkToolUI::kEntryButtonLayoutID, 0, 0, 60, 20);
        Add<cHBWinText>(entry, cVQMNetworkToolUI::kEntryCostID, 60, 0, 100, 20);
    }
};

// The user interface of a scripted tool on a city view whose screen points
// are cells, in a city with a budget, a terrain view, a sound system, an
// animation tick manager and a window manager for the chooser.
class NetworkToolUIFixture : public CameraViewFixture
{
protected:
    // Event numbers the tests expect to find in data1 of a posted sound event.
    static constexpr uint32 kDragSound = 0x495A6C6E;
    static constexpr uint32 kDragErrorSound = 0x495A6D86;
    static constexpr uint32 kRoadPlopSound = 0x6A5EC1D8;

    NetworkToolUIFixture()
    {
        mFramework.Start(mMessages);
        mFramework.Start(mManager);
        mFramework.Start(mLayouts);
        // Animation time comes from mNow, so it stands still until Tick moves it and no test
        // depends on real time.
        mTicks->SetClockSource([this] { return mNow; });
        mFramework.Start(mTicks);
        mMain = mManager->GetMainWindow();
        mMain->SetArea(0, 0, 1024, 768);
        // Windows join the window manager that runs when they are made.
        mViewWindow = new cHBWinGen;
        mViewWindow->SetID(0x7);
        mViewWindow->SetArea(0, 0, 1024, 768);
        mMain->ChildAdd(mViewWindow);
        mView.mpWindow = mViewWindow;
        mView.mpRenderer = &mRenderer;
        mView.mpViewManager = &mDataViews;
        // The globals hold plain pointers to members of this fixture; the destructor has to clear
        // them before those members die.
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        // One fake terrain serves both globals, so a test changes a single object.
        WL::spTerrainMap = &mTerrain;
        mTerrain.mpView = &mTerrainView;
        WL::spBudgetSim = &mBudget;
        WL::spSS = mSound;
        WL::spView3D = &mView;
        // The tool, the globals and the view's pointers are all in place before the interface is
        // initialised and attached.
        mUI->Init(&mTool, cIVQMNetworkManager::eNetworkType(0));
        mUI->AttachToView(&mView);
    }
    ~NetworkToolUIFixture() override
    {
        // Shutdown and the release of the reference come first, while the city, terrain and budget
        // can still be reached to give back locks and cursor state.
        mUI->Shutdown();
        mUI = nullptr;
        // Removes an input shell a test may have installed, so its key function does not serve the
        // next test.
        JXSetInputShell({});
        WL::spView3D = nullptr;
        WL::spSS = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
    }

    // A drag along the screen points, one move each, released at the last.
    void Drag(const std::vector<std::pair<int, int>>& points, bool release = true)
    {
        // The loop below begins with the first point again, so two points make a press, two moves
        // and a release. The move on the pressed cell counts as that cell's first preview. The
        // list must not be empty.
        mUI->OnMouseDownL(points.front().first, points.front().second, 0);
        for (const auto& [x, y] : points)
            mUI->OnMouseMove(x, y, 0);
        if (release)
            mUI->OnMouseUpL(points.back().first, points.back().second, 0);
    }
    std::vector<uint32> PostedSounds() const
    {
        std::vector<uint32> sounds;
        for (const auto& event : mSound->mPosted)
        {
            // The type is checked here, so each test that reads sounds also checks that they were
            // posted as events of type 1.
            EXPECT_EQ(event.type, 1u);
            sounds.push_back(event.data1);
        }
        return sounds;
    }
    // Null while no chooser is open, which is also how a test can tell that it has closed.
    cIHBWin* Chooser() const { return mViewWindow->GetChildWindowFromID(cVQMNetworkToolUI::kChooserID); }
    cIHBWin* ChooserControl(uint32 id) const
    {
        cIHBWin* chooser = Chooser();
        // Null both when the chooser is closed and when the control was withheld, so a test that
        // needs to know which asks Chooser() first.
        return chooser ? chooser->GetChildWindowFromIDRecursive(id) : nullptr;
    }
    // What a control sends its chooser.
    void Notify(uint32 notification, uint32 control)
    {
        cHBMessage command{cHBMessage::Command, notification, control, 1};
        // Needs an open chooser, as the pointer is used unchecked. The message goes straight to
        // the window, so its effects can be checked on the next line.
        Chooser()->DoMessage(command);
    }
    void Click(uint32 control) { Notify(cHBMessage::kStandardNotification, control); }
    void Tick()
    {
        // The clock moves before the tick, so animations see 40000 units pass, from 1000000 to
        // 1040000 on the first call.
        mNow += 40000;
        mTicks->DoAnimationTick();
    }

    // Members are destroyed in reverse order, so the framework, declared first, outlives the
    // services started on it.
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cChooserLayouts> mLayouts{new cChooserLayouts};
    cJXAutoRefCount<cVQMAnimationTickManager> mTicks{new cVQMAnimationTickManager};
    uint64 mNow = 1000000;
    cIHBWin* mMain = nullptr;
    cJXAutoRefCount<cHBWinGen> mViewWindow;
    cDragView mView;
    cDataViews mDataViews;
    cDragTerrainView mTerrainView;
    cDragTerrain mTerrain;
    cLockCountingCity mCity;
    cFundsBudget mBudget;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
    cScriptedNetworkTool mTool;
    // Declared last, after everything it is given pointers to.
    cJXAutoRefCount<cVQMNetworkToolUI> mUI{new cVQMNetworkToolUI};
};
