/*
 * Reacts to commands from an open query dialog: a slider move refreshes the money label, applies
 * the new value to the occupant and then rewrites the dependent controls, while either button ends
 * the modal run. The meaning of a slider is not fixed here; it is read from the parameters that
 * SetSliderControlValue stored on the slider's window. The dialog and the occupant are held until
 * EndDialog or Detach, and commands that arrive after that are refused.
 */
#include "VQM000App/CityView/QueryDialogs/cVQMQueryDialogWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <cmath>
#include <utility>

namespace
{
using cQuery = cVQMViewInputControlQuery;

constexpr uint32 kAcceptButton = 0;
constexpr uint32 kDiscardButton = 1;

cJXAutoRefCount<cIHBVariant> Param(cIHBWin* window, uint32 id)
{
    cJXAutoRefCount<cIHBVariant> value;
    window->GetParam(id, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam()));
    return value;
}
} // namespace

cVQMQueryDialogWinProc::cVQMQueryDialogWinProc(cIHBWinGen* window) : mpWindow(window) {}

bool cVQMQueryDialogWinProc::QueryInterface(uint32 iid, void** out)
{
    // Each cast picks the base the caller asked for, since the two bases sit at different
    // addresses. A request for cIHBUnknown goes through cIHBWinProc, so it yields the same pointer
    // each time.
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBWinProc::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMQueryDialogWinProc::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

void cVQMQueryDialogWinProc::SetOccupant(cIVQMOccupant* occupant)
{
    mpOccupant = occupant;
}

bool cVQMQueryDialogWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // After Detach mpWindow is null, so a late command stops here instead of reaching a closed
    // dialog.
    if (!mpWindow || !window || window != mpWindow->AsIHBWin() || message.mType != cHBMessage::Command)
        return false;
    const auto control = uint32(message.mData2);
    switch (uint32(message.mData1))
    {
    case kSliderChanged:
        return OnSliderChanged(window, control);
    case cHBMessage::kStandardNotification:
        if (control != kAcceptButton && control != kDiscardButton)
            return false;
        EndDialog(control);
        return true;
    default:
        return false;
    }
}

bool cVQMQueryDialogWinProc::OnSliderChanged(cIHBWin* window, uint32 control)
{
    cJXAutoRefCount<cIHBWinSlider> slider;
    if (!window->GetChildAsRecursive(control, cIHBWinSlider::kIID, slider.AsPPVoidParam()) || !slider)
        return false;
    cIHBWin* sliderWindow = slider->AsIHBWin();
    const cJXAutoRefCount<cIHBVariant> amount = Param(sliderWindow, cQuery::kSliderAmountParam);
    // A slider without a stored amount counts as 0. With 333 stored and the slider at 50, 166.5 is
    // cut to 166.
    const double full = amount ? double(amount->GetValSint64()) : 0.0;
    const double money = std::trunc(double(slider->GetValue()) / 100.0 * full);
    cQuery::SetStaticControlCrendals(window, control + cQuery::kMoneyLabelOffset, int64(money));
    const cJXAutoRefCount<cIHBVariant> slot = Param(sliderWindow, cQuery::kSliderFunctionParam);
    // The slider stores a bare slot number, while StatisticFor refuses IDs without kStatisticBit,
    // so the bit is added first.
    if (slot && mpOccupant)
        if (const cQuery::tStatisticFunction apply =
                cQuery::StatisticFor(cQuery::kStatisticBit | slot->GetValUint32()))
            apply(window, sliderWindow->GetID(), false, mpOccupant);
    // Runs after the value was applied, so the dependent controls are filled from the occupant's
    // new state.
    FillDependents(window, sliderWindow);
    return false;
}

void cVQMQueryDialogWinProc::FillDependents(cIHBWin* window, cIHBWin* slider)
{
    const cJXAutoRefCount<cIHBVariant> list = Param(slider, cQuery::kSliderDependentsParam);
    if (!list || !mpOccupant)
        return;
    const uint32* ids = list->RefUint32();
    // Each entry serves both as a control ID and as a statistic ID; entries that StatisticFor does
    // not know are skipped.
    for (uint32 i = 0; ids && i < list->GetCount(); ++i)
        if (const cQuery::tStatisticFunction fill = cQuery::StatisticFor(ids[i]))
            fill(window, ids[i], true, mpOccupant);
}

void cVQMQueryDialogWinProc::EndDialog(uint32 result)
{
    // The run has to be ended first, because Detach drops the window that this call needs.
    if (mpWindow)
        VQMEndModalRun(mpWindow->AsIHBWin(), result);
    Detach();
}

void cVQMQueryDialogWinProc::Detach()
{
    mpWindow = nullptr;
    mpOccupant = nullptr;
}
