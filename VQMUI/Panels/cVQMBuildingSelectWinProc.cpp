/*
 * Runs the panel in which the player picks the active building styles, whether all are used at
 * once, and the years between style changes. The tract developer holds these settings: ShowWindow
 * copies them into the controls, and DoWinProcMessage writes them back as the controls change.
 * Init comes first, since it makes this object the window's procedure and finds the two pages that
 * SetExpanded swaps. Shutdown undoes that link but keeps the window, so Init can run again.
 */
#include "VQMUI/Panels/cVQMBuildingSelectWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace nsBuildingSelect
{
constexpr int32 kFirstGap = 2;
constexpr int32 kSecondGap = 8;

cIVQMTractDeveloper* Developer()
{
    return WL::spTractDeveloper;
}

void Show(cIHBWin* window, bool show)
{
    if (window && show)
        window->ShowWindow();
    else if (window)
        window->HideWindow();
}

// Moves the window so that its top is at y, keeping its left edge.
void MoveTopTo(cIHBWin& window, int32 y)
{
    window.HBWinMoveTo(window.GetL(), y);
}
} // namespace nsBuildingSelect

cVQMBuildingSelectWinProc::cVQMBuildingSelectWinProc(cIHBWin* window) : mpWindow(window) {}

cVQMBuildingSelectWinProc::~cVQMBuildingSelectWinProc() = default;

// On success the caller owns a new reference; for a null out or another interface nothing is
// written or counted.
bool cVQMBuildingSelectWinProc::QueryInterface(uint32 iid, void** out)
{
    if (!out || iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMBuildingSelectWinProc::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMBuildingSelectWinProc::Release()
{
    // The count never drops to 0: a release at 2 returns 1, and a release at 1 or 0 deletes the
    // object. Nothing may touch a member after that.
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

// Searches all levels, because controls can sit inside the pages. Null when the window or the
// control is missing, so callers have to test the result.
cIHBWin* cVQMBuildingSelectWinProc::Control(uint32 id) const
{
    return mpWindow ? mpWindow->GetChildWindowFromIDRecursive(id) : nullptr;
}

bool cVQMBuildingSelectWinProc::Init()
{
    if (!mpWindow)
        return false;
    // The set-up in this block happens once until Shutdown; the notification targets below are set
    // again on every call.
    if (!mbInitialized)
    {
        mbInitialized = true;
        mpCollapsed = mpWindow->GetChildWindowFromID(kCollapsedPanel);
        mpExpanded = mpWindow->GetChildWindowFromID(kExpandedPanel);
        nsBuildingSelect::Show(mpCollapsed, false);
        nsBuildingSelect::Show(mpExpanded, true);
        cJXAutoRefCount<cIHBWinGen> general;
        if (mpWindow->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
        {
            general->SetWinProc(this);
            // Escape would delete the panel for good: only its button
            // closes it, and opens it again.
            general->SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
        }
        for (cIHBWin* window : {static_cast<cIHBWin*>(mpWindow), static_cast<cIHBWin*>(mpCollapsed),
                                static_cast<cIHBWin*>(mpExpanded)})
            if (window)
                window->SetFlag(cIHBWin::Raisable, false);
        PlaceControlsBelowRadio();
    }
    // Controls report to the panel's own window, whose messages come to DoWinProcMessage.
    nsHBWinUtils::SetWindowNotificationTargetRecursive(mpWindow, mpWindow);
    return true;
}

// Stacks two controls under the radio button. The radio is fitted to its content first, since its
// bottom edge decides where the others go.
void cVQMBuildingSelectWinProc::PlaceControlsBelowRadio() const
{
    cIHBWin* radio = Control(kOneStyleRadio);
    cJXAutoRefCount<cIHBWinBtn> button;
    if (radio && radio->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()))
        button->FitSizeToContent();
    cIHBWin* first = Control(kBelowRadioFirst);
    cIHBWin* second = Control(kBelowRadioSecond);
    // All three are needed; if one is missing, neither control moves.
    if (!radio || !first || !second)
        return;
    nsBuildingSelect::MoveTopTo(*first, radio->GetB() + nsBuildingSelect::kFirstGap);
    // Relies on first having been moved already. With the radio's bottom at 100 and first 20 high,
    // first spans 102 to 122 and second starts at 130.
    nsBuildingSelect::MoveTopTo(*second, first->GetB() + nsBuildingSelect::kSecondGap);
}

bool cVQMBuildingSelectWinProc::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared before the window is touched, so a nested call returns at once.
    mbInitialized = false;
    // Taking the window procedure off may drop the last outside reference; this one keeps the
    // object alive until the function ends.
    cJXAutoRefCount<cVQMBuildingSelectWinProc> self(this);
    cJXAutoRefCount<cIHBWinGen> general;
    if (mpWindow && mpWindow->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
        general->SetWinProc(nullptr);
    mpCollapsed = nullptr;
    mpExpanded = nullptr;
    return true;
}

// A control that is missing or is not a button is passed over silently.
void cVQMBuildingSelectWinProc::SetToggle(uint32 id, bool on) const
{
    cIHBWin* control = Control(id);
    cJXAutoRefCount<cIHBWinBtn> button;
    if (!control || !control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()))
        return;
    if (on)
        button->ToggleOn();
    else
        button->ToggleOff();
}

bool cVQMBuildingSelectWinProc::IsToggleOn(uint32 id) const
{
    cIHBWin* control = Control(id);
    cJXAutoRefCount<cIHBWinBtn> button;
    return control && control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()) && button->IsOn();
}

void cVQMBuildingSelectWinProc::ShowYears() const
{
    cIVQMTractDeveloper* developer = nsBuildingSelect::Developer();
    cIHBWin* text = Control(kYearsText);
    if (!developer || !text)
        return;
    // Room for any 32-bit value: the longest, -2147483648, takes 11 characters and the terminator.
    char years[16];
    std::snprintf(years, sizeof years, "%d", int(developer->GetYearsBetweenStyleChanges()));
    text->SetCaption(cJXString(years));
}

// Refreshes the controls from the developer on each showing, as the settings can change while the
// panel is hidden. Without a developer the panel is shown with its controls as they were.
void cVQMBuildingSelectWinProc::ShowWindow()
{
    if (cIVQMTractDeveloper* developer = nsBuildingSelect::Developer())
    {
        const bool all = developer->IsUsingAllStylesAtOnce();
        SetToggle(kAllStylesRadio, all);
        SetToggle(kOneStyleRadio, !all);
        // A style's number is also the ID of its button, so one value serves both calls.
        for (uint32 style = kFirstStyleButton; style < kFirstStyleButton + kStyleCount; ++style)
            SetToggle(style, IsStyleActive(style));
        // Comes after the toggles are set, because it counts the buttons that are on.
        EnableStyleButtons();
        ShowYears();
        cIHBWin* spinner = Control(kYearsSpinner);
        cJXAutoRefCount<cIHBWinSpinner> years;
        if (spinner && spinner->QueryInterface(cIHBWinSpinner::kIID, years.AsPPVoidParam()))
            years->SetValue(int(developer->GetYearsBetweenStyleChanges()));
    }
    if (mpWindow)
        mpWindow->ShowWindow();
}

void cVQMBuildingSelectWinProc::HideWindow()
{
    if (mpWindow)
        mpWindow->HideWindow();
}

bool cVQMBuildingSelectWinProc::IsVisible() const
{
    return mpWindow && mpWindow->IsVisible();
}

void cVQMBuildingSelectWinProc::SetExpanded(bool expanded)
{
    nsBuildingSelect::Show(mpCollapsed, !expanded);
    nsBuildingSelect::Show(mpExpanded, expanded);
    // FitToShownSubPanel chooses the page by this flag, so it has to be stored before the call.
    mbExpanded = expanded;
    FitToShownSubPanel();
}

// The panel ends where its shown page ends, so that a folded panel leaves no
// empty ground below it.
void cVQMBuildingSelectWinProc::FitToShownSubPanel() const
{
    cIHBWin* shown = mbExpanded ? mpExpanded : mpCollapsed;
    // The page's bottom is relative to the panel: with the panel's top at 100 and the page ending
    // at 60, the panel ends at 160. Left, top and right stay.
    if (mpWindow && shown)
        mpWindow->SetArea(mpWindow->GetL(), mpWindow->GetT(), mpWindow->GetR(),
                          mpWindow->GetT() + shown->GetB());
}

bool cVQMBuildingSelectWinProc::IsStyleActive(uint32 style) const
{
    cIVQMTractDeveloper* developer = nsBuildingSelect::Developer();
    if (!developer)
        return false;
    const std::vector<uint32>& styles = developer->GetActiveStyles();
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

void cVQMBuildingSelectWinProc::AddActiveStyle(uint32 style)
{
    cIVQMTractDeveloper* developer = nsBuildingSelect::Developer();
    // Skipping a style already in the list keeps it free of duplicates and avoids a needless
    // update.
    if (!developer || IsStyleActive(style))
        return;
    // The developer hands out a const list, so a copy is changed and given back whole.
    std::vector<uint32> styles = developer->GetActiveStyles();
    styles.push_back(style);
    developer->SetActiveStyles(styles);
}

void cVQMBuildingSelectWinProc::RemoveActiveStyle(uint32 style)
{
    cIVQMTractDeveloper* developer = nsBuildingSelect::Developer();
    if (!developer || !IsStyleActive(style))
        return;
    std::vector<uint32> styles = developer->GetActiveStyles();
    // Takes out every occurrence, should the list hold the style more than once.
    styles.erase(std::remove(styles.begin(), styles.end(), style), styles.end());
    developer->SetActiveStyles(styles);
}

// Keeps the player from switching the last style off. It goes by the buttons' toggles, not the
// developer's list, so the toggles must be up to date.
void cVQMBuildingSelectWinProc::EnableStyleButtons()
{
    uint32 on = 0;
    for (uint32 style = kFirstStyleButton; style < kFirstStyleButton + kStyleCount; ++style)
        on += IsToggleOn(style) ? 1 : 0;
    for (uint32 style = kFirstStyleButton; style < kFirstStyleButton + kStyleCount; ++style)
        if (cIHBWin* button = Control(style))
        {
            // With one button on, only that button is disabled. Once a second is on, all are
            // enabled again. With none on, nothing changes.
            if (on < 2 && IsToggleOn(style))
                button->SetFlag(cIHBWin::Enabled, false);
            else if (on >= 2)
                button->SetFlag(cIHBWin::Enabled, true);
        }
}

void cVQMBuildingSelectWinProc::UseAllStylesAtOnce(bool all)
{
    if (cIVQMTractDeveloper* developer = nsBuildingSelect::Developer())
        developer->UseAllStylesAtOnce(all);
    // Both radios are set whichever one was clicked, so exactly one shows as on, even without a
    // developer.
    SetToggle(kAllStylesRadio, all);
    SetToggle(kOneStyleRadio, !all);
}

// Only the style buttons look at state, where nonzero means on; the others act on their ID alone.
// The toggle buttons flip the page, while collapse and expand ask for a fixed one, so repeating
// them changes nothing.
void cVQMBuildingSelectWinProc::HandleButton(uint32 id, uint64 state)
{
    if (id >= kFirstStyleButton && id < kFirstStyleButton + kStyleCount)
    {
        if (state != 0)
            AddActiveStyle(id);
        else
            RemoveActiveStyle(id);
        // Adding or removing a style may have left one button on, or brought back a second.
        EnableStyleButtons();
    }
    else if (id == kOneStyleRadio || id == kAllStylesRadio)
        UseAllStylesAtOnce(id == kAllStylesRadio);
    else if (id == kToggleButtons[0] || id == kToggleButtons[1])
        SetExpanded(!mbExpanded);
    else if (id == kCollapseButton || id == kExpandButton)
        SetExpanded(id == kExpandButton);
}

bool cVQMBuildingSelectWinProc::DoWinProcMessage(cIHBWin* /*window*/, cHBMessage& message)
{
    // The spinner's notice has its own message type, so it is handled before the test for
    // commands, and the tutorial filter does not see it.
    if (message.mType == kSpinnerChangedMessage && uint32(message.mData1) == kYearsSpinner)
    {
        if (cIVQMTractDeveloper* developer = nsBuildingSelect::Developer())
            developer->SetYearsBetweenStyleChanges(int32(uint32(message.mData2)));
        // Reads the number back from the developer, so the text shows the value it holds rather
        // than the one the spinner sent.
        ShowYears();
        return false;
    }
    if (message.mType != cHBMessage::Command)
        return false;
    // The tutorial can hold a command back: true is returned here and HandleButton is never
    // reached.
    if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
        return true;
    // Other commands pass by without effect; for this one mData2 is the control's ID and mData3
    // its state.
    if (uint32(message.mData1) == cHBMessage::kStandardNotification)
        HandleButton(uint32(message.mData2), message.mData3);
    return false;
}
