#include "HBFrame/Jaxell/System/cJXKeyboard.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr uint32 kSoundEventPlay = 1;
constexpr VQMPoint<uint32> kNoCell{0xFFFFFFFF, 0xFFFFFFFF};
} // namespace

uint32 cVQMNetworkToolUI::SoundOfType(const tPerNetworkType<uint32>& sounds) const
{
    const auto index = size_t(mNetworkType);
    return index < sounds.size() ? sounds[index] : 0;
}

void cVQMNetworkToolUI::PostSound(uint32 sound)
{
    if (mpSoundSystem && sound != 0)
        mpSoundSystem->PostEvent(kSoundEventPlay, sound, 0, 0, 0);
}

bool cVQMNetworkToolUI::OnMouseDownL(int x, int y, uint32 flags)
{
    if (!mpView || !mpTool)
        return false;
    if (mbPlacing)
        AbortPlacement();
    mbSnap = !cJXKeyboard::IsKeyDownNowStatic(kShiftKey);
    mbMultiAnchor = false;
    VQMPoint<uint32> cell;
    if (!ScreenToCell(x, y, cell, &mDownHeight, false, 0, 0, 0))
        return true;
    // A pick that misses on the first move falls back to the start's plane.
    mLastHeight = mDownHeight;
    mbPlacing = true;
    mbDragging = true;
    mPreferredBridge = -1;
    mAltitudeOffset = 0;
    mAltitudeOverride = -1.0f;
    if (cIVQMCity* city = WL::City())
        city->UIIncreaseLockCount();
    mpTool->Reset();
    PostSound(SoundOfType(kNetworkDragSound));
    mLastCell = mStartCell = cell;
    if (cITRNTerrainView* terrainView = WL::TerrainView())
        mbSavedCellCursorStatus = terrainView->SetAutomaticCellCursorUpdateStatus(false);
    mAnchors = {cell, cell};
    mpTool->SetAnchorPoints(mAnchors);
    mFailureText = cJXString();
    mLastCell = kNoCell;
    OnMouseMove(x, y, flags);
    return true;
}

bool cVQMNetworkToolUI::OnMouseMove(int x, int y, uint32)
{
    if (!IsDragging())
        return false;
    VQMPoint<uint32> cell;
    if (!ScreenToCell(x, y, cell, &mLastHeight, true, mLastHeight, mDownHeight - kPickHeightRange,
                      mDownHeight + kPickHeightRange) ||
        cell == mLastCell)
        return true;
    mLastCell = cell;
    const bool ok = UpdatePreview();
    PostSound(SoundOfType(ok ? kNetworkDragSound : kNetworkDragErrorSound));
    VQMFlushInputMessageQueue();
    return true;
}

bool cVQMNetworkToolUI::OnMouseUpL(int, int, uint32)
{
    if (!IsDragging())
        return false;
    mbDragging = false;
    if (mpTool->GetFailureState() || !mbRouteDrawn)
    {
        PostSound(kRefusedReleaseSound);
        AbortPlacement();
        return true;
    }
    mBridgeEntries.clear();
    std::vector<int32> bridges;
    if (!mpTool->GetPossibleBridges(bridges) || bridges.empty())
    {
        DoPlacement();
        return true;
    }
    OpenBridgeChooser(bridges);
    return true;
}

void cVQMNetworkToolUI::ApplyPenWidthToFirstAnchor()
{
    VQMPoint<uint32>& first = mAnchors.front();
    const int64 dx = int64(mLastCell.x) - int64(first.x);
    const int64 dz = int64(mLastCell.z) - int64(first.z);
    first = mStartCell;
    if (mAnchors.size() != 2)
        return;
    // A two-cell-wide pen starts on the cell before the start on the side
    // the drag leaves from, so the start cell lies inside the road.
    if (mStartCell.x != 0 && 2 * dx >= std::llabs(dz))
        first.x = mStartCell.x - 1;
    if (mStartCell.z != 0 && 2 * dz >= std::llabs(dx))
        first.z = mStartCell.z - 1;
}

void cVQMNetworkToolUI::PrepareToolPass()
{
    mpTool->Reset();
    mpTool->SetPreferredBridge(mPreferredBridge);
    mpTool->SetBridgeAltitudeOverride(mAltitudeOverride);
}

bool cVQMNetworkToolUI::TestPlacement(bool enablePreviewUpdate)
{
    if (!mpTool || mAnchors.size() < 2)
        return false;
    int width = 1;
    int height = 1;
    mpTool->PenWidth(width, height);
    if (width > 1)
        ApplyPenWidthToFirstAnchor();
    VQMPoint<uint32> from = mAnchors[mAnchors.size() - 2];
    VQMPoint<uint32> to = mLastCell;
    PrepareToolPass();
    mpTool->EnablePreviewUpdate(enablePreviewUpdate);
    mpTool->ClearFailureReason();
    // A line the tool cannot draw (a wide road leaving the city) raises no
    // failure, yet there is nothing to build.
    mbRouteDrawn = mpTool->DrawNetworkLine(from, to, mbSnap, mNetworkType);
    if (mbRouteDrawn)
    {
        mAnchors.back() = to;
        mpTool->SetAnchorPoints(mAnchors);
        mpTool->PlaceAllSegments(false, mbSnap, false, mNetworkType);
    }
    mpTool->EnablePreviewUpdate(true);
    return mbRouteDrawn && !mpTool->GetFailureState();
}

int64 cVQMNetworkToolUI::ClampedCost() const
{
    return std::max<int64>(mpTool->GetCostOfSolution(), 0);
}

bool cVQMNetworkToolUI::CanAfford(int64 cost) const
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    return budget && budget->GetTotalFunds() >= cost;
}

void cVQMNetworkToolUI::ShowFailureText()
{
    cJXString text;
    if (!mpTool->GetFailureReasonString(text))
        text = cJXString();
    if (text.IsEqual(mFailureText, true))
        return;
    mFailureText = text;
    mpView->SetCursorText(kCursorTextID, 0, nullptr, &mFailureText, cIVQMView3DWin::kCursorTextCostIcon);
}

bool cVQMNetworkToolUI::UpdatePreview()
{
    if (!mpView || !mpTool)
        return false;
    bool ok = TestPlacement(true);
    ShowFailureText();
    cJXString costText;
    if (ok)
    {
        const int64 cost = ClampedCost();
        mpView->SetCostIndicator(uint32(cost));
        ok = CanAfford(cost);
        VQMMakeMoneyString(cost, costText);
    }
    else
    {
        mpView->ClearCostIndicator(false);
        mpTool->SetValidStepCount(0);
    }
    if (mpBridgeChooser)
        SetChooserCaption(kCostTextID, costText);
    return ok;
}
