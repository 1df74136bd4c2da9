/*
 * Controls the budget graphs window: it builds one graph at a time from an exemplar, fills it with
 * recorded history and scales its axes. Init attaches this object to the graphs window, panel and
 * frame; ShowGraph then loads a definition into mPlots and creates the graph inside the frame.
 * RefreshGraph turns mPlots into the numbers in mPlotted and hands them to the graph, and runs
 * again on a new month, a new time scale or a legend click. mCurrent is the graph whose buttons
 * are lit, and it changes only after SelectOption, which needs the old number.
 */
#include "VQMUI/Budget/cVQMGraphsViewWinProc.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"
#include "HBFrame/HBWin/Graphs/MiscGraphTextInfo.h"
#include "HBFrame/HBWin/Graphs/cHBBarGraph.h"
#include "HBFrame/HBWin/Graphs/cHBPieGraph.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMLineGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr uint32 kGraphKindProperty = 0xAA4C0D1B;
constexpr uint32 kGraphTitleProperty = 0x8A416A99;
constexpr uint32 kGraphNameProperty = 0x20;
// The keys array sets how many plots a graph has. The second keys, operations, labels, scales and
// series are matched to it by index, while the bar fills and outlines are indexed by series and
// the line colours by plot, three bytes to a colour.
constexpr uint32 kGraphKeysProperty = 0x6A4AEE40;
constexpr uint32 kGraphSecondKeysProperty = 0x6A4AEE5F;
constexpr uint32 kGraphOperationsProperty = 0x6A4AEE68;
constexpr uint32 kGraphLabelsProperty = 0x6A4AEEDC;
constexpr uint32 kGraphColoursProperty = 0x6A4AEEDF;
constexpr uint32 kGraphScalesProperty = 0x6A4AEEE2;
constexpr uint32 kGraphSeriesProperty = 0x6A4AEEE3;
constexpr uint32 kGraphBarFillsProperty = 0x6A4AEEE4;
constexpr uint32 kGraphBarOutlinesProperty = 0x6A4AEEE5;
constexpr uint32 kGraphMaximumProperty = 0x6A4AEDED;
constexpr uint32 kGraphMinimumProperty = 0xEA4AEDC6;
constexpr uint32 kGraphSpacingProperty = 0x6A4AEDEF;

constexpr int kGraphTitleFont = int(0xE9C86B5F);
constexpr int kGraphAxisFont = int(0xE9C86B6E);
constexpr int kGraphLegendFont = int(0xE9C86B5E);
constexpr uint8 kGraphTextColour[3] = {63, 73, 103};
constexpr uint8 kGraphBackgroundColour[3] = {218, 224, 229};
constexpr uint8 kGraphAreaOutlineColour[3] = {174, 191, 192};
constexpr uint8 kGraphAreaFillColour[3] = {239, 243, 247};
constexpr uint8 kGraphAxisColour[3] = {170, 187, 195};
constexpr uint8 kGraphBarFillDefault[3] = {170, 187, 195};
constexpr uint8 kGraphBarOutlineDefault[3] = {103, 113, 118};
constexpr uint32 kGraphCheckBoxImage = 0x14416245;
constexpr uint32 kGraphCheckBoxSound = 0x4A5C31D7;
constexpr uint32 kGraphImageGroup = 0x46A006B0;
constexpr uint32 kGraphSliderChanged = 0x887113A3;
// Serves both as the limit on legend entries and as the width of the control ID range that
// DoWinProcMessage treats as legend boxes, so the two stay in step.
constexpr uint32 kGraphLegendBoxCount = 0x20;
constexpr uint32 kGraphOperationQuotient = 4;
// Handled by RefreshBarGraph alone; in Combine this number falls to the default case and gives the
// first value unchanged.
constexpr uint32 kGraphOperationCompress = 5;

uint32 GraphNative(const uint8 (&colour)[3])
{
    return nVQMBudgetControls::NativeColour(colour[0], colour[1], colour[2]);
}

cIHBFont* GraphSystemFont(int id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    // Null without a control manager, so code that uses the font directly has to test it, as
    // AddLegend does before measuring a label.
    return controls ? controls->SystemFont(id) : nullptr;
}

// A property array read as the vector's type; absent or of another width
// gives an empty one, so every element falls back to its default.
template <class tValue> std::vector<tValue> ReadGraphArray(cIKZPropertyHolder* exemplar, uint32 id)
{
    std::vector<tValue> values;
    if (!cKZPropertyHelp::GetPropertyValue(exemplar, id, values))
        values.clear();
    return values;
}

template <class tValue> tValue GraphArrayAt(const std::vector<tValue>& values, size_t index, tValue fallback)
{
    // Lets the parallel property arrays be shorter than the keys array: an index past the end
    // yields the fallback.
    return index < values.size() ? values[index] : fallback;
}

// Three bytes from 3 × index on, only when all three are there.
bool GraphColourAt(const std::vector<uint8>& bytes, size_t index, uint8 (&colour)[3])
{
    // The size test comes first because the subtraction is unsigned and would wrap below 3. With 7
    // bytes, (7 - 3) / 3 is 1, so indexes 0 and 1 are accepted and the odd last byte is ignored.
    // When false is returned, colour keeps its earlier value, which callers use as the default.
    if (bytes.size() < 3 || index > (bytes.size() - 3) / 3)
        return false;
    std::copy_n(bytes.begin() + std::ptrdiff_t(3 * index), 3, colour);
    return true;
}

float GraphFixedOr(cIKZPropertyHolder* exemplar, uint32 id, float automatic)
{
    float value = automatic;
    // The failure path returns automatic and not value, so the result does not depend on what a
    // failed read leaves in value.
    if (!cKZPropertyHelp::GetPropertyValue(exemplar, id, value))
        return automatic;
    return value;
}

int64 GraphTruncatedRange(float value)
{
    // Positive infinity becomes half the int64 maximum, while NaN and negative infinity become 0.
    // Staying well under the maximum leaves room for the addition of 9 in ComputeAxisRange, and
    // the clamp below serves the same end for huge finite values.
    if (!std::isfinite(value))
        return value > 0 ? std::numeric_limits<int64>::max() / 2 : 0;
    return int64(std::clamp(double(value), -4.0e18, 4.0e18));
}

cJXString GraphText(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, cVQMGraphsViewWinProc::kGraphTexts, instance, nullptr);
    return text;
}
} // namespace

// Stores the window and nothing more; the panel and frame are looked up and the subscriptions made
// in Init.
cVQMGraphsViewWinProc::cVQMGraphsViewWinProc(cIHBWin* graphsWindow) : mpGraphsWindow(graphsWindow) {}

cVQMGraphsViewWinProc::~cVQMGraphsViewWinProc() = default;

// Static computations ---------------------------------------------------------

cVQMGraphsViewWinProc::AxisRange cVQMGraphsViewWinProc::ComputeAxisRange(float top, float bottom,
                                                                         float fixedMaximum,
                                                                         float fixedMinimum,
                                                                         float fixedSpacing)
{
    // Remembered separately because headroom is added later only to a top that came from the data,
    // never to one fixed by the exemplar.
    const bool automaticTop = fixedMaximum == kAutoMaximum;
    AxisRange range;
    range.top = automaticTop ? top : fixedMaximum;
    range.bottom = fixedMinimum == kAutoMinimum ? bottom : fixedMinimum;
    // The span is truncated to a whole number, so a difference of 0.8 counts as 0 and takes the
    // first branch below.
    int64 span = GraphTruncatedRange(range.top - range.bottom);
    if (span <= 0)
    {
        // With no whole unit of span the axis gets a top of 1 and ticks at 0.2. This also covers a
        // graph whose values are all zero, which would otherwise have no height.
        range.decimals = 1;
        range.spacing = 0.2f;
        range.top = 1.0f;
    }
    else if (span <= 2)
    {
        range.decimals = 1;
        // A top of 1.4 over a bottom of 0 has a truncated span of 1, so the top rises to 2 with
        // ticks at 0.5.
        range.top = std::ceil(range.top);
        range.spacing = 0.5f;
    }
    else
    {
        int64 unit = 1;
        if (span >= 100)
        {
            int64 step = 0;
            // Scales the span down to at most two digits, rounding up, while unit collects the
            // power of ten. A span of 250 becomes 25 with unit 10; 1500 becomes 150 and then 15
            // with unit 100. The test uses step, which is the span before division, so 999 there
            // still ends with 99.
            do
            {
                unit *= 10;
                step = span + 9;
                span = step / 10;
            } while (step > 999);
        }
        // Picks a step that puts roughly three to ten tick intervals on the axis. For the span of
        // 250, 25 gives factor 5 and a spacing of 50; for 1500, 15 gives factor 4 and a spacing of
        // 400.
        const int64 factor = span >= 51 ? 10 : span >= 21 ? 5 : span >= 11 ? 4 : span >= 6 ? 2 : 1;
        range.spacing = float(unit * factor);
        if (automaticTop)
            range.top = range.top / 0.95f;
    }
    // A spacing of 0 stands for automatic, which is what ReadAxisProperties stores when the
    // property is absent.
    if (fixedSpacing != 0.0f && std::isfinite(fixedSpacing))
        range.spacing = fixedSpacing;
    return range;
}

std::vector<int64> cVQMGraphsViewWinProc::PointEndDays(int64 today, uint32 row)
{
    // A row past the table uses its last entry, so the lookup stays in bounds.
    const TimeScale& scale = kTimeScales[std::min<size_t>(row, kTimeScales.size() - 1)];
    const int64 step = scale.daysPerPoint;
    const int64 shifted = today - 4;
    // Rounds today less 4 up to a multiple of the step, with a separate form for negative days
    // because integer division truncates toward zero. With a step of 30, day 94 gives 90 and day
    // 95 gives 120, so the last point can lie ahead of today.
    const int64 last = shifted >= 0 ? (shifted + step - 1) / step * step : -((-shifted) / step * step);
    std::vector<int64> ends;
    for (int64 k = 0; k <= int64(scale.points); ++k)
        ends.push_back(last - (int64(scale.points) + 1 - k) * step + step);
    return ends;
}

float cVQMGraphsViewWinProc::Combine(uint32 operation, float first, float second)
{
    switch (operation)
    {
    case 1:
        return first + second;
    case 2:
        return first - second;
    case 3:
        return first * second;
    case kGraphOperationQuotient:
        // A divisor at or near zero gives 0 instead of an infinite or wildly large value that
        // would ruin the axis range.
        return std::fabs(second) > 1e-7f ? first / second : 0.0f;
    default:
        // Operation 0 and unknown numbers land here and ignore the second value.
        return first;
    }
}

float cVQMGraphsViewWinProc::Compress(float value, float fixedMaximum, float fixedMinimum)
{
    // Only bounds past 1 and -1 compress: ln 1 is 0, and the logarithms of
    // smaller bounds would turn the scale around.
    if (fixedMaximum == kAutoMaximum || fixedMinimum == kAutoMinimum)
        return value;
    if (value > 0.0f && fixedMaximum > 1.0f)
        return (std::log(value) / std::log(fixedMaximum) + value / fixedMaximum) * fixedMaximum / 2.0f;
    if (value < 0.0f && fixedMinimum < -1.0f)
        return (std::log(-value) / std::log(-fixedMinimum) + value / fixedMinimum) * fixedMinimum / 2.0f;
    return value;
}

// Life -----------------------------------------------------------------------

bool cVQMGraphsViewWinProc::Init()
{
    if (!mpGraphsWindow)
        return false;
    cIHBWin* parent = mpGraphsWindow->GetParentWin();
    // Lookup, attachment and subscription happen once until Shutdown clears the flag, so a
    // repeated Init does not subscribe twice. The notification targets after this block are set
    // again on every successful call.
    if (!mbInitialised)
    {
        mpPanel = parent ? parent->GetChildWindowFromIDRecursive(kPanel) : nullptr;
        mpFrame = parent ? parent->GetChildWindowFromIDRecursive(kFrame) : nullptr;
        // Comes after mpFrame is found, since the caption is looked up there. No graph has been
        // built at this first call, so only the row and the caption change.
        SetTimeScale(0);
        for (cIHBWin* window : {mpGraphsWindow.operator->(), mpPanel.operator->(), mpFrame.operator->()})
        {
            if (!window)
                continue;
            if (window != mpGraphsWindow)
                window->HideWindow();
            cJXAutoRefCount<cIHBWinGen> general;
            if (window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
                general->SetWinProc(this);
            window->SetFlag(cIHBWin::tWinFlag(0x800), false);
        }
        Subscribe(true);
        mbInitialised = true;
    }
    // The fold buttons live outside the graphs window, so their notifications are sent to it; this
    // object is its window procedure and handles them in DoWinProcMessage.
    for (cIHBWin* root : {mpPanel.operator->(), mpFrame.operator->()})
        for (uint32 id : {kUnfoldButton, kFoldButton, kFoldToggle})
            if (root)
                nsHBWinUtils::SetWindowNotificationTargetRecursive(root, id, mpGraphsWindow);
    if (cIHBWin* buttons = mpGraphsWindow->GetChildWindowFromIDRecursive(kGraphButtons))
        nsHBWinUtils::SetWindowNotificationTargetRecursive(buttons, mpGraphsWindow);
    return true;
}

bool cVQMGraphsViewWinProc::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    Subscribe(false);
    RemoveGraph();
    // Holds a reference to this object until the method returns, in case clearing the window
    // procedures releases the last other one while members are still in use.
    cJXAutoRefCount<cVQMGraphsViewWinProc> self(this);
    for (cIHBWin* window : {mpGraphsWindow.operator->(), mpPanel.operator->(), mpFrame.operator->()})
    {
        cJXAutoRefCount<cIHBWinGen> general;
        if (window && window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
            general->SetWinProc(nullptr);
    }
    // The graphs window itself is kept, so a later Init can find the panel and frame again through
    // its parent.
    mpPanel = nullptr;
    mpFrame = nullptr;
    return true;
}

void cVQMGraphsViewWinProc::Subscribe(bool on)
{
    if (WL::spMS2)
        HBSetNotifications(*WL::spMS2, static_cast<cIHBMessageTarget2*>(this), {kNewMonth}, on);
}

// Showing --------------------------------------------------------------------

void cVQMGraphsViewWinProc::ShowWindow()
{
    // The graph is rebuilt from its exemplar at every showing, so it starts with current history
    // even if months passed while the window was hidden.
    ShowGraph(mCurrent);
    SelectOption(mCurrent);
    mbVisible = true;
    mpGraphsWindow->ShowWindow();
    SetExpanded(mbExpanded);
}

void cVQMGraphsViewWinProc::HideWindow()
{
    mbVisible = false;
    mpGraphsWindow->HideWindow();
    if (mpFrame)
        mpFrame->HideWindow();
    if (mpPanel)
        mpPanel->HideWindow();
}

void cVQMGraphsViewWinProc::ShowGraphType(uint32 graph)
{
    if (graph != mCurrent)
    {
        // Must come before mCurrent changes, because SelectOption switches off the buttons of
        // mCurrent.
        SelectOption(graph);
        ShowGraph(graph);
        mCurrent = graph;
    }
    ShowWindow();
    SetExpanded(true);
}

void cVQMGraphsViewWinProc::SetExpanded(bool expanded)
{
    // The state is remembered even while the window is hidden, and ShowWindow applies it again.
    // Frame and panel alternate: expanded shows the frame that holds the graph, folded shows the
    // panel.
    mbExpanded = expanded;
    if (cIHBWin* shown = expanded ? mpFrame.operator->() : mpPanel.operator->())
        shown->ShowWindow();
    if (cIHBWin* hidden = expanded ? mpPanel.operator->() : mpFrame.operator->())
        hidden->HideWindow();
}

void cVQMGraphsViewWinProc::SetTimeScale(uint32 row)
{
    // A slider whose range reaches past the table has no row there.
    if (row >= kTimeScales.size())
        return;
    mTimeScale = row;
    cIHBWin* root = mpFrame ? mpFrame.operator->() : mpGraphsWindow.operator->();
    if (cJXAutoRefCount<cIHBWinText> caption = nVQMBudgetControls::Find<cIHBWinText>(root, kTimeCaption))
        caption->SetCaption(GraphText(kTimeScales[row].caption));
    // Without a graph only the row is stored, and the next graph built reads it from mTimeScale.
    if (mpGraph)
    {
        RefreshGraph();
        Redraw();
    }
}

void cVQMGraphsViewWinProc::SelectOption(uint32 graph)
{
    // A graph has a button at each of the two bases, so both are kept alike. The old one goes off
    // before the new one goes on; when graph equals mCurrent the button therefore ends up on.
    for (uint32 base : {0x4000u, 0x4100u})
    {
        cJXAutoRefCount<cIHBWinBtn> old =
            nVQMBudgetControls::Find<cIHBWinBtn>(mpGraphsWindow, base + mCurrent);
        if (old)
            old->SetBtnFlag(cIHBWinBtn::BtnOn, false);
        if (cJXAutoRefCount<cIHBWinBtn> chosen =
                nVQMBudgetControls::Find<cIHBWinBtn>(mpGraphsWindow, base + graph))
            chosen->SetBtnFlag(cIHBWinBtn::BtnOn, true);
    }
}

void cVQMGraphsViewWinProc::Redraw()
{
    if (mpGraph)
        mpGraph->AsIHBWin()->InvalidateSelfAndParents();
}

// Messages -------------------------------------------------------------------

bool cVQMGraphsViewWinProc::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kNewMonth)
        return false;
    // The message counts as handled even with no graph to update. A graph that exists is refreshed
    // whether or not the window is visible.
    if (mpGraph)
    {
        RefreshGraph();
        Redraw();
    }
    return true;
}

bool cVQMGraphsViewWinProc::DoWinProcMessage(cIHBWin*, cHBMessage& message)
{
    if (message.mType != cHBMessage::Command || !mbVisible)
        return false;
    // When the tutorial filter refuses a command, true is returned and nothing below runs. The
    // other paths return false, including those that acted on the command.
    if (!nsVQMTutorialSystem::FilterUICommandMessage(message))
        return true;
    const uint32 id = uint32(message.mData2);
    if (message.mData1 == kGraphSliderChanged && id == kTimeSlider)
    {
        cIHBWin* root = mpFrame ? mpFrame.operator->() : mpGraphsWindow.operator->();
        if (cJXAutoRefCount<cIHBWinSlider> slider =
                nVQMBudgetControls::Find<cIHBWinSlider>(root, kTimeSlider))
            if (uint32(slider->GetValue()) != mTimeScale)
                SetTimeScale(uint32(slider->GetValue()));
        return false;
    }
    if (message.mData1 != cHBMessage::kStandardNotification)
        return false;
    if (id == kFoldButton || id == kUnfoldButton)
        SetExpanded(id == kUnfoldButton);
    else if (id == kFoldToggle)
        SetExpanded(!mbExpanded);
    else if (id >= 0x4000 && id <= 0x4FFF)
    {
        SetExpanded(true);
        // The low byte is the graph number, so 0x4003 and 0x4103 both choose graph 3, in line with
        // the two bases in SelectOption.
        const uint32 graph = id & 0xFF;
        SelectOption(graph);
        if (graph != mCurrent)
        {
            ShowGraph(graph);
            mCurrent = graph;
        }
    }
    else if (id >= kLegendBoxes && id < kLegendBoxes + kGraphLegendBoxCount)
        RefreshGraph();
    return false;
}

// Building a graph -------------------------------------------------------------

void cVQMGraphsViewWinProc::RemoveGraph()
{
    if (!mpGraph)
        return;
    // This plain pointer is reached through mpGraph, so the window is detached and shut down
    // before mpGraph lets go of it.
    cIHBWin* window = mpGraph->AsIHBWin();
    if (cIHBWin* parent = window->GetParentWin())
        parent->ChildRemove(window);
    window->Shutdown();
    mpGraph = nullptr;
    mPlotted.clear();
}

void cVQMGraphsViewWinProc::ShowGraph(uint32 graph)
{
    if (!mpFrame)
        return;
    // The old graph goes before the new definition is loaded, so a missing exemplar or an unknown
    // kind leaves the frame without a graph.
    RemoveGraph();
    cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar(cHBPersistResourceKey{kVQMExemplarResourceType, kGraphGroup, graph});
    if (!exemplar)
        return;
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    uint32 kind = kNoGraph;
    cKZPropertyHelp::GetPropertyValue(holder, kGraphKindProperty, kind);
    cJXString title;
    // The localised title is tried first and the plain name property serves as fallback.
    if (!VQMLoadExemplarString(title, holder, kGraphTitleProperty, nullptr))
        cKZPropertyHelp::GetPropertyValue(holder, kGraphNameProperty, title);
    if (int32(kind) != mKind)
        mPlots.clear();
    // Kinds outside the range from line to pie become kNoGraph. CreateGraph relies on this check,
    // because it makes a pie for whatever is neither line nor bar.
    mKind = kind >= kLineGraph && kind <= kPieGraph ? int32(kind) : kNoGraph;
    if (mKind == kNoGraph)
        return;
    CreateGraph(mKind);
    ShowTimeControls(mKind == kLineGraph);
    cIHBWin* window = mpGraph->AsIHBWin();
    if (cIHBWin* placeholder = mpFrame->GetChildWindowFromIDRecursive(kPlaceholder))
        window->SetArea(placeholder->GetArea());
    mpFrame->ChildAdd(window);
    ApplySharedLook();
    mpGraph->SetTitle(title, false);
    if (mKind == kBarGraph)
        ReadBarPlots(holder);
    else if (mKind == kLineGraph)
        ReadLinePlots(holder);
    if (mKind != kPieGraph)
    {
        // The fixed bounds must be in place before the refresh, which uses them for the axes and
        // for compressing bars. A pie graph skips both steps and gets its title and the shared
        // look.
        ReadAxisProperties(holder);
        RefreshGraph();
    }
    window->ShowWindow();
}

void cVQMGraphsViewWinProc::CreateGraph(int32 kind)
{
    if (kind == kLineGraph)
        mpGraph = static_cast<cHBGraph*>(new cVQMLineGraph);
    else if (kind == kBarGraph)
        mpGraph = static_cast<cHBGraph*>(new cHBBarGraph);
    else
        mpGraph = static_cast<cHBGraph*>(new cHBPieGraph);
}

void cVQMGraphsViewWinProc::ShowTimeControls(bool shown)
{
    // The time controls are shown for line graphs only, since bars use a single day's values.
    // Controls absent from the frame are skipped.
    for (uint32 id : {kTimeSlider, kTimeCaption, kTimeControl})
    {
        cIHBWin* control = mpFrame->GetChildWindowFromIDRecursive(id);
        if (!control)
            continue;
        if (shown)
            control->ShowWindow();
        else
            control->HideWindow();
        control->InvalidateSelfAndParents();
    }
}

void cVQMGraphsViewWinProc::ApplySharedLook()
{
    const uint32 text = GraphNative(kGraphTextColour);
    mpGraph->SetTitleFont(GraphSystemFont(kGraphTitleFont), text);
    for (cIHBGraph::Axis axis : {cIHBGraph::kAxisX, cIHBGraph::kAxisY})
    {
        mpGraph->SetAxisLabelFont(axis, GraphSystemFont(kGraphAxisFont), text);
        mpGraph->SetAxisTickFont(axis, GraphSystemFont(kGraphAxisFont), text);
    }
    mpGraph->SetBackgroundOutline(false);
    mpGraph->SetBackgroundFill(true);
    mpGraph->SetBackgroundFillColor(GraphNative(kGraphBackgroundColour));
    mpGraph->SetGraphAreaOutlineAndFill(true, true);
    mpGraph->SetGraphAreaOutlineColor(GraphNative(kGraphAreaOutlineColour));
    mpGraph->SetGraphAreaFillColor(GraphNative(kGraphAreaFillColour));
    mpGraph->SetAxisLineColor(GraphNative(kGraphAxisColour));
    mpGraph->SetTickColor(GraphNative(kGraphAxisColour));
    mpGraph->SetAxisTickTextDrawing(cIHBGraph::kAxisX, cIHBGraph::kUsageOn);
}

void cVQMGraphsViewWinProc::ReadBarPlots(cIKZPropertyHolder* exemplar)
{
    const int32 width = mpGraph->AsIHBWin()->GetW();
    const int32 height = mpGraph->AsIHBWin()->GetH();
    mpGraph->SetGraphArea(cJXRect{45, 20, width - 2, height - 20});
    // The cast result is used without a test, so this must run only for a graph that CreateGraph
    // made for kBarGraph.
    auto* bars = dynamic_cast<cIHBBarGraph*>(mpGraph.operator->());
    const auto keys = ReadGraphArray<uint32>(exemplar, kGraphKeysProperty);
    const auto labels = ReadGraphArray<uint32>(exemplar, kGraphLabelsProperty);
    const auto scales = ReadGraphArray<float>(exemplar, kGraphScalesProperty);
    const auto series = ReadGraphArray<uint32>(exemplar, kGraphSeriesProperty);
    const auto operations = ReadGraphArray<uint32>(exemplar, kGraphOperationsProperty);
    mPlots.assign(keys.size(), {});
    // Starts at 1 so that a graph always has a series, even with no keys or no valid series
    // numbers.
    mSeriesCount = 1;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        LinePlotInfo& plot = mPlots[i];
        plot.historyKey = keys[i];
        if (const uint32 label = GraphArrayAt<uint32>(labels, i, 0))
            plot.label = GraphText(label);
        bars->InsertCategoryName(plot.label, uint32(i));
        plot.scale = GraphArrayAt<float>(scales, i, 1.0f);
        plot.seriesIndex = GraphArrayAt<uint32>(series, i, 0);
        plot.operation = GraphArrayAt<uint32>(operations, i, 0);
        // A bar with such a number does not raise mSeriesCount, so its index stays at or above the
        // count and RefreshBarGraph skips it. Its category name remains on the axis. Otherwise
        // series 0, 2 and 1 give a count of 3.
        if (plot.seriesIndex >= kMaxBarSeries)
        {
            cJXString where;
            where.Sprintf("graph %u, bar %u, series %u", mCurrent, uint32(i), plot.seriesIndex);
            VQMAppLogNote("A graph's bar names a series past the 16 a graph has; it is left out", where);
        }
        else
            mSeriesCount = std::max(mSeriesCount, plot.seriesIndex + 1);
    }
    bars->SetSeriesCount(mSeriesCount);
    const auto fills = ReadGraphArray<uint8>(exemplar, kGraphBarFillsProperty);
    const auto outlines = ReadGraphArray<uint8>(exemplar, kGraphBarOutlinesProperty);
    for (uint32 s = 0; s < mSeriesCount; ++s)
    {
        uint8 fill[3] = {kGraphBarFillDefault[0], kGraphBarFillDefault[1], kGraphBarFillDefault[2]};
        uint8 outline[3] = {kGraphBarOutlineDefault[0], kGraphBarOutlineDefault[1],
                            kGraphBarOutlineDefault[2]};
        // Series without a full colour in the property keep the defaults set just above.
        GraphColourAt(fills, s, fill);
        GraphColourAt(outlines, s, outline);
        bars->SetBarFillColor(GraphNative(fill), s);
        bars->SetBarOutlineColor(GraphNative(outline), s);
    }
}

void cVQMGraphsViewWinProc::ReadLinePlots(cIKZPropertyHolder* exemplar)
{
    const int32 width = mpGraph->AsIHBWin()->GetW();
    const int32 height = mpGraph->AsIHBWin()->GetH();
    // The right margin of 110 leaves a strip for the legend, whose entries AddLegend places from
    // width - 108 onwards.
    mpGraph->SetGraphArea(cJXRect{45, 20, width - 110, height - 20});
    mpGraph->SetMajorTickUsage(cIHBGraph::kAxisX, cIHBGraph::kUsageOn);
    mpGraph->SetMinorTickUsage(cIHBGraph::kAxisX, cIHBGraph::kUsageOff);
    const auto keys = ReadGraphArray<uint32>(exemplar, kGraphKeysProperty);
    const auto secondKeys = ReadGraphArray<uint32>(exemplar, kGraphSecondKeysProperty);
    const auto operations = ReadGraphArray<uint32>(exemplar, kGraphOperationsProperty);
    const auto labels = ReadGraphArray<uint32>(exemplar, kGraphLabelsProperty);
    const auto colours = ReadGraphArray<uint8>(exemplar, kGraphColoursProperty);
    const auto scales = ReadGraphArray<float>(exemplar, kGraphScalesProperty);
    mPlots.assign(keys.size(), {});
    for (size_t i = 0; i < keys.size(); ++i)
    {
        LinePlotInfo& plot = mPlots[i];
        plot.historyKey = keys[i];
        plot.secondKey = GraphArrayAt<uint32>(secondKeys, i, 0);
        plot.operation = GraphArrayAt<uint32>(operations, i, 0);
        if (const uint32 label = GraphArrayAt<uint32>(labels, i, 0))
            plot.label = GraphText(label);
        GraphColourAt(colours, i, plot.colour);
        plot.scale = GraphArrayAt<float>(scales, i, 1.0f);
        // Visibility is remembered by history key and not by position, so a line switched off
        // stays off when its graph is rebuilt. A key not seen before is shown.
        const auto known = mLineVisibility.find(plot.historyKey);
        plot.visible = known == mLineVisibility.end() || known->second;
    }
    // Has to follow the loop, because the check boxes take their state from plot.visible and the
    // labels and colours from the plots.
    AddLegend();
}

// One entry a line down the right edge: with three lines or more a check
// box that switches the line on and off, a swatch of its colour, its label.
void cVQMGraphsViewWinProc::AddLegend()
{
    cIHBWin* graphWindow = mpGraph->AsIHBWin();
    const int32 width = graphWindow->GetW();
    const bool boxes = mPlots.size() >= 3;
    // Without check boxes the swatches and labels move 16 pixels to the left into the space the
    // boxes would take.
    const int32 left = boxes ? width - 90 : width - 106;
    cWLBuffer boxImage(cWLBuffer::kImageResourceType, kGraphImageGroup, kGraphCheckBoxImage,
                       cHBBufferColorType::kColorTypeScreen, false);
    boxImage.Load();
    int32 y = 20;
    for (uint32 i = 0; i < mPlots.size() && i < kGraphLegendBoxCount; ++i)
    {
        const LinePlotInfo& plot = mPlots[i];
        if (boxes)
        {
            cJXAutoRefCount<cHBWinBtn> box(new cHBWinBtn);
            // The ID carries the plot's index in mPlots; RefreshLineGraph uses the same sum to
            // find the box again.
            box->SetID(kLegendBoxes + i);
            box->SetArea(width - 108, y, width - 92, y + 16);
            box->SetStyle(cIHBWinBtn::BtnStyleRadioCheck, boxImage.GetBuffer(), nullptr);
            box->SetSoundID(cIHBWinBtn::BtnSndActivate, kGraphCheckBoxSound);
            // Clicks go to the graphs window and so arrive in DoWinProcMessage.
            box->SetNotificationTarget(mpGraphsWindow);
            graphWindow->ChildAdd(box);
            box->SetBtnFlag(cIHBWinBtn::BtnOn, plot.visible);
        }
        MiscGraphRect* swatch = mpGraph->AddMiscGraphRect();
        swatch->mRect = cJXRect{left, y + 3, left + 10, y + 9};
        swatch->mbFill = true;
        swatch->mFillColor = GraphNative(plot.colour);
        swatch->mOutlineColor = GraphNative(kGraphAxisColour);
        MiscGraphTextInfo* label = mpGraph->AddMiscGraphTextInfo();
        label->mText = plot.label;
        label->SetFont(GraphSystemFont(kGraphLegendFont), GraphNative(kGraphTextColour));
        label->mRect = cJXRect{left + 14, y, width - 4, y + 10};
        if (label->mpFont && plot.label.Strlen() != 0)
            label->mpFont->CalculateTextArea(plot.label.ToChar(), plot.label.Strlen(), label->mRect, true,
                                             true);
        // The next entry starts 4 pixels under the label's rectangle as it stands after measuring,
        // so the step follows the height of the text. An empty label keeps its height of 10,
        // moving y from 20 to 34.
        y = label->mRect.bottom + 4;
    }
}

void cVQMGraphsViewWinProc::ReadAxisProperties(cIKZPropertyHolder* exemplar)
{
    // Absent bounds become the automatic markers that ComputeAxisRange and Compress test for by
    // exact comparison, so the markers must be passed on unchanged.
    mAxisMaximum = GraphFixedOr(exemplar, kGraphMaximumProperty, kAutoMaximum);
    mAxisMinimum = GraphFixedOr(exemplar, kGraphMinimumProperty, kAutoMinimum);
    mTickSpacing = GraphFixedOr(exemplar, kGraphSpacingProperty, 0.0f);
}

// Refreshing -------------------------------------------------------------------

void cVQMGraphsViewWinProc::RefreshGraph()
{
    if (!mpGraph)
        return;
    // A pie graph matches neither branch and is left as it is.
    if (mKind == kLineGraph)
        RefreshLineGraph();
    else if (mKind == kBarGraph)
        RefreshBarGraph();
}

float cVQMGraphsViewWinProc::HistoryPoint(uint32 key, int64 day) const
{
    cIVQMHistoryWarehouse* history = WL::spCity ? WL::spCity->GetHistoryWarehouse() : nullptr;
    // Days outside uint32 are refused before the cast, which would otherwise wrap a negative day
    // into a far future one. No city, no history and no recorded point also read as 0.
    if (!history || day < 0 || day > int64(std::numeric_limits<uint32>::max()))
        return 0.0f;
    cHBDate date;
    date.Set(uint32(day));
    float value = 0.0f;
    if (!history->GetPoint(key, date, value))
        return 0.0f;
    return value;
}

void cVQMGraphsViewWinProc::RefreshLineGraph()
{
    auto* lines = dynamic_cast<cIHBLineGraph*>(mpGraph.operator->());
    lines->RemoveAllSeries();
    lines->SetSeriesCount(uint32(mPlots.size()));
    cIHBWin* graphWindow = mpGraph->AsIHBWin();
    std::vector<const LinePlotInfo*> shown;
    for (uint32 i = 0; i < mPlots.size(); ++i)
    {
        LinePlotInfo& plot = mPlots[i];
        // A line without a check box is always shown, even if its key was switched off in another
        // graph, since there would be no way to bring it back here.
        plot.visible = true;
        if (cJXAutoRefCount<cIHBWinBtn> box =
                nVQMBudgetControls::FindChild<cIHBWinBtn>(graphWindow, kLegendBoxes + i))
        {
            plot.visible = box->GetBtnFlag(cIHBWinBtn::BtnOn);
            mLineVisibility[plot.historyKey] = plot.visible;
        }
        if (!plot.visible)
            continue;
        cIHBLineGraph::LineGraphSeriesInfo info;
        info.mColor = GraphNative(plot.colour);
        info.mnLineWidth = 1;
        info.mbUseLine = true;
        info.mbUseSymbol = false;
        lines->SetSeriesInfo(info, uint32(shown.size()));
        shown.push_back(&plot);
    }
    const TimeScale& scale = kTimeScales[mTimeScale];
    const int64 today = WL::spSimulator ? int64(WL::spSimulator->GetSimDateNumber()) : 0;
    // Without a simulator the start day is the lowest possible number, so the start date then
    // excludes no points.
    int64 startDay = std::numeric_limits<int64>::min();
    if (WL::spSimulator)
    {
        cHBDate start;
        WL::spSimulator->GetSimStartDate(start);
        startDay = start.DayNumber();
    }
    const std::vector<int64> ends = PointEndDays(today, mTimeScale);
    mPlotted.assign(shown.size(), {});
    float top = -std::numeric_limits<float>::max();
    float lowest = std::numeric_limits<float>::max();
    for (size_t series = 0; series < shown.size(); ++series)
    {
        const LinePlotInfo& plot = *shown[series];
        for (int64 end : ends)
        {
            float value = 0.0f;
            // A point whose interval begins on or before the starting day stays 0. With a start on
            // day 100 and 30 days a point, day 130 gives 0 and day 131 is the first to be read.
            if (end - int64(scale.daysPerPoint) > startDay)
            {
                const float first = HistoryPoint(plot.historyKey, end);
                const float second = plot.operation != 0 ? HistoryPoint(plot.secondKey, end) : 0.0f;
                value = Combine(plot.operation, first, second) * plot.scale;
            }
            // An infinite or undefined result would spoil both the drawing and the axis range, so
            // it is plotted as 0.
            if (!std::isfinite(value))
                value = 0.0f;
            mPlotted[series].push_back(value);
            top = std::max(top, value);
            lowest = std::min(lowest, value);
        }
        lines->SetData(mPlotted[series], uint32(series));
    }
    lines->RemoveCategoryNames();
    lines->InsertCategoryName(GraphText(scale.caption + 1), 0);
    // Names go to the first and last points only; PointEndDays returns points + 1 entries, so the
    // last index is scale.points.
    lines->InsertCategoryName(GraphText(kEndLabel), scale.points);
    // With every line hidden, top and lowest still hold their extreme starting values, so they are
    // reset before the axis is computed.
    if (shown.empty())
        top = lowest = 0.0f;
    // The lower bound never rises above 0, so lines with positive values are drawn against a zero
    // base.
    ApplyAxisRange(top, std::min(0.0f, lowest));
    mpGraph->SetAxisMinValue(cIHBGraph::kAxisX, 0.0f);
}

void cVQMGraphsViewWinProc::RefreshBarGraph()
{
    auto* bars = dynamic_cast<cIHBBarGraph*>(mpGraph.operator->());
    const int64 today = WL::spSimulator ? int64(WL::spSimulator->GetSimDateNumber()) : 0;
    // One row a series and one column a bar. A bar fills a single cell and the other series hold 0
    // in its column.
    mPlotted.assign(mSeriesCount, std::vector<float>(mPlots.size(), 0.0f));
    float top = 0.0f;
    bool any = false;
    for (size_t i = 0; i < mPlots.size(); ++i)
    {
        const LinePlotInfo& plot = mPlots[i];
        if (plot.seriesIndex >= mSeriesCount)
            continue;
        float value = HistoryPoint(plot.historyKey, today);
        // Compression uses the fixed axis bounds and comes before the scale. Other operation
        // numbers have no effect on bars.
        if (plot.operation == kGraphOperationCompress)
            value = Compress(value, mAxisMaximum, mAxisMinimum);
        value *= plot.scale;
        if (!std::isfinite(value))
            value = 0.0f;
        mPlotted[plot.seriesIndex][i] = value;
        // The first bar sets the top and later ones can only raise it, so the starting 0 counts
        // only when there are no bars to plot.
        top = any ? std::max(top, value) : value;
        any = true;
    }
    for (uint32 s = 0; s < mSeriesCount; ++s)
        bars->SetData(mPlotted[s], s);
    ApplyAxisRange(top, 0.0f);
}

void cVQMGraphsViewWinProc::ApplyAxisRange(float top, float bottom)
{
    // Joins the data's extremes with the fixed bounds and spacing from the exemplar; both the line
    // and the bar refresh end here, so the vertical axis follows one set of rules.
    const AxisRange range = ComputeAxisRange(top, bottom, mAxisMaximum, mAxisMinimum, mTickSpacing);
    mpGraph->SetMajorTickDecimalPlaces(cIHBGraph::kAxisY, range.decimals);
    mpGraph->SetAxisMinValue(cIHBGraph::kAxisY, range.bottom);
    mpGraph->SetAxisMaxValue(cIHBGraph::kAxisY, range.top);
    mpGraph->SetMajorTickSpacing(cIHBGraph::kAxisY, range.spacing);
}
