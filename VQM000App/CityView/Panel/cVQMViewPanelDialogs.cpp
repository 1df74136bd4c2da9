/*
 * Runs the modal dialogs that establish a city and announce a budget failure, and keeps the
 * mission status panel in step with the city's active situation. Both dialogs pass through one
 * helper that creates the window, lets the caller prepare it, waits for the answer, lets the
 * caller read it and then destroys it, so anything wanted from the controls must be copied out in
 * the read step. An accepted establish dialog writes its answers to the preferences and the city
 * before the city is marked established. The mission panel is held in one member from show to
 * hide, and each update looks its controls up in it again by ID.
 */
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Panel/VQMMissionCountdown.h"
#include "VQM000App/CityView/Panel/VQMNameFields.h"
#include "VQM000App/CityView/Panel/VQMWindowTree.h"
#include "VQM000App/CityView/Panel/cVQMEstablishCityWinProc.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMUI/Windows/cVQMCtabFilter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kEstablishLayout = 0x2A41436B;
constexpr uint32 kEstablishDialogID = 0x6A414973;
constexpr uint32 kBudgetFailureLayout = 0x0A5CF71D;
constexpr uint32 kBudgetFailureID = 0x2A5CFB2C;
constexpr uint32 kMissionDetail = 0xCC1A6983;
constexpr uint32 kMissionSummary = 0x10000005;
constexpr uint32 kMissionSummaryText = 0x0C3CB614;
constexpr uint32 kMissionCountdownText = 0x4C081A8E;
// Serves both as the panel's gap from the view's top and right edges and as the space left under
// the summary's content.
constexpr int32 kMissionPanelMargin = 8;
constexpr uint32 kMissionConditionCaption = 0x8C087E51;
constexpr uint32 kMissionProgressCaption = 0x6C3CB626;
constexpr uint32 kMissionTextGroup = 0x6A231EA4;
constexpr uint32 kNoMissionText = 0xAC2BD618;
// The modal result that counts as consent; DoEstablishCityDialog treats every other value as a
// refusal.
constexpr uint64 kAccepted = 0;
constexpr uint32 kCityNameEditor = 0xAA4149BF;
constexpr uint32 kMayorNameEditor = 0xAA4149D2;
constexpr int kNameEditorFlag = 2048;
// Limits typing in both name editors. The preference fields have their own size, to which
// KeepPreferenceName cuts separately.
constexpr uint32 kLongestName = 128;

cIVQMApp* App()
{
    return WL::spVQM;
}

VQMPreferences* Preferences()
{
    // Null when there is no application or it has no preferences, so callers test it before each
    // use.
    cIVQMApp* app = App();
    return app ? app->GetPreferences() : nullptr;
}

// A dialog from a layout run modally over the view: prepared first, read
// before it goes; false when the layout or the window manager is missing.
bool RunLayoutDialog(cHBWin& view, uint32 layout, uint32 id, uint64& result,
                     const std::function<void(cIHBWin& dialog)>& prepare,
                     const std::function<void(cIHBWin& dialog)>& read)
{
    cIHBWinMgr* manager = view.GetWindowManager();
    cJXAutoRefCount<cIHBWin> dialog;
    // On this failure result is left untouched, so callers give it a starting value that suits a
    // dialog that never ran.
    if (!manager || !VQMCreateWindowFromScript(layout, &view, id, cIHBWin::kIID, dialog.AsPPVoidParam()) ||
        !dialog)
        return false;
    if (prepare)
        prepare(*dialog);
    // Blocks until the dialog is answered. The window still exists afterwards, which is what lets
    // read reach its controls before DestroyWindow.
    result = manager->DoModalWin(dialog);
    if (read)
        read(*dialog);
    manager->DestroyWindow(dialog);
    view.SetFocus();
    return true;
}

cJXAutoRefCount<cIHBWinTextEdit> NameEditor(cIHBWin& dialog, uint32 id)
{
    // Stays empty when the dialog has no such child or the child is not a text editor; callers
    // test for that.
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    dialog.GetChildAsRecursive(id, cIHBWinTextEdit::kIID, editor.AsPPVoidParam());
    return editor;
}

void PrepareNameEditor(cIHBWinTextEdit& editor)
{
    editor.SetFlag(kNameEditorFlag);
    editor.SetMaximumTextToAllow(kLongestName);
}

// A name kept in the preferences, which came from a file: read no further
// than its field, whether or not it holds its zero byte.
cJXString PreferenceName(const char (&field)[VQMPreferences::kNameSize])
{
    cJXString name;
    // The bound is one less than the field: were kNameSize 64, a field with no zero byte would
    // give 63 characters and nothing past it would be read.
    name.FromChar(field, uint32(strnlen(field, VQMPreferences::kNameSize - 1)));
    return name;
}

// Cut to whole characters that leave room for the zero byte.
void KeepPreferenceName(char (&field)[VQMPreferences::kNameSize], const cJXString& name)
{
    cJXString kept;
    VQMLimitStringLength(name, kept, VQMPreferences::kNameSize - 1);
    // Length is at most kNameSize - 1, so the fill below writes at least one zero byte. With a
    // size of 64, a 5-byte name is followed by 59 zeros, which also wipe what a longer earlier
    // name left behind.
    const size_t length = std::min<size_t>(kept.Strlen(), VQMPreferences::kNameSize - 1);
    std::memcpy(field, kept.ToChar(), length);
    std::memset(field + length, 0, VQMPreferences::kNameSize - length);
}

// Centred across the view and a third of the way down, the city's name
// selected for typing over and the mayor's name as the city last had it.
// Return and Tab typed into a name reach the dialog rather than the field.
// Each filter holds the dialog, which holds the field: they are taken off
// again before the dialog goes.
using tNameFilters = std::vector<std::pair<cJXAutoRefCount<cIHBWin>, cJXAutoRefCount<cIHBWinMessageFilter>>>;

tNameFilters PassReturnAndTabToDialog(cIHBWin& dialog)
{
    // The list pairs each editor with its own filter, since removal needs both. An editor the
    // layout lacks is skipped.
    tNameFilters filters;
    for (uint32 id : {kCityNameEditor, kMayorNameEditor})
        if (cIHBWin* editor = dialog.GetChildWindowFromIDRecursive(id))
        {
            filters.emplace_back(editor, new cVQMCtabFilter(&dialog));
            editor->AddMessageFilter(filters.back().second);
        }
    return filters;
}

void StopPassingReturnAndTab(tNameFilters& filters)
{
    // Removal comes first and the references are dropped after it, which breaks the circle of
    // dialog, field and filter. An empty list is harmless.
    for (auto& [editor, filter] : filters)
        editor->RemoveMessageFilter(filter);
    filters.clear();
}

void PlaceEstablishDialog(cIHBWin& view, cIHBWin& dialog)
{
    cIVQMCity* city = WL::spCity;
    // The dialog opens with the city at the difficulty kept in the preferences; the player's
    // choice is set after acceptance.
    if (VQMPreferences* preferences = Preferences(); city && preferences)
        city->SetDifficultyLevel(cIVQMCity::DifficultyLevel(preferences->mDifficultyLevel));
    dialog.PullToFront();
    // In a view of 1024 by 768, a dialog of 400 by 300 goes to x = 624 / 2 = 312 and y = 468 / 3 =
    // 156.
    dialog.HBWinMoveTo((view.GetW() - dialog.GetW()) / 2, (view.GetH() - dialog.GetH()) / 3);
    if (cJXAutoRefCount<cIHBWinTextEdit> cityName = NameEditor(dialog, kCityNameEditor))
    {
        PrepareNameEditor(*cityName);
        cityName->SetSelection(0, cityName->GetTextLength());
    }
    // The city's name takes the typing first, whichever kind of field holds it.
    if (cIHBWin* cityField = dialog.GetChildWindowFromIDRecursive(kCityNameEditor))
    {
        cityField->SetFlag(cIHBWin::AcceptFocus, true);
        if (cIHBWinMgr* manager = view.GetWindowManager())
            manager->HBSetFocus(cityField);
    }
    // The mayor's name comes from the preferences. When none is kept, the field is left with
    // whatever the layout gave it.
    const VQMPreferences* preferences = Preferences();
    if (cJXString name = preferences ? PreferenceName(preferences->mLastMayorName) : cJXString();
        name.Strlen() > 0)
        VQMFillNameField(&dialog, kMayorNameEditor, name);
    if (cJXAutoRefCount<cIHBWinTextEdit> mayorName = NameEditor(dialog, kMayorNameEditor))
        PrepareNameEditor(*mayorName);
}

// The names typed, read before the dialog goes.
struct tEstablishNames
{
    cJXString city;
    cJXString mayor;
    // Kept apart from the text: when a flag is false the city's name or the mayor's stays as it
    // was, and when true the text read is applied as it is.
    bool haveCity = false;
    bool haveMayor = false;
};

tEstablishNames ReadEstablishNames(cIHBWin& dialog)
{
    tEstablishNames names;
    names.haveCity = VQMReadNameField(&dialog, kCityNameEditor, names.city);
    names.haveMayor = VQMReadNameField(&dialog, kMayorNameEditor, names.mayor);
    return names;
}

// The summary's height follows its text window: down to the text's bottom
// when the text is shown, up to its top when not.
void FitMissionSummary(cIHBWin& panel, bool textShown)
{
    // The text is sought inside the summary, so the one test on the text below stands for both
    // windows.
    cIHBWin* summary = panel.GetChildWindowFromIDRecursive(kMissionSummary);
    cIHBWin* text = VQMChildWindow(summary, kMissionSummaryText);
    if (!text)
        return;
    // With the text's top at 40 and its bottom at 100, the summary becomes 108 high when the text
    // is shown and 48 when it is hidden.
    summary->SetH((textShown ? text->GetB() : text->GetT()) + kMissionPanelMargin);
    textShown ? text->ShowWindow() : text->HideWindow();
}

cIVQMCitySituationManager* CitySituations()
{
    cIVQMCity* city = WL::spCity;
    return city ? city->GetCitySituationManager() : nullptr;
}

void SetChildCaption(cIHBWin& panel, uint32 id, const cIHBString& caption)
{
    // A caption whose window the layout leaves out is skipped.
    if (cIHBWin* window = panel.GetChildWindowFromIDRecursive(id))
        window->SetCaption(caption);
}
} // namespace

// The player names the city and it is established; cancelling leaves it as
// it was.
bool cVQMViewPanel::DoEstablishCityDialog()
{
    // These locals are filled by the two lambdas through references. That holds because
    // RunLayoutDialog calls both before it returns.
    uint64 result = cVQMEstablishCityWinProc::kCancelled;
    tEstablishNames names;
    cJXAutoRefCount<cVQMEstablishCityWinProc> procedure;
    tNameFilters filters;
    const auto prepare = [this, &procedure, &filters](cIHBWin& dialog)
    {
        PlaceEstablishDialog(mHost.Window(), dialog);
        filters = PassReturnAndTabToDialog(dialog);
        cJXAutoRefCount<cIHBWinGen> general;
        if (!dialog.QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
            return;
        // Without the interface queried above, procedure stays null and the difficulty already in
        // the preferences is the one used.
        procedure = new cVQMEstablishCityWinProc(general);
        general->SetWinProc(procedure);
    };
    const auto read = [&names, &procedure, &filters](cIHBWin& dialog)
    {
        // Filters come off while the dialog and its fields still exist. The names are read
        // whatever the answer, but used only after acceptance.
        StopPassingReturnAndTab(filters);
        names = ReadEstablishNames(dialog);
        if (procedure)
            procedure->Shutdown();
    };
    if (!RunLayoutDialog(mHost.Window(), kEstablishLayout, kEstablishDialogID, result, prepare, read))
        return false;
    // Fetched only after the dialog has closed, so the pointer is current; with no city nothing is
    // established.
    cIVQMCity* city = WL::spCity;
    if (result != kAccepted || !city)
        return false;
    // The procedure object outlives its window through our reference, so its choice can still be
    // asked for here. It goes into the preferences first and the city then takes it from there,
    // which keeps the two equal.
    VQMPreferences* preferences = Preferences();
    if (preferences && procedure)
        preferences->mDifficultyLevel = procedure->GetDifficultyLevel();
    if (preferences)
        city->SetDifficultyLevel(cIVQMCity::DifficultyLevel(preferences->mDifficultyLevel));
    if (names.haveCity)
    {
        // The preferences get a copy cut to their field, while the city receives the whole name.
        if (preferences)
            KeepPreferenceName(preferences->mLastCityName, names.city);
        city->SetCityName(names.city);
        city->SetCityNameChanged(true);
    }
    if (names.haveMayor)
    {
        if (preferences)
            KeepPreferenceName(preferences->mLastMayorName, names.mayor);
        city->SetMayorName(names.mayor);
    }
    if (cIVQMApp* app = App())
        app->SavePreferences();
    // Comes last, so the city has its names and difficulty by the time it counts as established.
    city->SetEstablished(true);
    return true;
}

void cVQMViewPanel::DoBudgetFailure()
{
    {
        // The inner block ends the pause before the region view is requested.
        cVQMAutoGamePause pause(false, false, true, true);
        uint64 result = 0;
        RunLayoutDialog(mHost.Window(), kBudgetFailureLayout, kBudgetFailureID, result, nullptr, nullptr);
    }
    // Runs whatever the dialog's answer, and also when its layout could not be created.
    if (cIVQMApp* app = App())
        app->RequestGoToRegionView(false);
}

bool cVQMViewPanel::ShowMissionStatusPanel(uint32 layoutInstance)
{
    // A panel already up is not replaced: HideMissionStatusPanel has to run before another layout
    // can be shown.
    if (layoutInstance == 0 || mpMissionStatusPanel)
        return false;
    cJXAutoRefCount<cIHBWin> panel;
    if (!VQMCreateWindowFromScript(layoutInstance, &mHost.Window(), kMissionStatusPanelID, cIHBWin::kIID,
                                   panel.AsPPVoidParam()) ||
        !panel)
        return false;
    // Stored before the update calls below, which find the panel through this member.
    mpMissionStatusPanel = panel;
    // The panel starts collapsed, with the summary showing in place of the detail.
    if (cIHBWin* detail = panel->GetChildWindowFromIDRecursive(kMissionDetail))
        detail->HideWindow();
    // Top right corner: a panel 200 wide in a view 1024 wide goes to x = 1024 - 200 - 8 = 816, y =
    // 8.
    panel->HBWinMoveTo(mHost.Window().GetW() - panel->GetW() - kMissionPanelMargin, kMissionPanelMargin);
    // Its buttons report to the panel itself, whose messages the view
    // filters. The panel keeps its own target: a window that is its own
    // target passes a key it does not take back to itself without end.
    auto notifyPanel = [&panel](cIHBWin& window)
    {
        if (&window != static_cast<cIHBWin*>(panel))
            window.SetNotificationTarget(panel);
    };
    VQMForEachWindowInTree(*panel, notifyPanel);
    // HideMissionStatusPanel takes this same filter off again, so the two calls must stay paired.
    panel->AddMessageFilter(&mHost.MessageFilter());
    FitMissionSummary(*panel, false);
    mHost.Scroller().KillKeyboardScrolling();
    UpdateMissionStatusPanel();
    // With no situation running, the null argument selects the text for that case; the 1 is then
    // not looked at.
    if (cIVQMCitySituationManager* situations = CitySituations();
        situations && !situations->GetActiveSituation())
        UpdateMissionProgress(nullptr, 1);
    return true;
}

void cVQMViewPanel::HideMissionStatusPanel()
{
    if (!mpMissionStatusPanel)
        return;
    // The filter and the parent's hold go before Shutdown, and the member is cleared last because
    // each step still uses it. Clearing it lets the panel be shown again.
    mpMissionStatusPanel->RemoveMessageFilter(&mHost.MessageFilter());
    mHost.Window().ChildRemove(mpMissionStatusPanel);
    mpMissionStatusPanel->Shutdown();
    mpMissionStatusPanel = nullptr;
}

// Until a situation runs against the clock the countdown stays empty.
void cVQMViewPanel::UpdateMissionStatusPanel()
{
    cIHBWin* window = VQMChildWindow(mpMissionStatusPanel, kMissionCountdownText);
    cJXAutoRefCount<cIHBWinText> text;
    if (!window || !window->QueryInterface(cIHBWinText::kIID, text.AsPPVoidParam()))
        return;
    cIVQMCitySituationManager* situations = CitySituations();
    // A time limit under one second counts as no limit, so such a situation shows no countdown.
    if (!situations || !situations->GetActiveSituation() || situations->GetCurrentTimeLimitSeconds() < 1.0f)
    {
        window->SetCaption(cJXString());
        // The colour is reset along with the caption, so that of an earlier countdown does not
        // linger.
        text->SetTextColor(VQMMissionCountdownColour(kVQMNoCountdown));
        return;
    }
    const int32 seconds = VQMMissionSecondsLeft(situations->GetCurrentTimeRemainingSeconds());
    cJXString shown;
    // Minutes and seconds within the hour, two digits each: 754 seconds give 12:34, and 3725 give
    // 02:05 because whole hours are left out.
    shown.Sprintf("%02.2d:%02.2d", (seconds % 3600) / 60, (seconds % 3600) % 60);
    window->SetCaption(shown);
    text->SetTextColor(VQMMissionCountdownColour(seconds));
}

void cVQMViewPanel::UpdateMissionProgress(cIHBUnknown* situation, uint32 progress)
{
    cIVQMCitySituationManager* situations = CitySituations();
    if (!mpMissionStatusPanel || !situations)
        return;
    // Stays false unless a progress text is actually set, and then the summary shrinks to hide
    // that text.
    bool progressShown = false;
    // The argument only tells whether a situation runs; the texts themselves come from the
    // manager's active one.
    if (!situation)
        SetChildCaption(*mpMissionStatusPanel, kMissionConditionCaption,
                        cWLString(kMissionTextGroup, kNoMissionText, true));
    else if (cIVQMCitySituationAdvice* active = situations->GetActiveSituation(); active && progress != 0)
    {
        cJXString condition;
        if (active->GetSuccessConditionText(condition))
        {
            SetChildCaption(*mpMissionStatusPanel, kMissionConditionCaption, condition);
            const cJXString text(active->GetProgressText(uint16(situations->GetCurrentTargetIndex())));
            SetChildCaption(*mpMissionStatusPanel, kMissionProgressCaption, text);
            progressShown = text.Strlen() != 0;
        }
    }
    // Reached on every path past the first test, so a progress of 0 keeps the captions but still
    // hides the progress text.
    FitMissionSummary(*mpMissionStatusPanel, progressShown);
}

// The detail shows in place of the summary, or the summary in its place.
void cVQMViewPanel::SetMissionStatusDetailShown(bool shown)
{
    if (!mpMissionStatusPanel)
        return;
    cIHBWin* detail = mpMissionStatusPanel->GetChildWindowFromIDRecursive(kMissionDetail);
    cIHBWin* summary = mpMissionStatusPanel->GetChildWindowFromIDRecursive(kMissionSummary);
    // Each window is tested by itself, so a layout with only one of them still switches that one.
    // FitMissionSummary changes the summary's height but not whether it shows, so progress updates
    // leave this choice alone.
    if (detail)
        shown ? detail->ShowWindow() : detail->HideWindow();
    if (summary)
        shown ? summary->HideWindow() : summary->ShowWindow();
}
