#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>

bool cVQMNetworkToolUI::RequestNeighborConnection()
{
    cIVQMNetworkTool::NeighborConnectionInfo info;
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    if (!neighbors || !mpTool->GetPossibleNeighborConnection(info) || mpTool->GetFailureState())
        return false;
    return neighbors->RequestCreateConnection(int(info.mConnectionType), info.mEdgeX, info.mEdgeZ,
                                              info.mbMarker);
}

bool cVQMNetworkToolUI::PlaceForReal()
{
    // A test pass first finds whether the route reaches a neighbour city.
    PrepareToolPass();
    mpTool->SetAnchorPoints(mAnchors);
    mpTool->PlaceAllSegments(false, mbSnap, true, mNetworkType);
    const bool connect = RequestNeighborConnection();
    PrepareToolPass();
    mpTool->SetAnchorPoints(mAnchors);
    if (!mpTool->PlaceAllSegments(true, mbSnap, connect, mNetworkType))
        return false;
    PostSound(SoundOfType(kNetworkPlopSound));
    return true;
}

// The real pass prices what it built as it builds it: a pass that built
// nothing gives the whole payment back, and one that built part of the
// route keeps only the price of that part.
void cVQMNetworkToolUI::RefundUnbuilt(cIVQMBudgetSimulator& budget, int64 paid, bool placed)
{
    const int64 kept = placed ? std::clamp<int64>(mpTool->GetCostOfPlacement(), 0, paid) : 0;
    if (kept < paid)
        budget.DepositFunds(paid - kept);
}

void cVQMNetworkToolUI::RestoreCellCursor()
{
    if (cITRNTerrainView* terrainView = WL::TerrainView())
        terrainView->SetAutomaticCellCursorUpdateStatus(mbSavedCellCursorStatus);
}

void cVQMNetworkToolUI::ReleaseUILock()
{
    if (cIVQMCity* city = WL::City())
        city->UIDecreaseLockCount();
}

void cVQMNetworkToolUI::DoPlacement()
{
    if (!mbPlacing)
        return;
    CloseBridgeChooser();
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    const int64 cost = mbRouteDrawn ? ClampedCost() : 0;
    const bool paid = mbRouteDrawn && budget && budget->WithdrawFunds(cost);
    if (mpView)
        mpView->ClearCostIndicator(paid);
    mbPlacing = false;
    mbDragging = false;
    mbPreviewPending = false;
    // Paid before building, so a refused payment builds nothing.
    const bool placed = paid && PlaceForReal();
    if (paid)
        RefundUnbuilt(*budget, cost, placed);
    mpTool->ClearOccupantHighlights();
    mpTool->ClearCellPreviews();
    RestoreCellCursor();
    if (mpView)
        mpView->ClearCursorText(kCursorTextID);
    if (placed)
        mpTool->QueryUserForPotentialIntersections();
    mpTool->Reset();
    ReleaseUILock();
}

void cVQMNetworkToolUI::AbortPlacement()
{
    if (!mbPlacing)
        return;
    mbPlacing = false;
    mbDragging = false;
    mbPreviewPending = false;
    CloseBridgeChooser();
    mpTool->Reset();
    mpTool->ClearCellPreviews();
    mpTool->ClearOccupantHighlights();
    RestoreCellCursor();
    if (cITRNTerrainView* terrainView = WL::TerrainView())
        terrainView->ClearCurrentSelections();
    if (mpView)
    {
        mpView->ClearCostIndicator(false);
        mpView->ClearCursorText(kCursorTextID);
    }
    ReleaseUILock();
}
