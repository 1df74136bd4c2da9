/*
 * Edits a response curve, held in mValue as a flat run of floats that alternate between input and
 * output. BuildControls unpacks it into mPoints, the working list that the buttons change, and
 * UpdateCurveDisplay packs that list back into mValue and redraws the text and the graph. No
 * current index is kept: Delete, Previous and Next find their point by the number in the Input
 * field. GetValue hands out the packed points.
 */
#include "VQMRes/Editors/cKZGeneralResponseCurveEntryView.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Graphs/cHBScatterGraph.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cKZPropertyView.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint16 kCurveValueType = 0x8000 | 10;
constexpr int32 kCurveGap = 5;
constexpr uint32 kEverySeries = 0xFFFFFFFF;
// The tick spacing is the data's span divided by this number.
constexpr float kTicksPerAxis = 5.0f;

// A range that would be empty grows by one.
void Widen(float& from, float& to)
{
    // A curve with one point, or with equal outputs, has no span, and its tick spacing would be
    // zero. A range of 3 to 3 becomes 3 to 4.
    if (to == from)
        to += 1.0f;
}
} // namespace

cKZGeneralResponseCurveEntryView::tPoints cKZGeneralResponseCurveEntryView::PointsOf(const cIHBVariant& value)
{
    tPoints points;
    // A value of any other type gives a null pointer here, which ends the loop before it starts
    // and yields an empty list.
    const float* elements = value.GetType() == kCurveValueType ? value.RefFloat32() : nullptr;
    // Testing index + 1 drops an unpaired last float: five elements give two points. It also
    // avoids subtracting from an unsigned count, which would wrap around at zero.
    for (uint32 index = 0; elements && index + 1 < value.GetCount(); index += 2)
        points.push_back({elements[index], elements[index + 1]});
    return points;
}

int32 cKZGeneralResponseCurveEntryView::FindInput(const tPoints& points, float input)
{
    // Inputs are compared within kSameInput, not exactly, because the number often comes from
    // field text that was rounded when printed. The first match wins, and -1 means none.
    for (size_t index = 0; index < points.size(); ++index)
        if (std::fabs(points[index].input - input) < kSameInput)
            return int32(index);
    return -1;
}

// Keeps one point per input: an input already present only gets a new output. A new one goes in
// before the first greater input, which keeps a sorted list sorted. With inputs 0 and 10, adding 5
// puts it between them, and adding 20 puts it at the end.
void cKZGeneralResponseCurveEntryView::AddOrUpdate(tPoints& points, const ResponseCurveData& point)
{
    if (const int32 same = FindInput(points, point.input); same >= 0)
    {
        points[size_t(same)].output = point.output;
        return;
    }
    const auto after = std::find_if(points.begin(), points.end(),
                                    [&](const ResponseCurveData& at) { return at.input > point.input; });
    points.insert(after, point);
}

cKZGeneralResponseCurveEntryView::sRanges cKZGeneralResponseCurveEntryView::RangesOf(const tPoints& points)
{
    sRanges ranges;
    float inputMin = 0.0f, inputMax = 1.0f, outputMin = 0.0f, outputMax = 1.0f;
    // An empty list has no smallest or largest element to read, so it keeps the default range of 0
    // to 1 on both axes.
    if (!points.empty())
    {
        const auto [lowIn, highIn] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.input < b.input; });
        const auto [lowOut, highOut] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.output < b.output; });
        inputMin = lowIn->input;
        inputMax = highIn->input;
        outputMin = lowOut->output;
        outputMax = highOut->output;
    }
    Widen(outputMin, outputMax);
    Widen(inputMin, inputMax);
    ranges.inputFrom = inputMin;
    ranges.inputTo = inputMax;
    // Ticks are taken from the data's span, before the output axis gets its margin. Inputs from 0
    // to 10 give a tick of 2, and outputs from 2 to 8 give 6 / 5 = 1.2.
    ranges.inputTick = (inputMax - inputMin) / kTicksPerAxis;
    ranges.outputTick = (outputMax - outputMin) / kTicksPerAxis;
    // The output axis reaches down to zero for positive data and gets a tenth of margin below
    // negative data. Outputs from 2 to 8 give an axis from 0 to 8.8. Outputs from -4 to -2 give
    // -4.4 to -1.8, where the factor 0.9 moves the upper end towards zero and so above the data.
    ranges.outputFrom = outputMin > 0.0f ? 0.0f : outputMin * 1.1f;
    ranges.outputTo = outputMax > 0.0f ? outputMax * 1.1f : outputMax * 0.9f;
    return ranges;
}

void cKZGeneralResponseCurveEntryView::BuildControls()
{
    // The points must be loaded before UpdateCurveDisplay runs below, as that writes mPoints back
    // into mValue and would otherwise replace the curve with an empty one.
    mPoints = PointsOf(mValue);
    const struct
    {
        uint32 id;
        const char* caption;
    } buttons[] = {
        {kAddUpdateID, "Add/Update"}, {kDeleteID, "Delete"}, {kPreviousID, "Previous"}, {kNextID, "Next"}};
    int32 left = kCurveGap, buttonsBottom = kCurveGap;
    for (const auto& button : buttons)
        if (cIHBWin* window = KZResViewControls::AddCaptionButton(*this, left, kCurveGap, button.id,
                                                                  cJXString(button.caption)))
        {
            left = window->GetR();
            buttonsBottom = window->GetB();
        }
    int32 line = buttonsBottom + kCurveGap;
    for (const auto& [caption, id] :
         {std::pair{"Input:", kInputFieldID}, std::pair{"Output:", kOutputFieldID}})
    {
        cIHBWin* label =
            KZResViewControls::AddColouredLabel(*this, kCurveGap, line, cJXString(caption), mWhite);
        cKZPropertyView::createLineInput((label ? label->GetR() : 0) + kCurveGap, line, this, id, cJXString(),
                                         mTextColor);
        // A row is at least 18 high, even if the label is lower or missing. A label 14 high moves
        // the next row down by 18 + 5 = 23.
        line += std::max(label ? label->GetH() : 0, 18) + kCurveGap;
    }
    if (cIHBWin* valueText =
            KZResViewControls::AddColouredLabel(*this, kCurveGap, line, cJXString(), mTextColor))
    {
        valueText->SetID(kValueTextID);
        valueText->SetW(GetW() - 10);
        line = valueText->GetB() + kCurveGap;
    }
    // The graph takes all the height left below the value text. It has to exist before the first
    // display update, which looks it up by its ID.
    AddGraph(line);
    UpdateCurveDisplay();
}

void cKZGeneralResponseCurveEntryView::AddGraph(int32 top)
{
    // This reference ends with the method. Later calls reach the graph as a child window through
    // kGraphID, so the ID must be set.
    cJXAutoRefCount<cHBScatterGraph> graph(new cHBScatterGraph);
    cIHBWin* window = graph->AsIHBWin();
    window->SetArea(kCurveGap, top, GetW() - kCurveGap, GetH() - kCurveGap);
    window->SetID(kGraphID);
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* axisFont = controls ? controls->SystemFont(int(KZResViewControls::kHeadingFont)) : nullptr;
    const uint32 black = MakeFillColor(0, 0, 0);
    graph->SetAxisLabel(cIHBGraph::kAxisX, cJXString("Input"), true);
    graph->SetAxisLabel(cIHBGraph::kAxisY, cJXString("Output"), true);
    graph->SetAxisLabelRotation(cIHBGraph::kAxisY, cIHBGraph::kRotation90);
    graph->SetMajorTickUsage(cIHBGraph::kAxisX, cIHBGraph::kUsageOn);
    graph->SetAxisTickTextDrawing(cIHBGraph::kAxisX, cIHBGraph::kUsageOn);
    for (cIHBGraph::Axis axis : {cIHBGraph::kAxisX, cIHBGraph::kAxisY})
    {
        graph->SetAxisLabelFont(axis, axisFont, black);
        graph->SetAxisTickFont(axis, axisFont, black);
        graph->SetMajorTickGridUsage(axis, cIHBGraph::kUsageOff);
    }
    graph->SetAxisLineColor(black);
    graph->SetGraphAreaOutlineColor(black);
    graph->SetTickColor(black);
    graph->SetSymbolFont(axisFont, cIHBGraph::kGraphNoColor);
    if (controls)
        graph->SetTitleFont(controls->SystemFont(int(KZResViewControls::kSystemFont)),
                            cIHBGraph::kGraphNoColor);
    graph->InsertSeries(kEverySeries);
    ChildAdd(window);
}

// The reverse of PointsOf: the points (1, 2) and (3, 4) become the four floats 1, 2, 3, 4.
void cKZGeneralResponseCurveEntryView::StorePoints()
{
    std::vector<float> elements;
    for (const ResponseCurveData& point : mPoints)
    {
        elements.push_back(point.input);
        elements.push_back(point.output);
    }
    mValue.RefFloat32(elements.data(), uint32(elements.size()));
}

// Has to be called after each change to mPoints, since it brings mValue, the value text and the
// graph into line with the list. The text is set first, so it is updated even if the graph can't
// be found.
void cKZGeneralResponseCurveEntryView::UpdateCurveDisplay()
{
    StorePoints();
    cJXString text;
    cKZPropertyView::GetPropertyValueStr(mPropertyID, mValue, text);
    if (cIHBWin* valueText = GetChildWindowFromID(kValueTextID))
        valueText->SetCaption(text);
    cJXAutoRefCount<cIHBScatterGraph> graph;
    if (!GetChildAs(kGraphID, cIHBScatterGraph::kIID, graph.AsPPVoidParam()))
        return;
    // Removing the series drops the points drawn before, which would otherwise stay beside the new
    // ones. The line, symbol and colour settings are then applied again to the new series.
    graph->RemoveSeries(kEverySeries);
    graph->InsertSeries(kEverySeries);
    graph->SetSeriesLineDrawing(true, kEverySeries);
    graph->SetSymbolCharacter('+', kEverySeries);
    graph->SetSeriesColor(MakeFillColor(0, 0, 0), kEverySeries);
    const sRanges ranges = RangesOf(mPoints);
    cIHBGraph* plain = graph->AsIHBGraph();
    plain->SetMajorTickSpacing(cIHBGraph::kAxisY, ranges.outputTick);
    plain->SetMajorTickSpacing(cIHBGraph::kAxisX, ranges.inputTick);
    plain->SetAxisMinValue(cIHBGraph::kAxisX, ranges.inputFrom);
    plain->SetAxisMaxValue(cIHBGraph::kAxisX, ranges.inputTo);
    plain->SetAxisMinValue(cIHBGraph::kAxisY, ranges.outputFrom);
    plain->SetAxisMaxValue(cIHBGraph::kAxisY, ranges.outputTo);
    for (const ResponseCurveData& point : mPoints)
        graph->InsertData(point.input, point.output, kEverySeries, kEverySeries);
    graph->CompleteRedraw(nullptr);
}

void cKZGeneralResponseCurveEntryView::GetValue(cIHBVariant& value)
{
    // Packs the points first, so the caller gets the list as it now stands. Numbers typed into the
    // fields but not yet entered with Add/Update are not part of it.
    StorePoints();
    value.CopyFrom(mValue);
}

// Formats the value passed in, not the one being edited. The floats 1, 2.5, 3, 4 read "(1.00,2.50)
// (3.00,4.00) ", with a space after each pair. A value that is no curve gives an empty text and
// still returns true.
bool cKZGeneralResponseCurveEntryView::GetPropertyValueString(uint32, const cIHBVariant& value,
                                                              cIHBString& text)
{
    cJXString joined, pair;
    const float* elements = value.GetType() == kCurveValueType ? value.RefFloat32() : nullptr;
    for (uint32 index = 0; elements && value.GetCount() >= 2 && index + 1 < value.GetCount(); index += 2)
    {
        pair.Sprintf("(%.2f,%.2f) ", double(elements[index]), double(elements[index + 1]));
        joined.Append(pair);
    }
    text = joined;
    return true;
}

float cKZGeneralResponseCurveEntryView::FieldNumber(uint32 id)
{
    return float(JXAtofA(KZResViewControls::TextOfChild(*this, id).ToChar()));
}

void cKZGeneralResponseCurveEntryView::SetCurrentPoint(float input, float output)
{
    cJXString text;
    // Six decimals are printed, so 0.1234567 shows as 0.123457. When the field is read back,
    // FindInput has to allow for that difference.
    text.Sprintf("%f", double(input));
    KZResViewControls::SetTextOfChild(*this, kInputFieldID, text);
    text.Sprintf("%f", double(output));
    KZResViewControls::SetTextOfChild(*this, kOutputFieldID, text);
}

void cKZGeneralResponseCurveEntryView::DeletePoint()
{
    const int32 found = FindInput(mPoints, FieldNumber(kInputFieldID));
    if (found < 0)
        return;
    mPoints.erase(mPoints.begin() + found);
    UpdateCurveDisplay();
    if (mPoints.empty())
        return;
    // The point after the deleted one has moved into its index and becomes the current one. If the
    // last of three was deleted, min(2, 1) picks index 1, the new last point. After the only point
    // is deleted, the fields keep their text.
    const ResponseCurveData& now = mPoints[std::min(size_t(found), mPoints.size() - 1)];
    SetCurrentPoint(now.input, now.output);
}

void cKZGeneralResponseCurveEntryView::Step(int32 direction)
{
    const int32 found = FindInput(mPoints, FieldNumber(kInputFieldID));
    if (found < 0)
        return;
    const int32 count = int32(mPoints.size());
    // Steps wrap around at both ends. Adding count keeps the left side from going negative, where
    // % would give a negative index: with three points, going back from index 0 gives (0 - 1 + 3)
    // % 3 = 2, and going on from index 2 gives 0.
    const ResponseCurveData& next = mPoints[size_t((found + direction + count) % count)];
    SetCurrentPoint(next.input, next.output);
}

bool cKZGeneralResponseCurveEntryView::DoButtonPress(uint32 id)
{
    switch (id)
    {
    case kAddUpdateID:
        // Both fields are read at the moment of the press, so the point entered is whatever they
        // then show.
        AddOrUpdate(mPoints, {FieldNumber(kInputFieldID), FieldNumber(kOutputFieldID)});
        UpdateCurveDisplay();
        return true;
    case kDeleteID:
        DeletePoint();
        return true;
    case kPreviousID:
        Step(-1);
        return true;
    case kNextID:
        Step(1);
        return true;
    default:
        return false;
    }
}

bool cKZGeneralResponseCurveEntryView::HBOnCommand(uint32 command, uint64 parameter)
{
    return command == cHBMessage::kStandardNotification && DoButtonPress(uint32(parameter));
}

bool cKZGeneralResponseCurveEntryView::HBPaint()
{
    // Unlike its siblings, this editor shows its own fill under its children.
    constexpr auto lock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
    cIHBBuffer* buffer = GetPrivateBuffer();
    // The fill needs a locked buffer, and the unlock must pass the same flags. Without a buffer or
    // a lock only the fill is skipped, and the base class still paints.
    if (buffer && buffer->Lock(lock))
    {
        buffer->Fill(GetFillColor(), 0, 0, GetW(), GetH(), nullptr);
        buffer->Unlock(lock);
    }
    return cHBWin::HBPaint();
}
