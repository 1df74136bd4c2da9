/*
 * Shows five preference bytes as check boxes and writes them back when the player accepts.
 * PrepareDialog fetches the shared preferences, sets the boxes and registers the buttons;
 * HandleControlMessage then turns each button's id into its action. Accepting reads the boxes,
 * posts a change message, saves and ends the dialog, while closing ends it without touching the
 * preferences. The two pages are windows of one layout, shown one at a time, and the credits run
 * as a nested modal dialog.
 */
#include "VQMUI/Screens/cVQMGamePreferencesWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Screens/VQMSavePreferencesOrTell.h"
#include "VQMUI/Screens/cVQMCreditsWinProc.h"

namespace nsGamePreferences
{
bool sDisplayed = false;

using tFlag = uint8 VQMPreferences::*;

// Each check box and the preference byte it stands for.
struct tCheckBox
{
    uint32 id;
    tFlag flag;
};

const tCheckBox kCheckBoxes[] = {
    {cVQMGamePreferencesWinProc::kDisasterJumpBox, &VQMPreferences::mDisastersOption},
    {cVQMGamePreferencesWinProc::kEdgeScrollingBox, &VQMPreferences::mbEdgeScrolling},
    {cVQMGamePreferencesWinProc::kAdvisorPopupsBox, &VQMPreferences::mbAdvisorPopupsShown},
    {cVQMGamePreferencesWinProc::kToolTipsBox, &VQMPreferences::mbToolTipsShown},
};

// This flag lies inside the nested mApp, which a tFlag pointer to a direct member of
// VQMPreferences cannot reach. It therefore stays out of kCheckBoxes, and both SetCheckBoxes and
// ReadCheckBoxes handle it in a separate step.
uint8& EdgeMismatchFlag(VQMPreferences& preferences)
{
    return preferences.mApp.mbTerrainEdgeMismatchNotice;
}

constexpr uint32 kButtons[] = {
    cVQMGamePreferencesWinProc::kCreditsButton, cVQMGamePreferencesWinProc::kCloseButton,
    cVQMGamePreferencesWinProc::kAcceptButton,  cVQMGamePreferencesWinProc::kBackButton,
    cVQMGamePreferencesWinProc::kResetButton,   cVQMGamePreferencesWinProc::kResetPageButton,
};

// Only exactly 1 counts as on. A stored 2 shows as off, and accepting then writes 0 over it
// through ReadToggle.
void SetToggle(cIHBWinBtn* button, uint8 value)
{
    if (!button)
        return;
    if (value == 1)
        button->ToggleOn();
    else
        button->ToggleOff();
}

// A layout that lacks the button leaves the stored value as it was, rather than reading the
// missing box as off.
void ReadToggle(cIHBWinBtn* button, uint8& value)
{
    if (button)
        value = button->IsOn() ? 1 : 0;
}
} // namespace nsGamePreferences

cVQMGamePreferencesWinProc::cVQMGamePreferencesWinProc()
    : cVQMModalDialogWinProc(nsGamePreferences::sDisplayed, kLayoutInstance, kWindowID)
{
}

bool cVQMGamePreferencesWinProc::Shutdown()
{
    // The preferences are borrowed from WL::spPreferences, so the pointer is cleared and nothing
    // is freed.
    mpPreferences = nullptr;
    return true;
}

void cVQMGamePreferencesWinProc::PrepareDialog()
{
    ShowResetPage(false);
    if (!mpPreferences)
        mpPreferences = WL::spPreferences;
    if (!mpPreferences)
        return;
    SetCheckBoxes();
    for (uint32 id : {kCloseButton, kAcceptButton, kCreditsButton})
        Notify(id);
    // While a city is open the button to the second page is disabled and not registered, so the
    // reset is offered only without a city.
    if (WL::spCity)
    {
        if (cIHBWin* resetPage = FindControl(kResetPageButton))
            resetPage->SetFlag(cIHBWin::Enabled, false);
    }
    else
        Notify(kResetPageButton);
    NotifyResetPageButtons();
}

void cVQMGamePreferencesWinProc::SetCheckBoxes() const
{
    for (const nsGamePreferences::tCheckBox& box : nsGamePreferences::kCheckBoxes)
        nsGamePreferences::SetToggle(FindButton(box.id), mpPreferences->*box.flag);
    nsGamePreferences::SetToggle(FindButton(kEdgeMismatchBox),
                                 nsGamePreferences::EdgeMismatchFlag(*mpPreferences));
}

void cVQMGamePreferencesWinProc::ReadCheckBoxes() const
{
    for (const nsGamePreferences::tCheckBox& box : nsGamePreferences::kCheckBoxes)
        nsGamePreferences::ReadToggle(FindButton(box.id), mpPreferences->*box.flag);
    nsGamePreferences::ReadToggle(FindButton(kEdgeMismatchBox),
                                  nsGamePreferences::EdgeMismatchFlag(*mpPreferences));
}

// The second page's buttons may sit beside the dialog rather than in it.
void cVQMGamePreferencesWinProc::NotifyResetPageButtons() const
{
    cIHBWin* window = GetWindow();
    cIHBWin* parent = window ? window->GetParentWin() : nullptr;
    if (!parent)
        return;
    // Searching from the parent finds the buttons in either place, and naming the dialog as target
    // directs their notifications to it.
    for (uint32 id : {kBackButton, kResetButton})
        if (cIHBWin* button = parent->GetChildWindowFromIDRecursive(id))
            button->SetNotificationTarget(window);
}

void cVQMGamePreferencesWinProc::ShowResetPage(bool show) const
{
    ShowControl(kResetPage, show);
    ShowControl(kFirstPage, !show);
}

bool cVQMGamePreferencesWinProc::IsDialogControl(uint32 id) const
{
    for (uint32 button : nsGamePreferences::kButtons)
        if (button == id)
            return true;
    return false;
}

void cVQMGamePreferencesWinProc::HandleControlMessage(uint32 id)
{
    switch (id)
    {
    case kAcceptButton:
        Accept();
        return;
    case kCloseButton:
        EndDialog();
        return;
    case kCreditsButton:
        ShowCredits();
        return;
    case kResetPageButton:
        ShowResetPage(true);
        return;
    case kBackButton:
        ShowResetPage(false);
        return;
    case kResetButton:
        ResetTutorials();
        return;
    default:
        return;
    }
}

void cVQMGamePreferencesWinProc::Accept()
{
    if (mpPreferences)
        ReadCheckBoxes();
    // The boxes are read first so that the preferences already hold the new values when this
    // message is posted. It goes out even if the save below fails, and the dialog ends either way.
    VQMPostMessage2(kPreferencesChangedMessage, 0, 0, 0, 0, nullptr);
    if (cIVQMApp* app = WL::spVQM)
        VQMSavePreferencesOrTell(*app);
    EndDialog();
}

// The credits run modally over this dialog, which stays open.
void cVQMGamePreferencesWinProc::ShowCredits() const
{
    cIHBWin* window = GetWindow();
    cIHBWinMgr* manager = window ? window->GetWindowManager() : nullptr;
    // The reference holds on to the focused window while the credits run; the Initialized test
    // below then skips a window that was shut down in the meantime.
    cJXAutoRefCount<cIHBWin> focus(manager ? manager->HBGetFocus() : nullptr);
    cJXAutoRefCount<cVQMCreditsWinProc> credits(new cVQMCreditsWinProc);
    credits->ShowDialog(0);
    credits->DoModalWin();
    if (manager && focus && focus->GetFlag(cIHBWin::Initialized))
        manager->HBSetFocus(focus);
}

void cVQMGamePreferencesWinProc::ResetTutorials()
{
    if (WL::spVQM)
        VQMSendMessage2(kResetTutorialsMessage, 0, 0, 0, 0, nullptr);
    EndDialog();
}
