/*
 * Builds the region screen's panels and keeps buttons, windows, map view and preferences in step.
 * LoadGUI creates the windows, hides the panels and legends and applies the stored settings; it
 * has to run first, as the other methods work on the windows it finds. After that, button
 * notifications reach RunPanelCommand, which passes them to ShowPanel, SetMapMode, SetLabelsMode
 * or SetGrid. The last three also write their choice back to the preferences, where the next
 * LoadGUI reads it. Windows missing from a layout are skipped.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionScreen.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"
#include "VQMUI/Windows/VQMWindowChildren.h"

#include <iterator>
#include <set>
#include <string>

// The region screen's panels: the main panel along the bottom with the
// buttons of its three panels, the map modes with their legends, the labels
// and the grid, all set from and kept in the player's preferences.

namespace RegionPanels
{
constexpr uint32 kMainPanelLayout = 0xAA920991;
constexpr uint32 kMainPanel = 0x09EBE9EE;
constexpr uint32 kLegendLayout = 0xABC0ED33;
constexpr uint32 kLegendIDs[] = {0x0BB0F5E7, 0x6BB92BCA};
// The order matters: an index here is also the index of the panel's button in kButtonIDs. A
// panel's companion has the panel's ID plus one, so 0x09EBEE45 goes with 0x09EBEE46.
constexpr uint32 kPanelIDs[] = {0x09EBEE45, 0xEA54DF28, 0x09EBEE60};
constexpr uint32 kButtonIDs[] = {0x09EBF2BD, 0x09EBF2C8, 0x09EBF2C3};
// The index is the map mode itself, 0 to 2, as it is stored in the preferences.
constexpr uint32 kButtonIDForMapMode[] = {0xABA290E1, 0xCBA290EC, 0xABA290F6};
constexpr uint32 kLegendButtons[] = {0x4BB92C1F, 0xEBB91356};
constexpr uint32 kWiredWindows[] = {0x6A91DC16, 0x6A91DC15};
constexpr uint32 kLabelsButton = 0xCA5CFEE2;
constexpr uint32 kGridButton = 0xEA5A96E6;
constexpr uint32 kDeleteRegionButton = 0x2A5B0002;
constexpr uint32 kHiddenWebPageButton = 0x4A779A1A;
constexpr uint32 kPopulationText = 0xC9E41918;
constexpr uint32 kRegionNameText = 0xEA5BD179;
constexpr uint32 kButtonIID = 0x8810;
constexpr uint32 kButtonLikeIID = 0xA1336CC0;
constexpr uint32 kKeptInFront = 0x800;
constexpr uint32 kAcceptFocus = 0x8000;
constexpr int32 kLegendMargins[] = {5, 10};

VQMPreferences* PanelPreferences()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetPreferences() : nullptr;
}

// Nothing in a panel takes the keys from the region; buttons, and what
// behaves like them, report to the screen.
void Wire(cIHBWin* window, cIHBWin* screen)
{
    // Callers pass the results of lookups unchecked, so a missing window ends here.
    if (!window)
        return;
    window->SetFlag(cIHBWin::tWinFlag(kAcceptFocus), false);
    cJXAutoRefCount<cIHBUnknown> button;
    if (window->QueryInterface(kButtonIID, button.AsPPVoidParam()) ||
        window->QueryInterface(kButtonLikeIID, button.AsPPVoidParam()))
    {
        // The walk stops at a button; whatever windows it may hold are left as they are.
        window->SetNotificationTarget(screen);
        return;
    }
    std::set<cIHBWin*> children;
    nVQMUI::GetWindowChildrenSet(window, children);
    for (cIHBWin* child : children)
        Wire(child, screen);
}

void PullToFrontOnce(cIHBWin& window)
{
    // The flag is up just for the pull, so the window comes forward now and does not keep the
    // flag.
    window.SetFlag(cIHBWin::tWinFlag(kKeptInFront), true);
    window.PullToFront();
    window.SetFlag(cIHBWin::tWinFlag(kKeptInFront), false);
}

cJXString NumberText(int64 value)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    cJXString text;
    // Without a language utility, or when it fails, the plain digits are shown, such as 12345.
    if (!language || !language->MakeNumberString(value, text))
        text = cJXString(std::to_string(value).c_str());
    return text;
}

void SetPanelCaption(cIHBWin* root, uint32 id, const cJXString& text)
{
    if (cIHBWin* window = root->GetChildWindowFromIDRecursive(id))
        window->SetCaption(text);
}
} // namespace RegionPanels

void cVQMWinRegionScreen::LoadGUI()
{
    const int32 width = ShownWidth(), height = ShownHeight();
    std::set<cIHBWin*> before, added;
    // The children present before the script runs are noted, so that the difference taken below
    // holds the newly added windows and older ones are not realigned.
    nVQMUI::GetWindowChildrenSet(this, before);
    mpMainPanel = nullptr;
    VQMCreateWindowFromScript(RegionPanels::kMainPanelLayout, this, RegionPanels::kMainPanel, cIHBWin::kIID,
                              mpMainPanel.AsPPVoidParam());
    if (mpMainPanel)
    {
        // On a screen more than three times as wide as high the panel starts a third of the way
        // in: 3840 x 1080 gives x = 1285, while 1920 x 1080 gives 5. The bottom edge lies 2 pixels
        // below the screen's, so a panel 150 high stands at y = 932 on a height of 1080.
        mpMainPanel->HBWinMoveTo(width > 3 * height ? width / 3 + 5 : 5, height + 2 - mpMainPanel->GetH());
        mpMainPanel->PullToFront();
        RegionPanels::Wire(mpMainPanel, this);
        mpMainPanel->SetFlag(cIHBWin::tWinFlag(RegionPanels::kKeptInFront), false);
    }
    nVQMUI::GetWindowChildrenNotInSet(this, before, added);
    nVQMUI::AlignWindowSetToWindow(added, this);
    for (uint32 id : RegionPanels::kWiredWindows)
        RegionPanels::Wire(GetChildWindowFromID(id), this);
    for (size_t index = 0; index < std::size(RegionPanels::kPanelIDs); ++index)
    {
        mpPanels[index] = GetChildWindowFromID(RegionPanels::kPanelIDs[index]);
        mpCompanions[index] = GetChildWindowFromID(RegionPanels::kPanelIDs[index] + 1);
        for (cIHBWin* window : {mpPanels[index].operator->(), mpCompanions[index].operator->()})
            if (window)
            {
                // Panels and companions start hidden and wait for ShowPanel.
                window->HideWindow();
                RegionPanels::Wire(window, this);
            }
    }
    // -1 stands for no panel, here and in ShowPanel.
    mShownPanel = -1;
    // Comes after the panels and companions have been found and wired, so the main panel ends up
    // pulled in front of them.
    if (mpMainPanel)
        RegionPanels::PullToFrontOnce(*mpMainPanel);
    cIVQMApp* app = WL::spVQM;
    cIVQMNation* nation = app ? app->GetNation() : nullptr;
    // The button works only while the nation has more than one region, so the last one cannot be
    // deleted from here; without a nation it is disabled as well.
    if (cIHBWin* deleteRegion = GetChildWindowFromIDRecursive(RegionPanels::kDeleteRegionButton))
        deleteRegion->SetFlag(cIHBWin::Enabled, nation && nation->GetRegionCount() > 1);
    PlaceLegends();
    UpdatePopulation();
    if (cIVQMRegion* region = ActiveRegion())
        RegionPanels::SetPanelCaption(this, RegionPanels::kRegionNameText, cJXString(region->GetName()));
    const VQMPreferences* preferences = RegionPanels::PanelPreferences();
    const VQMPreferences defaults;
    // Without stored preferences the default-constructed ones apply. This is a reference, so
    // defaults must live as long as it does, and with stored preferences the setters below write
    // into the very object being read; each writes just its own option, which has been read by
    // then.
    const VQMPreferences& settings = preferences ? *preferences : defaults;
    SetGrid(settings.mRegionViewOption1 != 0);
    // Set directly, not through SetLabelsMode, which would restore the signposts at once; that
    // waits until the map mode is set too.
    mLabelsMode = settings.mRegionViewOption2 != 0 ? 1 : 0;
    SetButtonChecked(RegionPanels::kLabelsButton, mLabelsMode == 1);
    // A stored value above 2 has no button and falls back to mode 0, which SetMapMode then stores
    // in its place.
    SetMapMode(settings.mRegionViewOption3 <= 2 ? settings.mRegionViewOption3 : 0);
    RestoreSignposts();
    if (cIHBWin* webPage = GetChildWindowFromIDRecursive(RegionPanels::kHiddenWebPageButton))
    {
        webPage->HideWindow();
        webPage->SetFlag(cIHBWin::Enabled, false);
    }
}

// The two legends stand in the bottom right corner, the second a little
// further in; both wait for a map mode.
void cVQMWinRegionScreen::PlaceLegends()
{
    const int32 width = ShownWidth(), height = ShownHeight();
    cJXAutoRefCount<cIHBWin> built;
    // Only the first legend is asked for by ID; both are then looked up among the screen's
    // children, and the reference in built is dropped at the end.
    VQMCreateWindowFromScript(RegionPanels::kLegendLayout, this, RegionPanels::kLegendIDs[0], cIHBWin::kIID,
                              built.AsPPVoidParam());
    for (size_t index = 0; index < std::size(mpLegends); ++index)
    {
        mpLegends[index] = GetChildWindowFromID(RegionPanels::kLegendIDs[index]);
        cIHBWin* legend = mpLegends[index];
        if (!legend)
            continue;
        const int32 margin = RegionPanels::kLegendMargins[index];
        // On a width of 1920, legends 200 wide stand at x = 1715 for the margin of 5 and at 1710
        // for the margin of 10.
        legend->HBWinMoveTo(width - margin - legend->GetW(), height - margin - legend->GetH());
        legend->PullToFront();
        RegionPanels::Wire(legend, this);
        legend->SetFlag(cIHBWin::tWinFlag(RegionPanels::kKeptInFront), false);
        legend->HideWindow();
    }
}

void cVQMWinRegionScreen::ShowPanel(int32 index)
{
    // Asking for the panel that is already visible closes it. Index -1 matches no panel and no
    // button, so the loops below hide every panel and uncheck every button.
    if (index >= 0 && index < int32(std::size(mpPanels)) && mpPanels[index] && mpPanels[index]->IsVisible())
        index = -1;
    for (int32 panel = 0; panel < int32(std::size(mpPanels)); ++panel)
    {
        if (mpPanels[panel])
            panel == index ? mpPanels[panel]->ShowWindow() : mpPanels[panel]->HideWindow();
        if (cIHBWin* companion = mpCompanions[panel])
        {
            if (panel == index)
            {
                // Placed anew each time before it shows, so it follows the main panel's present
                // position.
                PlaceCompanion(*companion);
                companion->ShowWindow();
            }
            else
                companion->HideWindow();
        }
    }
    mShownPanel = index;
    // All three buttons are set, since a click may have left the pressed one checked although its
    // panel has just closed.
    for (int32 button = 0; button < int32(std::size(RegionPanels::kButtonIDs)); ++button)
        SetButtonChecked(RegionPanels::kButtonIDs[button], button == index);
}

// A companion stands on the main panel's top edge, at its right end.
void cVQMWinRegionScreen::PlaceCompanion(cIHBWin& companion)
{
    // With no main panel to stand on, the companion stays where it is.
    if (!mpMainPanel)
        return;
    const cJXRect& main = mpMainPanel->GetArea();
    // With the main panel's right edge at 805 and its top at 930, a companion of 200 x 300 moves
    // to 605, 630.
    companion.HBWinMoveTo(main.right - companion.GetW(), main.top - companion.GetH());
}

void cVQMWinRegionScreen::UpdatePopulation()
{
    cIVQMRegion* region = ActiveRegion();
    int64 total = 0;
    for (const auto& record : mCities)
    {
        // The city is looked up by the record's tile on each update, so the sum follows the
        // region's present cities; a tile without one adds nothing, and with no active region the
        // total is 0.
        cIVQMRegion::tCityHolder* city = region ? region->GetCity(record->mTileX, record->mTileZ) : nullptr;
        if (city && *city)
            total += (*city)->GetPopulation();
    }
    RegionPanels::SetPanelCaption(this, RegionPanels::kPopulationText, RegionPanels::NumberText(total));
}

bool cVQMWinRegionScreen::RunPanelCommand(uint32 type, uint32 controlID)
{
    // Returns true when the control belongs to the panels and has been dealt with. The grid button
    // acts on the change of its check mark, the others on activation, so a change reported by
    // another button is answered with false.
    if (type == cIHBWinBtn::BtnNotifyOnChanged)
    {
        if (controlID == RegionPanels::kGridButton)
            SetGrid(IsButtonChecked(RegionPanels::kGridButton));
        return controlID == RegionPanels::kGridButton;
    }
    if (type != kControlActivated)
        return false;
    for (int32 index = 0; index < int32(std::size(RegionPanels::kButtonIDs)); ++index)
        if (controlID == RegionPanels::kButtonIDs[index])
            return ShowPanel(index), true;
    for (int32 mode = 0; mode < int32(std::size(RegionPanels::kButtonIDForMapMode)); ++mode)
        if (controlID == RegionPanels::kButtonIDForMapMode[mode])
            return SetMapMode(mode), true;
    for (int32 variant = 0; variant < int32(std::size(RegionPanels::kLegendButtons)); ++variant)
        if (controlID == RegionPanels::kLegendButtons[variant])
        {
            // Remembered so that ShowLegends brings back the same legend when the map mode
            // changes.
            mLegendVariant = variant;
            for (int32 legend = 0; legend < int32(std::size(mpLegends)); ++legend)
                if (mpLegends[legend])
                    legend == variant ? mpLegends[legend]->ShowWindow() : mpLegends[legend]->HideWindow();
            return true;
        }
    if (controlID != RegionPanels::kLabelsButton)
        return false;
    // The button's own check mark says which way to switch, so it is read here instead of flipping
    // mLabelsMode.
    SetLabelsMode(IsButtonChecked(RegionPanels::kLabelsButton));
    return true;
}

void cVQMWinRegionScreen::SetMapMode(int32 mode)
{
    mMapMode = mode;
    if (mpRegionView)
        mpRegionView->SetMapMode(mode);
    // The cast to a byte relies on mode being 0 to 2, as both callers ensure.
    if (VQMPreferences* preferences = RegionPanels::PanelPreferences())
        preferences->mRegionViewOption3 = uint8(mode);
    for (int32 button = 0; button < int32(std::size(RegionPanels::kButtonIDForMapMode)); ++button)
        SetButtonChecked(RegionPanels::kButtonIDForMapMode[button], button == mode);
    // Comes after mMapMode is set, because ShowLegends decides by it: mode 0 hides both legends.
    ShowLegends();
}

// The legend of the chosen variant shows while the map has a mode.
void cVQMWinRegionScreen::ShowLegends()
{
    for (int32 legend = 0; legend < int32(std::size(mpLegends)); ++legend)
        if (mpLegends[legend])
            mMapMode != 0 && legend == mLegendVariant ? mpLegends[legend]->ShowWindow()
                                                      : mpLegends[legend]->HideWindow();
}

void cVQMWinRegionScreen::SetLabelsMode(bool on)
{
    // Changed before RestoreSignposts runs, so that the new mode is in place by then. The button
    // is not touched here: a click has already set it, and LoadGUI sets it itself.
    mLabelsMode = on ? 1 : 0;
    RestoreSignposts();
    if (VQMPreferences* preferences = RegionPanels::PanelPreferences())
        preferences->mRegionViewOption2 = on ? 1 : 0;
}

void cVQMWinRegionScreen::SetGrid(bool on)
{
    // Without a map view the preference and the button are still brought in line.
    if (mpRegionView)
        mpRegionView->EnableGrid(on);
    if (VQMPreferences* preferences = RegionPanels::PanelPreferences())
        preferences->mRegionViewOption1 = on ? 1 : 0;
    SetButtonChecked(RegionPanels::kGridButton, on);
}

void cVQMWinRegionScreen::SetButtonChecked(uint32 controlID, bool checked)
{
    cJXAutoRefCount<cIHBWinBtn> button;
    // SetChecked is called only for a real change. SetGrid runs on the grid button's change notice
    // and comes back here, so setting an equal state again could start another round.
    if (GetChildAsRecursive(controlID, cIHBWinBtn::kIID, button.AsPPVoidParam()) && button &&
        button->IsChecked() != checked)
        button->SetChecked(checked);
}

bool cVQMWinRegionScreen::IsButtonChecked(uint32 controlID)
{
    cJXAutoRefCount<cIHBWinBtn> button;
    // A button that is not found reads as unchecked.
    return GetChildAsRecursive(controlID, cIHBWinBtn::kIID, button.AsPPVoidParam()) && button &&
           button->IsChecked();
}
