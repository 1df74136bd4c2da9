/*
 * Drives the demolish tool with mouse and key events in a fake city and checks what it selects,
 * highlights, demolishes, charges and plays. Hovering or dragging builds a selection and prices it
 * with a dry run; releasing the button commits it, and the budget is charged only if the commit
 * succeeds. The overlay tests follow the same selection to the cells drawn on the ground and their
 * colours. The last tests cover the occupant filter on its own, which decides what may be picked
 * at the current view level.
 */
#include "VQM000App/City/cVQMDemolishableOccupantFilter.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/tests/CityView/DemolishToolWorld.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <gtest/gtest.h>

namespace
{
using tTool = cVQMViewInputControlDemolish;
// Both corners are included, so this is x 2 to 4 and z 2 to 4: nine cells, or 90 at the 10 per
// cell these tests work with.
constexpr VQMRect<int> kThreeByThree{2, 2, 4, 4};
} // namespace

// Adds nothing to the shared world; it gives the tool's tests a suite of their own, apart from the
// filter's.
class DemolishTool : public DemolishToolWorld
{
};

TEST_F(DemolishTool, HoveringABuildingSelectsItsLotAndAClickDemolishesAndChargesIt)
{
    cDemolitionTestLot& lot = AddLot(kThreeByThree);
    cIVQMOccupant* building = lot.mpBuilding->AsOccupant();
    // One cell inside the lot is enough: the selection widens to all nine cells of it.
    mTool->OnMouseMove(3, 3, 0);
    EXPECT_EQ(SelectedCells(), CellsOf(kThreeByThree));
    EXPECT_EQ(mTool->GetHighlightedOccupant(), building);
    EXPECT_EQ(building->GetHighlight(), tTool::kDemolishHighlight);
    ASSERT_FALSE(mView.mCosts.empty());
    EXPECT_EQ(mView.mCosts.back(), 90u);

    Click(3, 3);
    const auto commits = mDemolition.Commits();
    // The hover has already priced this area, so a count of one also shows that pricing is not
    // recorded as a commit.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].cells, CellsOf(kThreeByThree));
    EXPECT_EQ(commits[0].source, building) << "the effect starts at the building clicked";
    EXPECT_EQ(std::make_pair(commits[0].x, commits[0].z), std::make_pair(3, 3));
    EXPECT_EQ(mBudget.mFunds, 1000 - 90);
    EXPECT_EQ(building->GetHighlight(), 0) << "the old highlight comes back";
    EXPECT_EQ(mTool->GetSelectedRegion(), nullptr);
    EXPECT_FALSE(mTool->IsDragging());
    // The flag tells the two endings apart: true after a completed demolition, false after a
    // refusal, a cancel or leaving the view.
    EXPECT_EQ(mView.mCostClears.back(), true);
    EXPECT_EQ(Sounds(), std::vector<uint32>{uint32(tTool::kPressSound)});
}

TEST_F(DemolishTool, ADragCuttingThroughALotTakesAllOfItAndOnlyItsCellsOutside)
{
    AddLot(kThreeByThree);
    AddLot({0, 6, 0, 6}, cIVQMLot::kEmpty); // an empty lot never widens the drag
    Drag({0, 0}, {{1, 1}, {3, 3}});
    std::set<tDemolishCell> expected = CellsOf({0, 0, 3, 3});
    // The drag covers 16 cells and the lot 9, with 4 in common. Merging sets counts those once,
    // giving 21 cells, so the charge below is 210.
    expected.merge(CellsOf(kThreeByThree));
    EXPECT_EQ(SelectedCells(), expected);
    EXPECT_EQ(mTool->GetHighlightedOccupant(), nullptr) << "a drag highlights nothing";

    mTool->OnMouseUpL(3, 3, 0);
    const auto commits = mDemolition.Commits();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].cells, expected);
    // A drag has no single building under it to start the effect from, unlike a click.
    EXPECT_EQ(commits[0].source, nullptr);
    EXPECT_EQ(mBudget.mFunds, 1000 - 10 * int64(expected.size()));
}

TEST_F(DemolishTool, ARefusedAreaSoundsOncePerSizeChangeAndIsNeitherDemolishedNorCharged)
{
    mDemolition.mMaxCells = 4;
    // The press selects one cell. Moving to (1, 1) makes 4 cells, which is allowed; (2, 1) makes 6
    // and is refused. The repeated (2, 1) and then (1, 2) also give 6, so they stay silent, and
    // (2, 2) makes 9 and sounds again. Size here means the number of cells, not the shape.
    Drag({0, 0}, {{1, 1}, {2, 1}, {2, 1}, {1, 2}, {2, 2}});
    const std::vector<uint32> expected{uint32(tTool::kPressSound), uint32(tTool::kGrownAreaSound),
                                       uint32(tTool::kRefusedAreaSound), uint32(tTool::kRefusedAreaSound)};
    EXPECT_EQ(Sounds(), expected) << "2x2 grows, 3x2 is refused, 2x3 is the same size, 3x3 again";
    EXPECT_FALSE(mTool->IsSelectionDemolishable());

    // The release is still consumed although nothing is demolished, because it ends a drag the
    // tool had started.
    EXPECT_TRUE(mTool->OnMouseUpL(2, 2, 0));
    EXPECT_TRUE(mDemolition.Commits().empty());
    EXPECT_EQ(mBudget.mFunds, 1000);
    EXPECT_EQ(Sounds().back(), uint32(tTool::kRefusedReleaseSound));
    EXPECT_EQ(mView.mCostClears.back(), false);
}

// The demolition runs before the charge: one that fails costs nothing, and
// one that succeeds costs what its dry run showed.
TEST_F(DemolishTool, OnlyADemolitionThatHappenedIsChargedAtTheShownPrice)
{
    mDemolition.mbCommitFails = true;
    Click(5, 5);
    // The attempt reaches the demolition and is recorded even though it fails, so the unchanged
    // funds come from the tool skipping the charge.
    EXPECT_EQ(mDemolition.Commits().size(), 1u);
    EXPECT_EQ(mBudget.mFunds, 1000);
    EXPECT_EQ(Sounds().back(), uint32(tTool::kRefusedReleaseSound));

    mDemolition.mbCommitFails = false;
    // Makes the two prices disagree: the dry run still says 10 for one cell while the commit
    // reports 0. The charge follows the dry run, leaving 990, but the sound follows the commit.
    mDemolition.mCommitCostPerCell = 0;
    Click(6, 5);
    EXPECT_EQ(mBudget.mFunds, 990);
    EXPECT_EQ(Sounds().back(), uint32(tTool::kFreeDemolitionSound)) << "the commit reported no cost";
}

TEST_F(DemolishTool, ASignpostGoesAloneAndIsHighlighted)
{
    AddLot(kThreeByThree);
    // Stands outside the 2 to 4 range of the lot, so the lot cannot take part in the selection.
    cDemolishTestSignpost sign(6, 6);
    mRenderer.Place(6, 6, static_cast<cIVQMOccupant*>(&sign));
    mTool->OnMouseMove(6, 6, 0);
    EXPECT_EQ(sign.GetHighlight(), tTool::kDemolishHighlight);
    // The price is the sign's own 7, not the 10 a selected cell would cost.
    EXPECT_EQ(mView.mCosts.back(), 7u);

    Click(6, 6);
    const auto commits = mDemolition.Commits();
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].occupant, static_cast<cIVQMOccupant*>(&sign));
    // A signpost is demolished as an occupant, so the cell set must be empty or the ground around
    // it would go too.
    EXPECT_TRUE(commits[0].cells.empty());
    EXPECT_EQ(mBudget.mFunds, 1000 - 7);
    mTool = nullptr; // lets go of the picked sign while it lives
}

TEST_F(DemolishTool, APickedPowerPoleSelectsItsCellAndANetworkPieceIsHighlighted)
{
    struct cPole : cUncounted<cNullVQMPowerPoleOccupant>
    {
        // The pole's own cell, not the one its position falls in.
        void GetCell(int& x, int& z) override { x = 8, z = 7; }
    } poleFace;
    cDemolitionTestOccupant pole(cIVQMOccupant::kTypePowerPole, 8, 8);
    // Asking the pole for this interface yields poleFace, so the tool sees cell (8, 7) although
    // the pole is placed at (8, 8). The mismatch reveals which of the two the tool uses. poleFace
    // is declared first and so outlives the pole that points to it.
    pole.mFaceIID = cIVQMPowerPoleOccupant::kIID;
    pole.mpFace = static_cast<cIVQMPowerPoleOccupant*>(&poleFace);
    mRenderer.Place(8, 8, static_cast<cIVQMOccupant*>(&pole));
    mTool->OnMouseMove(8, 8, 0);
    EXPECT_EQ(SelectedCells(), (std::set<tDemolishCell>{{8, 7}}));

    cDemolitionTestOccupant piece(cIVQMOccupant::kTypeNetwork, 9, 9);
    // The piece is only in the occupant list and is not placed in the renderer, so the tool has to
    // find it without a renderer pick.
    mOccupants.mOccupants.push_back(&piece);
    mTool->OnMouseMove(9, 9, 0);
    EXPECT_EQ(SelectedCells(), (std::set<tDemolishCell>{{9, 9}}));
    EXPECT_EQ(piece.GetHighlight(), tTool::kDemolishHighlight);
    EXPECT_EQ(pole.GetHighlight(), 0);
    mTool = nullptr; // lets go of the picked occupants while they live
}

TEST_F(DemolishTool, EscapeDuringADragClearsTheSelectionAndKeepsTheTool)
{
    // A false return leaves the key unhandled, so Escape can still serve something else when no
    // drag is under way.
    EXPECT_FALSE(mTool->OnKeyDown(tTool::kEscapeKey, 0)) << "no drag, nothing to cancel";
    Drag({0, 0}, {{2, 2}});
    ASSERT_NE(mTool->GetSelectedRegion(), nullptr);
    EXPECT_TRUE(mTool->OnKeyDown(tTool::kEscapeKey, 0));
    EXPECT_EQ(mTool->GetSelectedRegion(), nullptr);
    EXPECT_FALSE(mTool->IsDragging());
    // No removal means that Escape cancelled the drag and did not put the tool away.
    EXPECT_EQ(mView.mRemovals, 0);
    EXPECT_EQ(mView.mCostClears.back(), false);
    // The button is still physically down after Escape. Its later release must find no drag, or it
    // would demolish the area just cancelled.
    EXPECT_FALSE(mTool->OnMouseUpL(2, 2, 0));
    EXPECT_TRUE(mDemolition.Commits().empty());
}

TEST_F(DemolishTool, LeavingTheViewOrMissingTheGroundSelectsNothing)
{
    // Makes the pick at (1, 1) find no ground, so the press has no cell to start a drag from.
    mView.mMisses.insert({1, 1});
    EXPECT_TRUE(mTool->OnMouseDownL(1, 1, 0)) << "the press is consumed all the same";
    EXPECT_FALSE(mTool->IsDragging());
    EXPECT_FALSE(mTool->OnMouseUpL(1, 1, 0));
    mTool->OnMouseMove(2, 2, 0);
    ASSERT_NE(mTool->GetSelectedRegion(), nullptr);
    // Clears the selection and yet returns false: the exit is reacted to, not consumed.
    EXPECT_FALSE(mTool->OnMouseExit());
    EXPECT_EQ(mTool->GetSelectedRegion(), nullptr);
    EXPECT_EQ(mView.mCostClears.back(), false);
}

namespace
{
// Reduces the overlay's cells to a set of coordinates so they compare directly with CellsOf; their
// order does not matter.
std::set<tDemolishCell> MarkedCells(const VQMMarkedCellView& overlay)
{
    std::set<tDemolishCell> cells;
    for (const VQMMarkedCellView::cCell& cell : overlay.GetMarkedCells())
        cells.insert({cell.x, cell.z});
    return cells;
}
// The renderer's highlight colour i, (i / 10, 0, 0, 1), as the overlay
// packs it.
uint32 DemolishHighlightBytes(int index)
{
    // Index 3, for example, gives a red of 0.3. Each index has its own red value, so a wrong
    // colour choice is visible after packing.
    const float rgba[4] = {float(index) / 10.0f, 0, 0, 1};
    return VQMMarkedCellView::PackColor(rgba);
}
} // namespace

TEST_F(DemolishTool, TheOverlayIsADepthTestedViewObjectForTheToolsLifetime)
{
    const VQMMarkedCellView* overlay = mTool->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(mRenderer.mViewObjects.size(), 1u);
    const cIVQMViewObject3D* added = mRenderer.mViewObjects[0].object;
    // The cast converts to the interface the renderer stores, so both sides compare the same base
    // pointer.
    EXPECT_EQ(added, static_cast<const cIVQMViewObject3D*>(overlay));
    EXPECT_EQ(mRenderer.mViewObjects[0].stage, 5);
    EXPECT_EQ(mRenderer.mViewObjects[0].priority, 1000u);
    EXPECT_TRUE(overlay->GetRenderState().mState & cVQMPackedRenderState::kDepthTest);

    // The overlay must leave the renderer's list before the tool lets go of it, otherwise the
    // renderer would keep a stale view object.
    mTool->Shutdown();
    EXPECT_TRUE(mRenderer.mViewObjects.empty());
    EXPECT_EQ(mTool->GetOverlay(), nullptr);
}

TEST_F(DemolishTool, TheOverlayLiesOnTheWaterWhileTheWaterSurfaceIsShown)
{
    EXPECT_FALSE(mTool->GetOverlay()->UsesWaterAltitude()) << "no terrain";
    struct cShownWater : public cUncounted<cNullTRNTerrain>
    {
        bool GetWaterSurfaceDisplayState() override { return mbShown; }
        bool mbShown = true;
    } terrain;
    WL::spTerrain = &terrain;
    for (bool shown : {true, false})
    {
        terrain.mbShown = shown;
        // The tool is restarted because the water state is taken up when the overlay is set up;
        // changing the flag alone is not expected to alter a live overlay.
        mTool->Shutdown();
        mTool->Init();
        EXPECT_EQ(mTool->GetOverlay()->UsesWaterAltitude(), shown);
    }
    // The terrain is a local, so the global must stop pointing to it before the test returns.
    WL::spTerrain = nullptr;
}

TEST_F(DemolishTool, TheOverlayShowsTheSelectionInTheColoursOfItsVerdict)
{
    AddLot(kThreeByThree);
    mTool->OnMouseMove(3, 3, 0);
    // This reference stays valid because the tool is not shut down again in this test.
    const VQMMarkedCellView& overlay = *mTool->GetOverlay();
    EXPECT_EQ(MarkedCells(overlay), CellsOf(kThreeByThree));
    EXPECT_EQ(overlay.GetCellColor(), DemolishHighlightBytes(tTool::kDemolishableColor));
    EXPECT_EQ(overlay.GetDepthInvertColor(), DemolishHighlightBytes(tTool::kDemolishableHiddenColor));

    mDemolition.mMaxCells = 4;
    // Three by two cells is 6, over the limit of 4. The lot starts at z 2, just past the drag, so
    // it does not widen the area. A refused area is still marked, but in the refused colours.
    Drag({0, 0}, {{2, 1}});
    EXPECT_EQ(MarkedCells(overlay), CellsOf({0, 0, 2, 1}));
    EXPECT_EQ(overlay.GetCellColor(), DemolishHighlightBytes(tTool::kRefusedColor));
    EXPECT_EQ(overlay.GetDepthInvertColor(), DemolishHighlightBytes(tTool::kRefusedHiddenColor));

    mTool->EndInput();
    EXPECT_TRUE(overlay.GetMarkedCells().empty()) << "a cancelled drag leaves nothing marked";
    // Hovering after the cancel marks cells again, which shows that EndInput ends the drag and not
    // the tool.
    mTool->OnMouseMove(3, 3, 0);
    EXPECT_FALSE(overlay.GetMarkedCells().empty());
    mTool->OnMouseExit();
    EXPECT_TRUE(overlay.GetMarkedCells().empty());
}

// The filter takes no arguments, so the view level it checks comes from the surrounding world,
// where the tests set it through mView.
class DemolishableOccupantFilter : public DemolishToolWorld
{
protected:
    cJXAutoRefCount<cVQMDemolishableOccupantFilter> mFilter{new cVQMDemolishableOccupantFilter};
};

TEST_F(DemolishableOccupantFilter, IncludesWhatThePlayerMayRemoveAndUndergroundOnlyPipesAndTheLike)
{
    // Network pieces describe themselves with one bit per network type, hence the shifts.
    constexpr uint32 kRoad = 1u << cIVQMNetworkManager::kRoad;
    constexpr uint32 kPipe = 1u << cIVQMNetworkManager::kPipe;
    struct Case
    {
        uint32 type;
        bool removable;
        uint32 level;
        bool included;
    };
    // Being removable is necessary but not sufficient: vehicles and pylons are refused even when
    // removable, and buildings and flora are refused when they are not. Every row uses level 0,
    // above ground.
    const Case cases[] = {
        {cIVQMOccupant::kTypeBuilding, true, 0, true},  {cIVQMOccupant::kTypeBuilding, false, 0, false},
        {cIVQMOccupant::kTypePowerPole, true, 0, true}, {cIVQMOccupant::kTypeFlora, true, 0, true},
        {cIVQMOccupant::kTypeVehicle, true, 0, false},  {cIVQMOccupant::kTypePylon, true, 0, false},
        {cIVQMOccupant::kTypeFlora, false, 0, false},
    };
    for (const Case& c : cases)
    {
        cDemolitionTestOccupant occupant(c.type, 0, 0);
        occupant.mbRemovable = c.removable;
        mView.mLevel = c.level;
        EXPECT_EQ(mFilter->IsOccupantIncluded(&occupant), c.included)
            << std::hex << c.type << " " << c.removable;
    }

    cFilterTestPiece road(kRoad);
    cFilterTestPiece pipe(kPipe);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&road));
    // The same road that was accepted a moment ago is now refused, so the change comes from the
    // view level and not from the piece.
    mView.mLevel = cVQMDemolishableOccupantFilter::kUndergroundViewLevel;
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&road)) << "underground a road cannot be picked";
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&pipe));
    EXPECT_EQ(road.mRefCount, 1u) << "every interface asked for is given back";
}

TEST_F(DemolishableOccupantFilter, OfThePropsOnlySignpostsAreIncluded)
{
    cDemolishTestSignpost sign(0, 0);
    // A prop that is not a signpost; refusing it shows that the prop type alone does not qualify.
    cJXAutoRefCount<cFakePropOccupant> other(new cFakePropOccupant);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&sign));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(other));
}
