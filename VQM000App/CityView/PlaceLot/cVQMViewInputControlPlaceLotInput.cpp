/*
 * Turns mouse and key input into a checked spot, its feedback and finally a placed lot. A mouse
 * move picks the terrain, CheckSpot chooses facing and centre through ChooseSpot and tests them,
 * and the outcome is kept in members. A click builds only if the last move left the spot
 * placeable, and a rotate key replays the last mouse position with the player's facing. Feedback
 * is redrawn on a move only when the outcome differs from the stored one.
 */
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kPlaceLotStartSoundEvent = 0xEA451903;

bool PlaceLotSamePosition(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

// The facing and lot centre for a picked point: the player's own facing
// after a rotate key, the toll booth that fits the road, or the facing that
// best meets the streets.
bool cVQMViewInputControlPlaceLot::ChooseSpot(uint32 flags, tLotSpot& spot)
{
    // The player's facing is also the starting value handed to the two automatic choices below.
    spot.facing = mPlayerFacing;
    if (flags & kPlayerFacingFlag)
        return GetLotCenterAndCellCoverage(spot.facing, spot.position.x, spot.position.z, spot.position.x,
                                           spot.position.z, spot.cells);
    if (mbTollBoothMode)
    {
        uint32 tollBooth = mLotConfigurationID;
        const bool fits = PickTollBoothLotAndOrientation(tollBooth, spot.facing, spot.position, spot.cells);
        // The tool changes to the picked booth before the result is returned, so the checks that
        // follow work with that booth's configuration even when it does not fit.
        ChangeLotConfiguration(tollBooth);
        // The check finds the booth's cells again from their middle.
        spot.position = CellsMidpoint(spot.cells, spot.position.y);
        return fits;
    }
    return GetAutomaticFacingAndCellCoverage(GetLotConfiguration(), spot.position, spot.facing, spot.cells);
}

bool cVQMViewInputControlPlaceLot::OnMouseMove(int32 x, int32 y, uint32 flags)
{
    // Kept for OnKeyDown, which runs this method again at the same point.
    mLastMouseX = x;
    mLastMouseY = y;
    cIVQMView3DWin* view = GetView();
    float picked[3] = {};
    bool placeable = false;
    bool onMap = false;
    cJXString message;
    tLotSpot spot;
    if (!view || !view->PickTerrain(x, y, picked, false))
    {
        SetRefusal(kOffTerrainMessage, message);
        if (view)
            view->ClearCostIndicator(false);
        // Off the terrain the last position and facing stand in, so the feedback has a valid place
        // to be switched off at.
        spot.position = mFeedbackPosition;
        spot.facing = mFacingInUse;
    }
    else
    {
        spot.position = cQ3DVector3{picked[0], picked[1], picked[2]};
        placeable = CheckSpot(flags, spot, onMap, message);
    }
    ShowMessage(message, mCheckedMessageInstance);
    // Most moves stay within one spot, and then nothing needs redrawing. The facing is compared
    // separately because it can change while the centre stays put.
    if (placeable != mbPlaceable || onMap != mbOnMap ||
        !PlaceLotSamePosition(spot.position, mFeedbackPosition) || mFacingInUse != mLastFeedbackFacing)
    {
        // The feedback must come before the members are updated: it compares placeable with
        // mbPlaceable to decide whether footprint and cursor change.
        SetVisualUserFeedback(placeable, onMap, spot.position);
        mbPlaceable = placeable;
        mbOnMap = onMap;
        mFeedbackPosition = spot.position;
        mLastFeedbackFacing = mFacingInUse;
    }
    if (cIHBWinMgr* windows = WindowManager())
        windows->FlushInputMessageQueue();
    return true;
}

// Fills in the spot, onMap and the message, and sets mFacingInUse, which the feedback and the
// click both use. The caller must have a view, as it is used here without a test.
bool cVQMViewInputControlPlaceLot::CheckSpot(uint32 flags, tLotSpot& spot, bool& onMap, cJXString& message)
{
    cIVQMView3DWin* view = GetView();
    int64 cost = 0;
    int result = 0;
    const bool chosen = ChooseSpot(flags, spot);
    const bool automatic = !(flags & kPlayerFacingFlag) && !mbTollBoothMode;
    // An automatic choice that fails right after a placeable spot gets a second try with the
    // player's own facing. After a rotate key, in toll booth mode or after a refused spot, the
    // failure is final.
    if (!chosen && !(automatic && mbPlaceable))
    {
        // Nowhere fits: the check runs only to say why.
        CanPlaceLot(spot.position, spot.facing, spot.cells, onMap, cost, result, message);
        mFacingInUse = spot.facing;
        view->ClearCostIndicator(false);
        return false;
    }
    if (!chosen)
        spot.facing = mPlayerFacing;
    const bool placeable = CanPlaceLot(spot.position, spot.facing, spot.cells, onMap, cost, result, message);
    mPlacementCost = cost;
    // The upper bounds lie below the lower ones, so the rectangle is empty and no spot is held
    // back any longer.
    if (placeable)
        mNoPlacementRect = {0, 0, -1, -1};
    // A refused spot falls back to the player's facing, so an automatic turn does not outlast the
    // spot it was chosen for.
    mFacingInUse = placeable ? spot.facing : mPlayerFacing;
    if (cost >= 1)
        view->SetCostIndicator(uint32(cost));
    else
        view->ClearCostIndicator(false);
    return placeable;
}

// Leaves the view alone while text and instance are unchanged, as happens on most mouse moves.
void cVQMViewInputControlPlaceLot::ShowMessage(const cJXString& message, uint32 instance)
{
    if (message.IsEqual(mMessage, true) && instance == mMessageInstance)
        return;
    mMessage = message;
    mMessageInstance = instance;
    if (cIVQMView3DWin* view = GetView())
        view->SetCursorText(kCursorTextID, 0, nullptr, &mMessage, cIVQMView3DWin::kCursorTextCostIcon);
}

// Uses the facing shown in the feedback, not a newly chosen one. PlaceLot repeats the checks, so a
// spot that has become unusable since the last move is refused here with a sound.
bool cVQMViewInputControlPlaceLot::OnMouseDownL(int32 x, int32 y, uint32)
{
    cIVQMView3DWin* view = GetView();
    float picked[3] = {};
    VQMRect<int> cells;
    if (view && view->PickTerrain(x, y, picked, false) && mbPlaceable &&
        PlaceLot(cQ3DVector3{picked[0], picked[1], picked[2]}, mFacingInUse, true, cells))
    {
        // Converts inclusive cells to world units and pulls each side in by 2: cells 3 to 4 become
        // 3c + 2 to 5c - 2, which keeps the border with neighbouring cells out.
        const int c = int(kCellWidth);
        // The spot just built on stays refused, without a word, until the
        // cursor finds a placeable spot elsewhere.
        mNoPlacementRect = {cells.x1 * c + 2, cells.z1 * c + 2, (cells.x2 + 1) * c - 2,
                            (cells.z2 + 1) * c - 2};
        ShowPlacedFeedback();
        view->ClearCostIndicator(true);
        mbPlaceable = false;
        // The count is tested before it drops: with 2 left the tool goes on with 1, and with 1
        // left it ends.
        if (mRemainingPlacements-- <= 1)
            EndInput();
        return true;
    }
    if (cIHBSndSys* sound = WL::spSS)
        sound->PostEvent(kPlaceLotStartSoundEvent, uint32(kRefusedSound), 0, 0, 0);
    return false;
}

bool cVQMViewInputControlPlaceLot::OnKeyDown(uint32 key, uint32 modifiers)
{
    cIVQMView3DWin* view = GetView();
    cIHBWinKeyAccelerator* keys = view && IsOnTop() ? view->GetKeyAccelerator() : nullptr;
    uint32 command = 0;
    if (!keys || !keys->TestForAccelerator(key, modifiers, true, command))
        return false;
    // Adding 3 and taking the remainder is a step back that never goes negative: facing 0 becomes
    // 3.
    if (command == kRotateCCWCommand)
        mPlayerFacing = (mFacingInUse + 3) % 4;
    else if (command == kRotateCWCommand)
        mPlayerFacing = (mFacingInUse + 1) % 4;
    else
        return false;
    mFacingInUse = mPlayerFacing;
    // The flag makes ChooseSpot keep the new facing instead of choosing its own.
    OnMouseMove(mLastMouseX, mLastMouseY, kPlayerFacingFlag);
    // Draws once more regardless, since the move above skips the feedback when it finds nothing
    // changed.
    SetVisualUserFeedback(mbPlaceable, mbOnMap, mFeedbackPosition);
    return true;
}

// The stored message is emptied along with the cursor text; otherwise ShowMessage would take the
// same message for already shown when the cursor returns.
bool cVQMViewInputControlPlaceLot::OnMouseExit()
{
    mbOnMap = false;
    SetVisualUserFeedback(mbPlaceable, false, mFeedbackPosition);
    mMessage = cJXString();
    mMessageInstance = 0;
    if (cIVQMView3DWin* view = GetView())
    {
        view->ClearCursorText(kCursorTextID);
        view->ClearCostIndicator(false);
    }
    return true;
}
