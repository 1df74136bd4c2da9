/*
 * Builds the shell of a budget dialog, runs it and takes it down again, and turns its control
 * messages into budget changes. CreateSubBudgetWindow makes an empty window and notes what it is
 * to show; on_init then pauses the simulation, loads the texts and calls the builder for that
 * content. From there DoWinMsg routes buttons, sliders, combo boxes and keys, finding a row's
 * department or building through a pointer stored on the control itself. Closing goes through
 * end_dialog, and DestroySubBudgetWindow must follow to resume the simulation and let go of the
 * window.
 */
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kTotalLabel = 0x8A5796D1;
// The entries follow the order mS1 to mS4 in which on_init loads them; the second and fourth
// strings share one text in both tables.
constexpr uint32 kYearlyTexts[4] = {0xAA569DCD, 0x0A569C81, 0xEA569C2F, 0x0A569C81};
constexpr uint32 kMonthlyTexts[4] = {0xAA5690B0, 0xCA569B75, 0xCA569897, 0xCA569B75};
constexpr uint32 kBudgetEscapeKey = 0x1B;
constexpr uint32 kBudgetReturnKey = 0x0D;
constexpr uint32 kBudgetF4Key = 0x73;
constexpr uint32 kCloseModifier = 4;
// The row buttons' and name buttons' ID bases without their low byte, as HasHighBits compares
// them: kRowButtonBase 0x0ABCE600 gives 0x0ABCE6.
constexpr uint32 kIndividualButtonHigh = 0x0ABCE6;
constexpr uint32 kNameButtonHigh = 0x0ABCDE;

// The frame's general windows: no title bar, background or frame of their
// own; they draw what their children draw.
cJXAutoRefCount<cIHBWinGen> MakeGeneralWindow()
{
    cJXAutoRefCount<cIHBWinGen> window;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(cIHBWinGen::kCLSID, cIHBWinGen::kIID, window.AsPPVoidParam()))
        return nullptr;
    return window;
}

// Matches a block of 256 IDs whose low byte holds the row: 0x0ABCE603 shifted right by 8 is
// 0x0ABCE6, so it counts as an individual button.
bool HasHighBits(uint32 id, uint32 high)
{
    return (id >> 8) == high;
}
} // namespace

cVQMSubBudgetWindow::cVQMSubBudgetWindow()
{
    // This label is the same for both periods, so it can be loaded here; the other four strings
    // wait for on_init, when mPeriod is known.
    VQMLoadString(mS5, kBudgetTexts, kTotalLabel, nullptr);
}

cVQMSubBudgetWindow::~cVQMSubBudgetWindow() = default;

bool cVQMSubBudgetWindow::DoWinProcMessage(cIHBWin*, cHBMessage&)
{
    return false;
}

// Null before on_init has made the background and again after on_shutdown.
cIHBWin* cVQMSubBudgetWindow::GetBackground() const
{
    return mpBackground ? mpBackground->AsIHBWin() : nullptr;
}

cIHBWin* cVQMSubBudgetWindow::GetPopup() const
{
    return mpPopup ? mpPopup->AsIHBWin() : nullptr;
}

cIVQMBudgetSimulator* cVQMSubBudgetWindow::BudgetSimulator() const
{
    return WL::spCity ? WL::spCity->GetBudgetSimulator() : nullptr;
}

// On failure the window stays null and the kind, period and department keep their old values. On
// success the caller owns one reference and must release it, as DoIndividualBudgetWindow does
// after the modal run.
bool cVQMSubBudgetWindow::CreateSubBudgetWindow(cIHBWin*& window, uint32 kind, uint32 period,
                                                uint32 departmentID)
{
    window = nullptr;
    cJXAutoRefCount<cIHBWinGen> general = MakeGeneralWindow();
    if (!general)
        return false;
    window = general->AsIHBWin();
    // This reference is the caller's; mpWindow takes its own on the next line, and the one in the
    // local holder ends with this function.
    window->AddRef();
    mpWindow = window;
    general->SetWinGenFlag(cIHBWinGen::kMovable, true);
    general->SetWinGenFlag(cIHBWinGen::kSizable, false);
    general->SetWinGenFlag(cIHBWinGen::kSideBar, false);
    general->SetWinGenFlag(cIHBWinGen::kSysButton55, false);
    general->SetWinGenFlag(cIHBWinGen::kSysButton54, false);
    general->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    general->SetWinGenFlag(cIHBWinGen::kNoBackground, false);
    general->SetWinGenFlag(cIHBWinGen::kNoFrame, false);
    general->SetWinProc(this);
    window->SetFlag(cIHBWin::Moveable, true);
    window->SetFlag(cIHBWin::PBuff, false);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->SetFlag(cIHBWin::Raisable, false);
    window->SetID(kDialogID);
    // on_init chooses the content, texts and multiplier from these three, so they have to be in
    // place before the window initialises.
    mKind = kind;
    mDepartmentID = departmentID;
    mPeriod = period;
    return true;
}

// Resumes only the pause this dialog's own initialisation made: a dialog
// that was never initialised must not unpause the one it was opened from.
void cVQMSubBudgetWindow::DestroySubBudgetWindow()
{
    // Works on the deal list, which on_shutdown leaves filled for this call; the window itself may
    // already be gone by now.
    if (mKind == kNeighborDealKind)
        CancelProposedDeals();
    if (mbPaused)
    {
        mbPaused = false;
        if (WL::spSimulator)
            WL::spSimulator->HiddenResume();
    }
    // on_shutdown clears mpWindow, so a dialog that was already shut down needs nothing more than
    // the steps above.
    if (!mpWindow)
        return;
    end_dialog(mpWindow, kEndResult);
    // A modal run without a parent leaves the window detached: nothing
    // would take it down, and it and this procedure would keep each other.
    if (!mpWindow->GetParentWin())
    {
        // The shutdown can reach on_shutdown, which clears mpWindow; the local reference keeps the
        // window alive until the call returns.
        cJXAutoRefCount<cIHBWin> window = mpWindow;
        window->Shutdown();
    }
}

// A modal window is ended through the window manager, which receives the result. Otherwise the
// parent is sent the window pointer without the result. False is returned for a null window alone;
// with neither manager nor parent nothing is posted and the answer is still true.
bool cVQMSubBudgetWindow::end_dialog(cIHBWin* window, uint32 result)
{
    if (!window)
        return false;
    cIHBWinMgr* manager = window->GetWindowManager();
    if (window->GetFlag(cIHBWin::Modal))
    {
        if (manager)
            manager->HBWinMsgPost(15, uint64(uintptr_t(window)), result);
    }
    else if (cIHBWin* parent = window->GetParentWin())
        window->PostMsg(parent, 1, uint64(uintptr_t(window)), 0, 0);
    return true;
}

bool cVQMSubBudgetWindow::on_init(cIHBWin* window)
{
    if (!window)
        return false;
    if (mbInitialised)
        return true;
    // mbPaused keeps a repeated call from pausing twice, as DestroySubBudgetWindow resumes just
    // once.
    if (WL::spSimulator && !mbPaused)
    {
        WL::spSimulator->HiddenPause();
        mbPaused = true;
    }
    // Any period other than 0 means yearly, here and for the multiplier below.
    const uint32(&texts)[4] = mPeriod ? kYearlyTexts : kMonthlyTexts;
    cJXString* strings[4] = {&mS1, &mS2, &mS3, &mS4};
    for (int index = 0; index < 4; ++index)
        VQMLoadString(*strings[index], kBudgetTexts, texts[index], nullptr);
    mMultiplier = mPeriod ? kYearMonths : 1;

    mpBackground = MakeGeneralWindow();
    // The content below is built even when the background could not be made.
    if (mpBackground)
    {
        for (int flag : {cIHBWinGen::kMovable, cIHBWinGen::kSizable, cIHBWinGen::kSideBar,
                         cIHBWinGen::kSysButton55, cIHBWinGen::kSysButton54})
            mpBackground->SetWinGenFlag(flag, false);
        for (int flag : {cIHBWinGen::kNoTitleBar, cIHBWinGen::kNoBackground, cIHBWinGen::kNoFrame})
            mpBackground->SetWinGenFlag(flag, true);
        cIHBWin* background = mpBackground->AsIHBWin();
        background->SetFlag(cIHBWin::Moveable, true);
        background->SetFlag(cIHBWin::PBuff, true);
        background->SetFlag(cIHBWin::IgnoreMouse, false);
        background->SetFlag(cIHBWin::Raisable, false);
        background->SetFlag(cIHBWin::AcceptFocus, false);
        background->SetFlag(cIHBWin::AlphaBlend, true);
        background->SetID(kBackgroundID);
        window->ChildAdd(background);
    }

    // The kind decides first and the department ID matters only for the remaining kinds: kind 0
    // with department 0 lists a group's departments, while kind 0 with an ID, as
    // DoIndividualBudgetWindow passes it, lists that department's buildings.
    if (mKind == kOrdinanceKind)
    {
        TakeGeometry(kSmallRowImage);
        initOrdinanceBudget(window);
    }
    else if (mKind == kNeighborDealKind)
    {
        TakeGeometry(kBigRowImage);
        initNeighborBudget(window);
    }
    else if (mDepartmentID != 0)
        initIndividualBudget(window);
    else
        initDepartmentBudget(window);
    return true;
}

// Drops the row data and the window references but leaves the pause alone, which
// DestroySubBudgetWindow resumes.
bool cVQMSubBudgetWindow::on_shutdown(cIHBWin*)
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    mSliders.clear();
    mRestoreList.clear();
    mIndividualRestoreList.clear();
    mOrdinanceRows.clear();
    mOrdinanceIDs.clear();
    mOrdinanceStates.clear();
    // The deal list stays for the closing, which ends the proposals left.
    mComboList.clear();
    mCityList.clear();
    // Letting go of the window can release the last reference to this procedure; without the extra
    // one, the object could be deleted before mpBackground is cleared.
    cJXAutoRefCount<cVQMSubBudgetWindow> keepAlive(this);
    mpWindow = nullptr;
    mpBackground = nullptr;
    return true;
}

// For a command, data1 tells what happened and data2 carries the control's ID. Slider and combo
// changes are acted on but still answered with false.
bool cVQMSubBudgetWindow::DoWinMsg(cIHBWin* window, uint32 type, uint64 data1, uint64 data2, uint64)
{
    switch (type)
    {
    case cIHBWinProc::kInit:
        return on_init(window);
    case cIHBWinProc::kShutdown:
        on_shutdown(window);
        return true;
    case cHBMessage::Command:
        if (data1 == kControlActivated)
            return on_button_activated(window, uint32(data2));
        if (data1 == kSliderReleased)
            ApplySliderRelease(window, uint32(data2));
        else if (data1 == kComboSelectionChanged && mKind == kNeighborDealKind && mbInitialised)
            OnComboChanged(window, uint32(data2));
        return false;
    case cHBMessage::KeyDown:
        // Escape closes by itself; Return and F4 close only when data2 has the kCloseModifier bit
        // set.
        if (data1 == kBudgetEscapeKey ||
            ((data1 == kBudgetReturnKey || data1 == kBudgetF4Key) && (data2 & kCloseModifier)))
        {
            CloseWithPopup(window);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Funding changes once per drag, when the slider is let go; the values an
// update writes into the sliders start no change. The flag is shared by
// every dialog, so a nested dialog's release cannot run inside another's.
void cVQMSubBudgetWindow::ApplySliderRelease(cIHBWin* window, uint32 sliderID)
{
    static bool bReentrancyFlag = false;
    cJXAutoRefCount<cIHBWinSlider> slider = nVQMBudgetControls::Find<cIHBWinSlider>(window, sliderID);
    if (!slider || bReentrancyFlag)
        return;
    // No return lies between here and the reset at the end; an early exit added in between would
    // block slider changes in every dialog.
    bReentrancyFlag = true;
    const int value = slider->GetValue();
    if (mDepartmentID != 0)
    {
        if (cIKZPropertyHolder* building = get_window_indiv_item(window, sliderID))
        {
            // IDs up to 0x0ABCE4FF belong to the first slider column, so 0x0ABCE503 changes the
            // building's second level. The level is passed as the slider's plain value, not as a
            // fraction.
            SetOccupantFundingLevel(building, sliderID > kFirstSliderBase + 0xFF, float(value));
            updateIndividualBudget(window, false);
        }
    }
    else
    {
        // Departments take a fraction: a slider at 75 gives 0.75.
        const VQMPercentage funding(float(value) * 0.01f);
        // The update rebuilds the list: walk a copy.
        const std::vector<SliderInfo> sliders = mSliders;
        // Every entry with this slider's ID is set, so departments that share a slider change
        // together.
        for (const SliderInfo& info : sliders)
            if (info.sliderID == sliderID && info.department)
                info.department->SetFundingPercentage(funding, 0);
        UpdateValues(window);
    }
    bReentrancyFlag = false;
}

// With a null window just the reference is dropped; the popup is not taken out of a parent.
void cVQMSubBudgetWindow::RemovePopup(cIHBWin* window)
{
    if (!mpPopup)
        return;
    if (window)
        window->ChildRemove(mpPopup->AsIHBWin());
    mpPopup = nullptr;
}

void cVQMSubBudgetWindow::CloseWithPopup(cIHBWin* window)
{
    RemovePopup(window);
    end_dialog(window, kEndResult);
}

// Fixed IDs are handled by the switch, numbered row controls by the ranges after it. True is
// returned only for the buttons that end the dialog without touching the popup.
bool cVQMSubBudgetWindow::on_button_activated(cIHBWin* window, uint32 id)
{
    switch (id)
    {
    case kKeepButton:
        end_dialog(window, kEndResult);
        return true;
    case kRestoreButton:
        // Runs before the close is requested, because on_shutdown empties the restore lists.
        RestoreStartSettings(window);
        end_dialog(window, kEndResult);
        return true;
    case kEmptyCloseBox:
    case kEmptyCloseArea:
    case kEndResult:
        end_dialog(window, kEndResult);
        return true;
    case kPopupCloseBox:
    case kPopupCloseArea:
        // Closes the popup alone; the dialog under it stays open.
        RemovePopup(window);
        return false;
    case kApplyOrdinancesButton:
        // The pending states must be applied before closing, since on_shutdown clears them.
        ApplyOrdinances();
        CloseWithPopup(window);
        return false;
    case kCloseButton:
        CloseWithPopup(window);
        return false;
    case kRestoreDealsButton:
        RestoreDeals();
        CloseWithPopup(window);
        return false;
    case kFirstUp:
    case kFirstDown:
    case kSecondUp:
    case kSecondDown:
        Scroll(window, id);
        return false;
    default:
        break;
    }
    // The name button block also covers the title and text IDs and counts only in a building
    // dialog. Ordinance boxes take 300 to 499 and their info buttons 500 to 699, so the two ranges
    // meet without overlapping.
    if (HasHighBits(id, kIndividualButtonHigh))
    {
        if (cIVQMDepartmentBudget* department = get_window_department(window, id))
            DoIndividualBudgetWindow(department->GetDepartmentID());
    }
    else if (HasHighBits(id, kNameButtonHigh) && mDepartmentID != 0)
        MoveViewToBuilding(window, id);
    else if (id >= kOrdinanceBoxBase && id < kOrdinanceBoxBase + kOrdinanceSlotEnd)
        OnOrdinanceBox(window, id);
    else if (id >= kOrdinanceInfoBase && id < kOrdinanceInfoBase + kOrdinanceSlotEnd)
        ShowOrdinancePopup(window, id);
    return false;
}

// Moves one section by kScrollStep rows and shows or hides its arrows. With 12 rows, down goes
// from 0 to 2 and then 4, where 4 + 9 reaches 12 and the down arrow disappears; the last page then
// shows 8 rows.
void cVQMSubBudgetWindow::Scroll(cIHBWin* window, uint32 id)
{
    const bool second = id == kSecondUp || id == kSecondDown;
    uint32& offset = second ? mSecondScrollOffset : mFirstScrollOffset;
    const uint32 count = second ? mSecondRowCount : mFirstRowCount;
    const uint32 up = second ? kSecondUp : kFirstUp;
    const uint32 down = second ? kSecondDown : kFirstDown;
    if (id == up)
    {
        // Both directions use the same step, so an offset that began at 0 returns to exactly 0 and
        // the unsigned value does not wrap.
        if (offset != 0)
            offset -= kScrollStep;
        if (offset == 0)
            nVQMBudgetControls::SetVisible(window, up, false);
        if (offset + kVisibleRows < count)
            nVQMBudgetControls::SetVisible(window, down, true);
    }
    else
    {
        if (offset + kVisibleRows < count)
            offset += kScrollStep;
        if (offset + kVisibleRows >= count)
            nVQMBudgetControls::SetVisible(window, down, false);
        nVQMBudgetControls::SetVisible(window, up, true);
    }
    UpdateAfterScroll(window, id);
}

// In a building dialog only the second pair of arrows refreshes the building rows; the other cases
// without a kind of their own go to UpdateValues.
void cVQMSubBudgetWindow::UpdateAfterScroll(cIHBWin* window, uint32 id)
{
    if (mKind == kOrdinanceKind)
        updateOrdinanceBudget(window);
    else if (mKind == kNeighborDealKind)
        updateNeighborBudget(window);
    else if (mDepartmentID != 0 && (id == kSecondUp || id == kSecondDown))
        updateIndividualBudget(window, false);
    else
        UpdateValues(window);
}

// Opens one department's buildings on top of this dialog, in the same period. mpNested doubles as
// the guard against opening a second one while the first is there.
void cVQMSubBudgetWindow::DoIndividualBudgetWindow(uint32 departmentID)
{
    if (mpNested)
        return;
    mpNested = new cVQMSubBudgetWindow;
    cIHBWin* nested = nullptr;
    if (mpNested->CreateSubBudgetWindow(nested, 0, mPeriod, departmentID))
    {
        nested->ShowWindow();
        // The window is created not raisable, so the flag is lifted just for the pull to the
        // front.
        nested->SetFlag(cIHBWin::Raisable, true);
        nested->PullToFront();
        nested->SetFlag(cIHBWin::Raisable, false);
        nested->SetFlag(cIHBWin::Moveable, true);
        cJXAutoRefCount<cIHBWinGen> general;
        // Replaces the background and frame settings that CreateSubBudgetWindow chose, so the
        // nested window shows neither.
        if (nested->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
            for (int flag : {cIHBWinGen::kNoTitleBar, cIHBWinGen::kNoBackground, cIHBWinGen::kNoFrame})
                general->SetWinGenFlag(flag, true);
        cIHBWinMgr* manager = mpWindow ? mpWindow->GetWindowManager() : nullptr;
        if (manager)
            manager->DoModalWin(nested);
        // Gives back the reference that CreateSubBudgetWindow handed out.
        nested->Release();
    }
    // Also runs after a failed creation, where the nested dialog has no pause and no window and
    // the call does nothing.
    mpNested->DestroySubBudgetWindow();
    mpNested = nullptr;
}

// A missing control is skipped silently. Since no reference is kept, the department must outlive
// the binding or be bound anew.
void cVQMSubBudgetWindow::set_window_department(cIHBWin* window, uint32 id, cIVQMDepartmentBudget* department)
{
    if (cIHBWin* control = window ? window->GetChildWindowFromIDRecursive(id) : nullptr)
        control->SetParam(kBindingParam,
                          cJXAutoRefCount<cIHBVariant>(new cJXVariant(static_cast<void*>(department))));
}

void cVQMSubBudgetWindow::set_window_indiv_item(cIHBWin* window, uint32 id, cIKZPropertyHolder* building)
{
    if (cIHBWin* control = window ? window->GetChildWindowFromIDRecursive(id) : nullptr)
        control->SetParam(kBindingParam,
                          cJXAutoRefCount<cIHBVariant>(new cJXVariant(static_cast<void*>(building))));
}

namespace
{
// Null stands for a missing control, a missing or differently typed parameter, and a stored null
// pointer alike, so callers need a single check.
void* BoundPointer(cIHBWin* window, uint32 id)
{
    cIHBWin* control = window ? window->GetChildWindowFromIDRecursive(id) : nullptr;
    cIHBVariant* value = nullptr;
    if (!control || !control->GetParam(cVQMSubBudgetWindow::kBindingParam, &value) || !value)
        return nullptr;
    // GetParam hands over a reference; the holder takes its own and the Release drops the first,
    // so the variant is freed on every return below.
    cJXAutoRefCount<cIHBVariant> held(value);
    value->Release();
    void* pointer = nullptr;
    if (value->GetType() != tagJXVariant::kVoidPtr || !value->GetValVoidPtr(pointer))
        return nullptr;
    return pointer;
}
} // namespace

cIVQMDepartmentBudget* cVQMSubBudgetWindow::get_window_department(cIHBWin* window, uint32 id)
{
    // The variant knows only that it holds a void pointer. Departments and buildings share
    // kBindingParam, so the getter must match the setter used for that control, or the cast yields
    // a wrong object.
    return static_cast<cIVQMDepartmentBudget*>(BoundPointer(window, id));
}

cIKZPropertyHolder* cVQMSubBudgetWindow::get_window_indiv_item(cIHBWin* window, uint32 id)
{
    return static_cast<cIKZPropertyHolder*>(BoundPointer(window, id));
}
