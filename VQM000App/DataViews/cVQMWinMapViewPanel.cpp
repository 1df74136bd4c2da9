/*
 * Turns button commands of the data map window into views, panel layouts and legends. A control
 * notification enters DoMessage, passes the tutorial filter and reaches OnPanelCommand, which
 * finds the view for the button, keeps its group exclusive and calls SetBaseView and
 * DisplayLegend. mDesirabilityMode, mTrafficMode and mLastModeView remember earlier choices, so a
 * panel that is opened again returns to its view. The Show methods each show one set of panels and
 * hide another, so the order in which they run decides what stays visible.
 */
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/DataViews/VQMDataViewButtons.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

namespace
{
constexpr uint32 kControlNotification = 0x287259F6;
constexpr uint32 kLegendTextGroup = 0x6A231EAA;
constexpr uint32 kLegendFont = 0xE9C86B5F;
constexpr int32 kSwatchLeft = 371;
constexpr int32 kSwatchTop = 61;
constexpr int32 kTextLeft = 278;
constexpr int32 kTextTop = 24;
constexpr int32 kRowStep = 18;
constexpr uint32 kCancelCommand = 0x6A935CF1;
constexpr uint32 kFirstViewButton = 0x5001;
constexpr uint32 kViewButtonCount = 17;
// Bit that tells a second set of buttons apart: once it is masked off, 0x5104 and 0x5004 choose
// the same view, and so do 0x6103 and 0x6003.
constexpr uint32 kAlternateViewButtons = 0x100;
constexpr uint32 kDesirabilityButton = 0x5005;
constexpr uint32 kTrafficButton = 0x5008;
constexpr uint32 kFirstDesirabilityButton = 0x6001;
constexpr uint32 kDesirabilityButtonCount = 12;
// Indexed by button id less kFirstDesirabilityButton, so the order must follow the buttons: 0x6004
// is index 3 and gives view 50.
constexpr int32 kDesirabilityViews[kDesirabilityButtonCount] = {40, 41, 42, 50, 51, 52,
                                                                53, 54, 60, 61, 62, 63};
constexpr uint32 kCongestionButton = 0x8001;
constexpr uint32 kVolumeButton = 0x8002;
constexpr uint32 kFirstTrafficModeButton = 0x8003;
constexpr uint32 kTrafficModeButtonCount = 10;
constexpr uint32 kFirstDensityButton = 0x8100;
constexpr int32 kCongestionView = 9;
constexpr int32 kFirstTrafficModeView = 76;
constexpr int32 kFirstDesirabilityView = 40;

// The view each view-mode button 0x5001..0x5011 chooses; -1 for the two
// that open their own panels.
constexpr int32 kModeButtonViews[kViewButtonCount] = {0, 5, 3,  27, -1, 10, 7,  -1, 32,
                                                      2, 1, 30, 28, 8,  24, 25, 26};

// Searches all levels below the parent. The result is empty when the parent is null, the id is
// absent or the window is not a button, so callers test it before use.
cJXAutoRefCount<cIHBWinBtn> Button(cIHBWin* parent, uint32 id)
{
    cJXAutoRefCount<cIHBWinBtn> button;
    if (cIHBWin* window = parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr)
        window->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
    return button;
}

// A button that cannot be found counts as off.
bool IsButtonOn(cIHBWin* parent, uint32 id)
{
    cJXAutoRefCount<cIHBWinBtn> button = Button(parent, id);
    return button && button->IsOn();
}

template <class tFace> cJXAutoRefCount<tFace> Face(cIHBWin* parent, uint32 id)
{
    cJXAutoRefCount<tFace> face;
    if (cIHBWin* window = parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr)
        window->QueryInterface(tFace::kIID, face.AsPPVoidParam());
    return face;
}

// The system font's height of the text, word-wrapped to the width.
int32 SystemFontTextHeight(const cIHBString& text, int32 width)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(kLegendFont)) : nullptr;
    if (!font)
        return 0;
    cJXRect area{0, 0, width, 0};
    font->CalculateTextArea(text.Data(), text.Strlen(), area, true, true);
    return area.bottom - area.top;
}

cJXString LegendText(uint32 id)
{
    cJXString text;
    VQMLoadString(text, kLegendTextGroup, id, nullptr);
    return text;
}
} // namespace

// Turns on the button whose id matches and turns off the others in the range, so the group acts
// like radio buttons. Ids without a button are skipped, and a selectedID outside the range leaves
// the whole group off.
void VQMDoButtonExclusion(cIHBWin* window, uint32 firstID, uint32 count, uint32 selectedID)
{
    for (uint32 id = firstID; id < firstID + count; ++id)
        if (cJXAutoRefCount<cIHBWinBtn> button = Button(window, id))
        {
            if (id == selectedID)
                button->ToggleOn();
            else
                button->ToggleOff();
        }
}

void EnableChildWinSequence(cIHBWin* window, uint32 firstID, uint32 count, bool enable)
{
    for (uint32 id = firstID; id < firstID + count; ++id)
        if (cIHBWin* child = window ? window->GetChildWindowFromIDRecursive(id) : nullptr)
            child->SetFlag(cIHBWin::Enabled, enable);
}

bool cVQMWinMapView::ShowWindow()
{
    cHBWinGen::ShowWindow();
    // The small frame belongs to the layout without a legend, so it comes up only when the legend
    // is missing or hidden.
    if (cIHBWin* legend = Panel(kLegendPanelID); !legend || !legend->IsVisible())
        ShowPanel(kSmallFrameID, true);
    ShowPanel(kMapFrameID, true);
    BecomeButtonTarget();
    DisplayLegend(0);
    // 99 marks buttons that have not been set up yet. The first button of each group is turned on,
    // and since congestion (0x8001) is among them, the traffic mode buttons are disabled. Storing
    // view 40, the view of button 0x6001, keeps this from running at the next opening.
    if (mDesirabilityMode == 99)
    {
        for (uint32 id : {0x5001u, 0x6001u, 0x8001u, 0x8100u, 0x8003u})
            if (cJXAutoRefCount<cIHBWinBtn> button = Button(GetParentWin(), id))
                button->ToggleOn();
        EnableChildWinSequence(GetParentWin(), kFirstTrafficModeButton, kTrafficModeButtonCount, false);
        mDesirabilityMode = kFirstDesirabilityView;
    }
    mbWindowOpen = true;
    ResetDataView();
    return true;
}

void cVQMWinMapView::BecomeButtonTarget()
{
    // From here on these controls report to this window, which is how their clicks reach
    // DoMessage.
    for (uint32 id : VQMDataViewButtons::kButtonIDList)
        if (cIHBWin* control = Panel(id))
            control->SetNotificationTarget(this);
}

void cVQMWinMapView::ShowSmallWindow()
{
    ShowPanel(kSmallFrameID, true);
    ShowPanel(kMapFrameID, true);
    for (uint32 id : {kViewModePanelID, kDesirabilityPanelID, kLegendPanelID, kViewThreePanelID})
        ShowPanel(id, false);
}

void cVQMWinMapView::ShowLargeWindow()
{
    for (uint32 id : {kViewModePanelID, kMapFrameID, kLegendPanelID})
        ShowPanel(id, true);
    for (uint32 id : {kSmallFrameID, kDesirabilityPanelID, kFirstDensityButton, kFirstDensityButton + 1})
        ShowPanel(id, false);
    ShowPanel(kViewThreePanelID, mDataViewThree != 0);
}

void cVQMWinMapView::ShowDesirableWindow()
{
    for (uint32 id : {kDesirabilityPanelID, kMapFrameID, kLegendPanelID})
        ShowPanel(id, true);
    for (uint32 id : {kSmallFrameID, kViewModePanelID, kViewThreePanelID, kTrafficPanelID,
                      kFirstDensityButton, kFirstDensityButton + 1})
        ShowPanel(id, false);
}

void cVQMWinMapView::ShowTrafficWindow()
{
    // Must come first: it hides the traffic panel and both density buttons, which the loop below
    // shows again. In the reverse order they would end up hidden.
    ShowDesirableWindow();
    for (uint32 id : {kTrafficPanelID, kFirstDensityButton, kFirstDensityButton + 1})
        ShowPanel(id, true);
}

void cVQMWinMapView::OnViewModeButtonSelected(uint32 buttonID, int32 view)
{
    VQMDoButtonExclusion(GetParentWin(), kFirstViewButton, kViewButtonCount, buttonID);
    SetBaseView(uint32(view));
    DisplayLegend(uint32(view));
    // Leaves the desirability or traffic layout, as both keep this panel visible. DisplayLegend
    // has already run, so for view 3 mDataViewThree is 1 and ShowLargeWindow brings up the
    // view-three panel, which DisplayLegend keeps hidden while the view-mode panel is hidden.
    if (cIHBWin* panel = Panel(kDesirabilityPanelID); panel && panel->IsVisible())
        ShowLargeWindow();
    mLastModeView = view;
}

void cVQMWinMapView::OnDesirabilityModeButtonSelected(uint32 buttonID, int32 view)
{
    VQMDoButtonExclusion(GetParentWin(), kFirstDesirabilityButton, kDesirabilityButtonCount, buttonID);
    SetBaseView(uint32(view));
    DisplayLegend(uint32(view));
    // Remembered so that the desirability button and ShowLargeMap come back to this view.
    mDesirabilityMode = view;
}

void cVQMWinMapView::OnTrafficModeButtonSelected(uint32 buttonID, int32 view)
{
    VQMDoButtonExclusion(GetParentWin(), kFirstTrafficModeButton, kTrafficModeButtonCount, buttonID);
    SetBaseView(uint32(view));
    DisplayLegend(uint32(view));
    // The volume and traffic buttons return to this mode, and PaintTrafficVolume reads it to
    // choose between ferry and network trips.
    mTrafficMode = view;
}

bool cVQMWinMapView::DoMessage(cHBMessage& message)
{
    if (message.mType != cHBMessage::Command || uint32(message.mData1) != kControlNotification)
        return cHBWinGen::DoMessage(message);
    // When the filter returns false the message counts as handled, and neither the panel nor the
    // base class acts on it.
    if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
        return true;
    if (OnPanelCommand(uint32(message.mData2)))
        return true;
    return cHBWinGen::DoMessage(message);
}

// The panel's buttons; true when the command is consumed here for good.
bool cVQMWinMapView::OnPanelCommand(uint32 control)
{
    // A handled view-mode button still returns false, as do most cases below, so DoMessage also
    // passes the command on to the base class.
    if (OnViewModeCommand(control))
        return false;
    // Both button sets end up at one index: 0x6105 becomes 0x6005, k is 4 and view 51 is chosen.
    // The exclusion then works on the plain ids.
    const uint32 desirability = control & ~kAlternateViewButtons;
    if (desirability >= kFirstDesirabilityButton &&
        desirability < kFirstDesirabilityButton + kDesirabilityButtonCount)
    {
        const uint32 k = desirability - kFirstDesirabilityButton;
        OnDesirabilityModeButtonSelected(kFirstDesirabilityButton + k, kDesirabilityViews[k]);
        return false;
    }
    // The modes have consecutive views, so the offset is enough: 0x8003 gives view 76 and 0x800C
    // gives 85.
    if (control >= kFirstTrafficModeButton && control < kFirstTrafficModeButton + kTrafficModeButtonCount)
    {
        OnTrafficModeButtonSelected(control,
                                    kFirstTrafficModeView + int32(control - kFirstTrafficModeButton));
        return false;
    }
    switch (control)
    {
    case kCongestionButton:
    case kVolumeButton:
    {
        const bool congestion = control == kCongestionButton;
        VQMDoButtonExclusion(GetParentWin(), kCongestionButton, 2, control);
        // The mode buttons apply to volume only, so congestion disables them and volume enables
        // them again. mTrafficMode is left alone, so going back to volume restores the mode chosen
        // before.
        EnableChildWinSequence(GetParentWin(), kFirstTrafficModeButton, kTrafficModeButtonCount, !congestion);
        const int32 view = congestion ? kCongestionView : mTrafficMode;
        SetBaseView(uint32(view));
        DisplayLegend(uint32(view));
        return false;
    }
    case kFirstDensityButton:
    case kFirstDensityButton + 1:
        VQMDoButtonExclusion(GetParentWin(), kFirstDensityButton, 2, control);
        // 0x8100 stores 0 and 0x8101 stores 1. The traffic volume pass picks its counts by this
        // value, so it must be set before the view is reset.
        mSecondDensitySet = uint8(control - kFirstDensityButton);
        ResetDataView();
        return false;
    case 0x0A32CAC3:
    case 0xA32CACD4:
    case 0xEA8B80A7:
    case 0xEA8B80A8:
        ShowSmallWindow();
        return false;
    case 0x4A32CA92:
    case 0xEA8B80A6:
        ShowLargeMap();
        return false;
    case 0x8A2871D5:
        if (WL::spCommandServer)
            WL::spCommandServer->ExecuteCommand(kCancelCommand, nullptr, nullptr);
        return false;
    // Only these two commands end here: true keeps DoMessage from passing them to the base class.
    case 0xCA2871F0:
    case 0xCA2871F1:
        UpdateHighlights();
        Update();
        ShowLargeWindow();
        return true;
    case 0xEA2871D9:
    case 0xEA2871E9:
        HideWindow();
        return false;
    default:
        return false;
    }
}

bool cVQMWinMapView::OnViewModeCommand(uint32 control)
{
    const uint32 button = control & ~kAlternateViewButtons;
    if (button < kFirstViewButton || button >= kFirstViewButton + kViewButtonCount)
        return false;
    // The table gives -1 for 0x5005 and 0x5008, and the two branches below replace it before
    // SetBaseView is called. Other ids use the entry directly: 0x5104 is masked to 0x5004, index
    // 3, view 27.
    int32 view = kModeButtonViews[button - kFirstViewButton];
    if (button == kDesirabilityButton)
    {
        VQMDoButtonExclusion(GetParentWin(), kFirstViewButton, kViewButtonCount, kDesirabilityButton);
        ShowDesirableWindow();
        view = mDesirabilityMode;
    }
    else if (button == kTrafficButton)
    {
        VQMDoButtonExclusion(GetParentWin(), kFirstViewButton, kViewButtonCount, kTrafficButton);
        ShowTrafficWindow();
        view = IsButtonOn(GetParentWin(), kCongestionButton) ? kCongestionView : mTrafficMode;
    }
    else
    {
        OnViewModeButtonSelected(button, view);
        return true;
    }
    SetBaseView(uint32(view));
    DisplayLegend(uint32(view));
    mLastModeView = view;
    return true;
}

// Picks the large layout that suits what is on show. The desirability button is asked first, then
// the source of the current definition, and failing both the last view-mode view is used with the
// plain large layout.
void cVQMWinMapView::ShowLargeMap()
{
    int32 view = mLastModeView;
    if (IsButtonOn(GetParentWin(), kDesirabilityButton))
    {
        ShowDesirableWindow();
        view = mDesirabilityMode;
    }
    else if (mDefinition.source == 9)
    {
        ShowTrafficWindow();
        view = kCongestionView;
    }
    else if (mDefinition.source == kTrafficVolumeSource)
    {
        ShowTrafficWindow();
        view = mTrafficMode;
    }
    else
        ShowLargeWindow();
    SetBaseView(uint32(view));
    DisplayLegend(uint32(view));
}

void cVQMWinMapView::DisplayLegend(uint32 view)
{
    cIHBWin* parent = GetParentWin();
    // All rows are hidden first, because the new legend may fill fewer of them than the previous
    // one and the rest would stay on screen.
    for (uint32 i = 0; i < kLegendRows; ++i)
    {
        ShowPanel(kLegendTextID + i, false);
        ShowPanel(kLegendSwatchID + i, false);
    }
    if (cIHBWin* first = Panel(kLegendTextID))
        first->InvalidateSelf();
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    const cHBPersistResourceKey key{cIKZResExemplar::kType, cVQMDataViewDefinition::kExemplarGroup,
                                    cVQMDataViewDefinition::InstanceOf(view)};
    // View 0 needs no resource and uses a default definition. A nonzero view whose exemplar cannot
    // be loaded keeps the old title and leaves the rows hidden.
    const bool found =
        view != 0 && WL::spRM &&
        WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) && exemplar;
    if (view == 0 || found)
    {
        const cVQMDataViewDefinition legend =
            found ? cVQMDataViewDefinition::Read(exemplar->AsIKZPropertyHolder()) : cVQMDataViewDefinition{};
        if (cJXAutoRefCount<cIHBWinText> title = Face<cIHBWinText>(parent, kLegendTitleID))
            title->SetCaption(LegendText(legend.legendTitle));
        // y is carried from row to row. A colour of 0 takes up no space, yet the index still
        // advances, so later colours keep their own controls and texts. A colour beyond the end of
        // the text list gets a swatch alone.
        int32 y = 0;
        for (size_t i = 0; i < legend.legendColors.size() && i < kLegendRows; ++i)
            if (legend.legendColors[i] != 0)
                ShowLegendRow(uint32(i), y, legend.legendColors[i],
                              i < legend.legendTexts.size() ? &legend.legendTexts[i] : nullptr);
    }
    if (view == 0)
    {
        ShowPanel(kViewThreePanelID, false);
        return;
    }
    // The panel needs both view 3 and a visible view-mode panel. The flag outlives this call
    // because ShowLargeWindow reads it when the layout changes.
    mDataViewThree = view == 3 ? 1 : 0;
    cIHBWin* modes = Panel(kViewModePanelID);
    ShowPanel(kViewThreePanelID, mDataViewThree && modes && modes->IsVisible());
}

// One legend row: its swatch, and its text when it has one, which pushes
// the next row down by its height in whole 18-pixel steps.
void cVQMWinMapView::ShowLegendRow(uint32 row, int32& y, uint32 color, const uint32* text)
{
    cIHBWin* parent = GetParentWin();
    if (cJXAutoRefCount<cIHBWinFlatRect> swatch = Face<cIHBWinFlatRect>(parent, kLegendSwatchID + row))
    {
        cIHBWin* window = swatch->AsIHBWin();
        window->SetArea(kSwatchLeft, y + kSwatchTop, kSwatchLeft + window->GetW(),
                        y + kSwatchTop + window->GetH());
        // The low three bytes are passed one by one and the cast drops the top byte: 0xFF804020
        // gives 128, 64 and 32.
        swatch->SetFillColor(uint8(color >> 16), uint8(color >> 8), uint8(color));
        window->ShowWindow();
    }
    cJXAutoRefCount<cIHBWinText> caption = text ? Face<cIHBWinText>(parent, kLegendTextID + row) : nullptr;
    if (!caption)
        return;
    cIHBWin* window = caption->AsIHBWin();
    const int32 width = window->GetW(), height = window->GetH();
    window->SetArea(kTextLeft, y + kTextTop, kTextLeft + width, y + kTextTop + height);
    const cJXString words = LegendText(*text);
    caption->SetCaption(words);
    window->ShowWindow();
    int8 gutterX = 0, gutterY = 0;
    // The gutters on both sides come off the width, so the text is measured in the room left for
    // it inside the control.
    caption->GetGutters(gutterX, gutterY);
    const int32 textHeight =
        std::max((mMeasure ? mMeasure : SystemFontTextHeight)(words, width - 2 * gutterX), 0);
    // Rounds up to whole rows: a height of 14 gives 31 / 18 = 1 row or 18 pixels, and 20 gives 37
    // / 18 = 2 rows or 36. A height of 0 adds nothing, and the max above keeps a negative
    // measurement from moving the next row up.
    y += (textHeight + kRowStep - 1) / kRowStep * kRowStep;
}
