/*
 * Builds, fills and removes the windows of the driving display. Show reads a layout from an
 * exemplar, creates the driving panel and a hidden minimised one through BuildPanel, and may open
 * the view's status panel; Hide takes them down again. In between, Minimize, Maximize and Toggle
 * just swap which window is visible, and Fill copies one set of readings into the controls.
 * Controls are looked up by ID at each use, so a layout that lacks one shows less but still works.
 */
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"

#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMUI/Views/cIVQMWinMiniMap.h"
#include "VQMUI/Windows/cIHBWinKnob.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kMiniMapFlagMask = 0x11;
constexpr uint32 kMiniMapFlags = 0x10;
constexpr int kButtonFlagToggle = 1;

// Gives null when there is no resource manager or the exemplar cannot be loaded, which Show turns
// into a failure.
cJXAutoRefCount<cIKZResExemplar> LoadPanelExemplar(uint32 instance)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cVQMPlayerDrivePanel::kExemplarType, cVQMPlayerDrivePanel::kExemplarGroup,
                                    instance};
    cIHBPersistResourceManager* resources = WL::spRM;
    if (!resources ||
        !resources->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
        exemplar = nullptr;
    return exemplar;
}

// Gives null for a missing root, an unknown ID or a control without the wanted interface, so
// callers can test and use the result in one if statement.
template <class tControl> cJXAutoRefCount<tControl> ChildAs(cIHBWin* root, uint32 id, bool recursive = false)
{
    cJXAutoRefCount<tControl> control;
    if (!root)
        return control;
    const bool found = recursive ? root->GetChildAsRecursive(id, tControl::kIID, control.AsPPVoidParam())
                                 : root->GetChildAs(id, tControl::kIID, control.AsPPVoidParam());
    if (!found)
        control = nullptr;
    return control;
}

void Place(cIHBWin* window, cIVQMView3DWin* view)
{
    // Centred across and flush with the bottom edge: a 600 by 150 window in a 1024 by 768 view
    // goes to (212, 618).
    cIHBWin* area = view ? view->AsIHBWin() : nullptr;
    if (window && area)
        window->HBWinMoveTo((area->GetW() - window->GetW()) / 2, area->GetH() - window->GetH());
}
} // namespace

float cVQMPlayerDrivePanel::AltitudeKnobValue(float height)
{
    if (!std::isfinite(height))
        return 0.0f;
    // Negative heights pass through here unchanged as well. Above the first turn, 250 gives 50,
    // while 200 leaves a remainder of 0 and gives 100.
    if (height <= kAltitudeTurn)
        return height;
    // A whole number of turns above the first shows a full turn, not none.
    const float wrapped = std::fmod(height, kAltitudeTurn);
    return wrapped > 0.0f ? wrapped : kAltitudeTurn;
}

bool cVQMPlayerDrivePanel::Show(uint32 exemplarInstance, cIVQMView3DWin* view, cIHBWinProc* procedure)
{
    if (mpPanel)
        return false;
    cJXAutoRefCount<cIKZResExemplar> exemplar = LoadPanelExemplar(exemplarInstance);
    if (!exemplar)
        return false;
    const cIKZPropertyHolder* properties = exemplar->AsIKZPropertyHolder();
    // A property that is absent leaves its 0: BuildPanel refuses layout 0, and status panel 0
    // means none is shown.
    uint32 layout = 0;
    uint32 statusPanel = 0;
    cKZPropertyHelp::GetPropertyValue(properties, kPropLayout, layout);
    cKZPropertyHelp::GetPropertyValue(properties, kPropStatusPanel, statusPanel);
    mpPanel = BuildPanel(layout, kPanelID, view, procedure);
    if (mpPanel)
    {
        // The three lists belong together by index, so knobs are set up only when all of them are
        // present.
        std::vector<uint32> ids, images, frames;
        if (cKZPropertyHelp::GetPropertyValue(properties, kPropKnobIDs, ids) &&
            cKZPropertyHelp::GetPropertyValue(properties, kPropKnobImages, images) &&
            cKZPropertyHelp::GetPropertyValue(properties, kPropKnobFrames, frames))
            SetUpKnobImages(ids, images, frames);
        if (cJXAutoRefCount<cIVQMWinMiniMap> map = ChildAs<cIVQMWinMiniMap>(mpPanel, kMiniMap))
            map->SetFlags(kMiniMapFlagMask, kMiniMapFlags);
        // Built now but kept hidden, so that Minimize and Maximize have nothing to create later.
        mpMinimizedPanel = BuildPanel(kMinimizedLayout, kMinimizedPanelID, view, procedure);
        if (mpMinimizedPanel)
            mpMinimizedPanel->HideWindow();
    }
    // This does not depend on the driving panel, which is why Hide tracks the status panel with a
    // flag of its own.
    if (statusPanel != 0 && view)
        mbStatusPanelShown = view->ShowMissionStatusPanel(statusPanel);
    return mpPanel;
}

cJXAutoRefCount<cIHBWin> cVQMPlayerDrivePanel::BuildPanel(uint32 layout, uint32 id, cIVQMView3DWin* view,
                                                          cIHBWinProc* procedure)
{
    cJXAutoRefCount<cIHBWin> panel;
    cIHBWin* parent = view ? view->AsIHBWin() : nullptr;
    if (!parent || layout == 0)
        return panel;
    *panel.AsPPVoidParam() =
        VQMCreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, layout), parent, id);
    if (!panel)
        return panel;
    // A window without this interface is still placed and returned, but gets no procedure to hear
    // its clicks.
    cJXAutoRefCount<cIHBWinGen> general;
    if (panel->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()) && general)
        general->SetWinProc(procedure);
    Place(panel, view);
    return panel;
}

// Knob i gets image i and frame count i, for every i all three lists have.
void cVQMPlayerDrivePanel::SetUpKnobImages(const std::vector<uint32>& ids, const std::vector<uint32>& images,
                                           const std::vector<uint32>& frames)
{
    const size_t count = std::min({ids.size(), images.size(), frames.size()});
    for (size_t i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIHBWinKnob> knob = ChildAs<cIHBWinKnob>(mpPanel, ids[i]);
        // Skipping just this entry keeps the remaining IDs, images and frame counts aligned.
        if (!knob)
            continue;
        cJXAutoRefCount<cIHBBuffer> image;
        *image.AsPPVoidParam() = LoadBuffer(kKnobImageGroup, images[i]);
        // A missing image leaves the knob's picture alone; the frame count is set either way.
        if (image)
            knob->SetKnobImage(image);
        knob->SetFrameCount(frames[i]);
    }
}

// May be called with nothing shown. Without a view the panels are still released, but not removed
// from a parent window.
void cVQMPlayerDrivePanel::Hide(cIVQMView3DWin* view)
{
    cIHBWin* parent = view ? view->AsIHBWin() : nullptr;
    // The loop goes over addresses because it has to clear the members themselves, not copies of
    // them.
    for (cJXAutoRefCount<cIHBWin>* panel : {&mpPanel, &mpMinimizedPanel})
    {
        if (*panel && parent)
            parent->ChildRemove(*panel);
        *panel = nullptr;
    }
    // The exchange stands first in the condition so that the flag is cleared even when there is no
    // view.
    if (std::exchange(mbStatusPanelShown, false) && view)
        view->HideMissionStatusPanel();
}

void cVQMPlayerDrivePanel::Minimize()
{
    if (mpPanel)
        mpPanel->HideWindow();
    if (mpMinimizedPanel)
        mpMinimizedPanel->ShowWindow();
}

void cVQMPlayerDrivePanel::Maximize()
{
    if (mpPanel)
        mpPanel->ShowWindow();
    if (mpMinimizedPanel)
        mpMinimizedPanel->HideWindow();
}

void cVQMPlayerDrivePanel::Toggle()
{
    // With no panel at all this falls to Maximize, which then does nothing.
    if (mpPanel && mpPanel->IsVisible())
        Minimize();
    else
        Maximize();
}

void cVQMPlayerDrivePanel::EnableZoomButtons(cIVQMView3DWin* view)
{
    if (!mpPanel || !view)
        return;
    nsHBWinUtils::SetWindowEnabled(mpPanel, kZoomInButton, view->CanZoomIn());
    nsHBWinUtils::SetWindowEnabled(mpPanel, kZoomOutButton, view->CanZoomOut());
}

void cVQMPlayerDrivePanel::SetButtonChecked(uint32 id, bool checked)
{
    if (cJXAutoRefCount<cIHBWinBtn> button = ChildAs<cIHBWinBtn>(mpPanel, id))
        button->SetChecked(checked);
}

// The range goes in before the value, so that the value meets the new limits and not those of the
// previous reading.
void cVQMPlayerDrivePanel::SetKnob(uint32 id, float minimum, float maximum, float value)
{
    if (cJXAutoRefCount<cIHBWinKnob> knob = ChildAs<cIHBWinKnob>(mpPanel, id))
    {
        knob->SetMinValue(minimum);
        knob->SetMaxValue(maximum);
        knob->SetValue(value);
    }
}

// Needs an existing mpPanel, which Fill checks before calling. The control is held by a raw
// pointer here, hence the explicit Release at the end.
void cVQMPlayerDrivePanel::SetText(uint32 id, const cIHBString& text, bool recursive)
{
    cIHBWin* control = nullptr;
    const bool found =
        recursive ? mpPanel->GetChildAsRecursive(id, cIHBWin::kIID, reinterpret_cast<void**>(&control))
                  : mpPanel->GetChildAs(id, cIHBWin::kIID, reinterpret_cast<void**>(&control));
    if (!found || !control)
        return;
    control->SetCaption(text);
    control->Release();
}

void cVQMPlayerDrivePanel::Fill(const tAutomataStatePlayerDrive& state, const cReadings& readings)
{
    if (!mpPanel)
        return;
    SetKnob(kSpeedKnob, 0.0f, readings.speedMaximum, readings.speed);
    const float low = state.speedGaugeMin;
    const float high = state.topSpeed;
    // Clamped to the gauge: with low 10 and high 50, a speed of 70 shows as 50 and one of 5 as 10.
    SetKnob(kDriveSpeedKnob, low, high, std::max(low, std::min(state.driveSpeed, high)));
    // The text shows the whole height while the knob shows it wrapped: 250 m reads "250" with the
    // knob at 50. A height that is not finite gives 0 in both.
    const float height = std::isfinite(readings.heightAboveGround) ? readings.heightAboveGround : 0.0f;
    SetKnob(kAltitudeKnob, 0.0f, kAltitudeTurn, AltitudeKnobValue(height));
    cJXString text;
    text.Sprintf("%.0f", double(height));
    SetText(kAltitudeText, text, false);
    SetKnob(kSteeringKnob, -kSteeringRange, kSteeringRange, state.steering);
    // kGaugeKnobs holds four IDs, so kGaugeCount must not grow past four without new ones.
    for (uint32 i = 0; i < tAutomataStatePlayerDrive::kGaugeCount; ++i)
        SetKnob(kGaugeKnobs[i], state.gauges[i].minimum, state.gauges[i].maximum, state.gauges[i].value);
    if (cJXAutoRefCount<cIHBWinBtn> toggle = ChildAs<cIHBWinBtn>(mpPanel, kToggleButton))
        toggle->SetBtnFlag(kButtonFlagToggle, readings.toggle4);
    cJXString funds;
    VQMMakeMoneyString(readings.funds, funds);
    SetText(kFundsText, funds, false);
    // In 64 bits: the counts are the automaton's and may lie anywhere.
    text.Sprintf("%lld", static_cast<long long>(int64(state.shellCount) - int64(state.shotsFired)));
    // The count and the ready button are searched for in nested windows too, unlike the other
    // controls filled here.
    SetText(kCountText, text, true);
    if (cJXAutoRefCount<cIHBWinBtn> ready = ChildAs<cIHBWinBtn>(mpPanel, kReadyButton, true))
        ready->SetChecked(state.fireReady);
}
