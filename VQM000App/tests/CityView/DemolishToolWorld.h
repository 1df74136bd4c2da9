#pragma once
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "VQM000App/CityView/DemolishTool/cVQMViewInputControlDemolish.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/tests/City/DemolitionWorld.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/PickingVQM3DRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include <set>
#include <utility>
#include <vector>

using tDemolishCell = std::pair<int, int>;

// Flattens a region into a set, so tests can compare its shape whatever order its cells were added
// in. The bounds include both ends, hence the <= in both loops. Cells inside the bounding box that
// the region leaves out are skipped, so an L-shaped region over a 2 by 2 box gives three cells,
// not four.
inline std::set<tDemolishCell> DemolishRegionCells(const VQMCellRegion<int>& region)
{
    std::set<tDemolishCell> cells;
    const VQMRect<int>& b = region.Bounds();
    for (int x = b.x1; x <= b.x2; ++x)
        for (int z = b.z1; z <= b.z2; ++z)
            if (region.IsCellIncluded(x, z))
                cells.insert({x, z});
    return cells;
}

// A city view whose screen point (x, y) lies over the middle of cell (x, y).
class cDemolishView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return mpRenderer; }
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        // A listed miss returns before anything is written, so the caller's point keeps its old
        // contents.
        if (mMisses.contains({x, y}))
            return false;
        // Cells are 16 units wide and the 8 moves to the middle: x = 3 gives 56.
        point[0] = 16.0f * float(x) + 8;
        point[1] = 0;
        point[2] = 16.0f * float(y) + 8;
        return true;
    }
    uint32 GetCurrentViewLevel() override { return mLevel; }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpCurrent; }
    // Counts the request and reports success, but leaves mpCurrent as it is, so a test sees the
    // removal in mRemovals alone.
    bool RemoveCurrentViewInputControl(bool) override { return ++mRemovals > 0; }
    void SetCostIndicator(uint32 cost, uint32) override { mCosts.push_back(cost); }
    void ClearCostIndicator(bool fade) override { mCostClears.push_back(fade); }

    // Borrowed pointer; the setting points it at its own renderer.
    cIVQM3DRender* mpRenderer = nullptr;
    std::set<tDemolishCell> mMisses;
    uint32 mLevel = 0;
    cIVQMViewInputControl* mpCurrent = nullptr;
    int mRemovals = 0;
    std::vector<uint32> mCosts;
    std::vector<bool> mCostClears;
};

// Picks the occupant placed at a screen point when the filter lets it.
// Keeps the view objects added, and a draw context whose highlight colour
// i is (i / 10, 0, 0, 1).
class cDemolishPickRenderer : public cPickingVQM3DRender
{
public:
    struct tViewObject
    {
        // Holds a reference, so an added view object stays alive until it is removed or the
        // renderer goes.
        cJXAutoRefCount<cIVQMViewObject3D> object;
        int stage;
        unsigned priority;
    };

    cDemolishPickRenderer()
    {
        for (int i = 0; i < kVQMHighlightCount; ++i)
            mContext.SetHighlightColor(i, {float(i) / 10.0f, 0, 0, 1});
    }
    cIVQMDrawContext* GetDrawContext() override { return &mContext; }
    bool AddViewObject(cIVQMViewObject3D* object, int stage, unsigned priority) override
    {
        mViewObjects.push_back({cJXAutoRefCount<cIVQMViewObject3D>(object), stage, priority});
        return true;
    }
    // Succeeds when at least one entry matched; an object that was never added gives false.
    bool RemoveViewObject(cIVQMViewObject3D* object) override
    {
        return std::erase_if(mViewObjects, [&](const tViewObject& added) { return added.object == object; }) >
               0;
    }
    VQMDrawContext mContext;
    std::vector<tViewObject> mViewObjects;
};

class cDemolishCity : public cFakeCity
{
public:
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Undoes the view's mapping: 56 / 16 = 3.5, which floors to cell 3. Flooring before the
        // cast matters below zero, where -1 / 16 must give cell -1 while a bare cast would give 0.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
};

// Prices every cell alike and refuses regions above a size; a commit may
// be made to fail. Notes every call with the cells it was given.
class cDemolishToolDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    struct Call
    {
        bool commit;
        std::set<tDemolishCell> cells;
        cIVQMOccupant* occupant;
        cIVQMOccupant* source;
        int x, z;
    };

    // Notes the call first, then prices it, then decides, so a refused region still leaves a
    // record and a cost. With the default prices three cells cost 30. The size limit applies to
    // trial calls and commits alike, while mbCommitFails affects commits alone.
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType, uint32, bool,
                        cIVQMOccupantFilter*, int64* cost, tOccupantSet*, cIVQMOccupant* source, int x,
                        int z) override
    {
        const Call call{commit, DemolishRegionCells(region), nullptr, source, x, z};
        mCalls.push_back(call);
        if (cost)
            *cost = (commit ? mCommitCostPerCell : mCostPerCell) * int64(call.cells.size());
        return call.cells.size() <= mMaxCells && !(commit && mbCommitFails);
    }
    bool DemolishOccupant(bool commit, cIVQMOccupant* occupant, PrivilegeType, uint32, int64* cost, bool,
                          ilist<cIVQMOccupant*>*) override
    {
        // An occupant call is told apart from a region call by its set occupant and empty cell
        // set; its source and position are filled with null and zeros.
        mCalls.push_back({commit, {}, occupant, nullptr, 0, 0});
        if (cost)
            *cost = mOccupantCost;
        return !(commit && mbCommitFails);
    }
    // Picks out the committing calls in the order made. Commits that were made to fail are
    // included, since calls are noted before their result is known.
    std::vector<Call> Commits() const
    {
        std::vector<Call> commits;
        for (const Call& call : mCalls)
            if (call.commit)
                commits.push_back(call);
        return commits;
    }

    // Trial and commit prices are separate so that a test can make the amount charged differ from
    // the amount quoted.
    int64 mCostPerCell = 10;
    int64 mCommitCostPerCell = 10;
    int64 mOccupantCost = 7;
    size_t mMaxCells = 1000;
    bool mbCommitFails = false;
    std::vector<Call> mCalls;
};

class cSettableFundsBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    void SetTotalFunds(int64 funds) override { mFunds = funds; }

    int64 mFunds = 1000;
};

// A signpost prop standing on a cell.
class cDemolishTestSignpost : public cFakePropOccupant, public cIVQMSignpostOccupant
{
public:
    cDemolishTestSignpost(int x, int z)
    {
        // Uses the same cell middle as the view's picks, so cell (2, 3) stands at (40, 0, 56).
        const float position[3] = {16.0f * float(x) + 8, 0, 16.0f * float(z) + 8};
        SetPosition(position);
    }
    // Answers the signpost interface here and leaves other IDs to the prop base. The cast is
    // needed because the signpost base sits at a different address within the object than the prop
    // base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMSignpostOccupant::kIID)
            return cFakePropOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMSignpostOccupant*>(this);
        return true;
    }
    // One pair of overrides serves both bases. The count is fixed, so releasing never destroys the
    // object and its lifetime belongs to the test that declares it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    uint32 GetPropType() override { return cIVQMSignpostOccupant::kClassID; }
    cIVQMOccupant* AsOccupant() override { return this; }
    void SetText(cIHBString&) override {}
    void GetText(cIHBString&) override {}
    void SetDynamic(bool) override {}
    void SetEditMode(bool) override {}
};

// The bulldozer in a city of 16 m cells whose screen points are cells,
// with lots, occupants, a demolition service, funds and a sound system.
class cDemolishToolSetting
{
public:
    cDemolishToolSetting()
    {
        mView.mpRenderer = &mRenderer;
        WL::spView3D = &mView;
        WL::spCity = &mCity;
        WL::spDemolition = &mDemolition;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spBudgetSim = &mBudget;
        WL::spSS = mSound;
        mTool = new cVQMViewInputControlDemolish;
        mTool->Init();
        mView.mpCurrent = mTool;
    }
    ~cDemolishToolSetting()
    {
        // The tool is dropped while the WL pointers are still set, so its teardown can still reach
        // the services. Clearing them afterwards keeps later tests from seeing destroyed objects.
        mView.mpCurrent = nullptr;
        mTool = nullptr;
        WL::spSS = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spDemolition = nullptr;
        WL::spCity = nullptr;
        WL::spView3D = nullptr;
    }

    // A lot in the given state with its building on the middle cell, which
    // the renderer picks there.
    cDemolitionTestLot& AddLot(const VQMRect<int>& cells,
                               cIVQMLot::HabitationState state = cIVQMLot::kOccupied)
    {
        // The lot is held by unique pointer, so the returned reference stays good when more lots
        // are added.
        auto& lot = *mLots.mLots.emplace_back(std::make_unique<cDemolitionTestLot>(cells, state, 1));
        // Integer division picks the lower of two middle cells: 2 to 5 gives 3.
        const int x = (cells.x1 + cells.x2) / 2;
        const int z = (cells.z1 + cells.z2) / 2;
        lot.mpBuilding = std::make_unique<cDemolitionTestBuilding>(x, z);
        mRenderer.Place(x, z, lot.mpBuilding->AsOccupant());
        return lot;
    }
    std::set<tDemolishCell> SelectedCells() const
    {
        const VQMCellRegion<int>* region = mTool->GetSelectedRegion();
        // With no selection the tool returns null, which reads as an empty set here.
        return region ? DemolishRegionCells(*region) : std::set<tDemolishCell>{};
    }
    // Expected cells for a full rectangle, both corners included; the counterpart to SelectedCells
    // in comparisons.
    static std::set<tDemolishCell> CellsOf(const VQMRect<int>& r)
    {
        std::set<tDemolishCell> cells;
        for (int x = r.x1; x <= r.x2; ++x)
            for (int z = r.z1; z <= r.z2; ++z)
                cells.insert({x, z});
        return cells;
    }
    // The IDs of the result sounds played, in order.
    std::vector<uint32> Sounds() const
    {
        std::vector<uint32> played;
        // Other event types are filtered out, and data1 carries the sound's ID.
        for (const auto& event : mSound->mPosted)
            if (event.type == 1)
                played.push_back(event.data1);
        return played;
    }
    void Click(int x, int y)
    {
        // Moves to the cell first, as a real pointer would, so the press arrives with the tool
        // already hovering there.
        mTool->OnMouseMove(x, y, 0);
        mTool->OnMouseDownL(x, y, 0);
        mTool->OnMouseUpL(x, y, 0);
    }
    // Leaves the button down after the last move, so a test can inspect the selection and then
    // send the release or a cancel itself.
    void Drag(tDemolishCell from, const std::vector<tDemolishCell>& to)
    {
        mTool->OnMouseMove(from.first, from.second, 0);
        mTool->OnMouseDownL(from.first, from.second, 0);
        for (const auto& [x, y] : to)
            mTool->OnMouseMove(x, y, 0);
    }

    cDemolishPickRenderer mRenderer;
    cDemolishView mView;
    cDemolishCity mCity;
    cDemolishToolDemolition mDemolition;
    cDemolitionTestLots mLots;
    cDemolitionTestOccupants mOccupants;
    cSettableFundsBudget mBudget;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
    // Declared last, so the tool is also the first member to be destroyed should it still be held.
    cJXAutoRefCount<cVQMViewInputControlDemolish> mTool;
};

// Google Test builds a new fixture object for each test, so the tool, the notes and the WL
// pointers start afresh every time.
class DemolishToolWorld : public ::testing::Test, public cDemolishToolSetting
{
};
