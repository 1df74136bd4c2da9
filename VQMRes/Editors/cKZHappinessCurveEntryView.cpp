/*
 * Keeps the curve as a sorted map of points, mPoints, and treats the packed variant mValue as its
 * stored form. BuildControls fills the map from the value, lays out the controls and draws the
 * first curve. A button press enters through HBOnCommand, reaches doButtonPress, changes the map
 * through addPoint or deletePoint and, if that succeeded, runs updateCurveDisplay. That method
 * packs the map back into mValue before refreshing the text and the graph, so mPoints has to be
 * loaded before its first call.
 */
#include "VQMRes/Editors/cKZHappinessCurveEntryView.h"

#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZResViewControls.h"
#include "VQMRes/Editors/cKZPropertyView.h"

#include <cmath>
#include <cstdlib>

namespace
{
// A value of another type counts as holding no points in PointsOf and gives an empty text in
// GetPropertyValueString.
constexpr uint16 kHappinessValueType = 0x8006;
constexpr int32 kHappinessGap = 5;
constexpr float kWeightScale = 100.0f;
// The Delete button needs at least three points, so two are left after it has removed one.
constexpr int kMinPointsToDelete = 3;
constexpr float kWeightTick = 5.0f;
} // namespace

cKZHappinessCurveEntryView::tPoints cKZHappinessCurveEntryView::PointsOf(const cIHBVariant& value)
{
    tPoints points;
    // A null element pointer ends the loop before its first pass. Element 0x000A04E2 gives bar
    // value 10 and weight 1250 / 100 = 12.5.
    const uint32* elements = value.GetType() == kHappinessValueType ? value.RefUint32() : nullptr;
    for (uint32 index = 0; elements && index < value.GetCount(); ++index)
        points[int16(elements[index] >> 16)] = float(int16(elements[index] & 0xFFFF)) / kWeightScale;
    return points;
}

std::vector<uint32> cKZHappinessCurveEntryView::ElementsOf(const tPoints& points)
{
    std::vector<uint32> elements;
    for (const auto& [barValue, weight] : points)
    {
        // The default rounding mode rounds ties to even.
        const uint32 hundredths = uint32(int32(std::nearbyint(weight * kWeightScale))) & 0xFFFF;
        // The uint16 cast keeps a negative bar value from spreading its sign before the shift. Bar
        // value 10 with weight 12.5 packs as 0x000A0000 | 0x04E2 = 0x000A04E2.
        elements.push_back(uint32(uint16(barValue)) << 16 | hundredths);
    }
    return elements;
}

float cKZHappinessCurveEntryView::CurveAt(const tPoints& points, int32 barValue)
{
    if (points.empty())
        return 0.0f;
    // Finds the first point at or after the bar value. With points (10, 4) and (20, 8), bar value
    // 15 finds 20, steps back to 10 and gets share 0.5, so weight 6; bar value 5 gives 4 and 30
    // gives 8.
    const auto after = points.lower_bound(int16(barValue));
    if (after == points.end())
        return points.rbegin()->second;
    // Returning for the first point also ensures that std::prev has a point to step back to.
    if (after->first == barValue || after == points.begin())
        return after->second;
    const auto before = std::prev(after);
    const float share = float(barValue - before->first) / float(after->first - before->first);
    return before->second + (after->second - before->second) * share;
}

void cKZHappinessCurveEntryView::BuildControls()
{
    mPoints = PointsOf(mValue);
    cIHBWin* add =
        KZResViewControls::AddCaptionButton(*this, kHappinessGap, kHappinessGap, kAddID, cJXString("Add"));
    const int32 deleteLeft = (add ? add->GetW() : 0) + 10;
    cIHBWin* remove =
        KZResViewControls::AddCaptionButton(*this, deleteLeft, kHappinessGap, kDeleteID, cJXString("Delete"));
    // Rows are placed by the measured heights of the controls above, with a fixed height where a
    // control was not made. Heights 20 and 16 put the two fields at 30 and 51 and the value text
    // at 72.
    const int32 buttonHeight = remove ? remove->GetH() : 20;
    cIHBWin* barLabel = KZResViewControls::AddColouredLabel(*this, kHappinessGap, buttonHeight + 10,
                                                            cJXString("Bar Value:"), mTextColor);
    const int32 labelHeight = barLabel ? barLabel->GetH() : 16;
    cKZPropertyView::createLineInput((barLabel ? barLabel->GetW() : 0) + 10, buttonHeight + 10, this,
                                     kBarValueFieldID, cJXString(), mTextColor);
    cIHBWin* weightLabel = KZResViewControls::AddColouredLabel(
        *this, kHappinessGap, buttonHeight + labelHeight + 15, cJXString("Weight:"), mTextColor);
    cKZPropertyView::createLineInput((weightLabel ? weightLabel->GetW() : 0) + 10,
                                     buttonHeight + labelHeight + 15, this, kWeightFieldID, cJXString(),
                                     mTextColor);
    cIHBWin* valueText = KZResViewControls::AddColouredLabel(
        *this, kHappinessGap, buttonHeight + 2 * labelHeight + 20, cJXString(), mTextColor);
    int32 valueHeight = 0;
    if (valueText)
    {
        // updateCurveDisplay finds the label again by this ID.
        valueText->SetID(kValueTextID);
        valueText->SetW(GetW() - 10);
        valueHeight = valueText->GetH();
    }
    AddGraph(buttonHeight + 2 * labelHeight + valueHeight + 25);
    updateCurveDisplay();
}

void cKZHappinessCurveEntryView::AddGraph(int32 top)
{
    // The local reference lasts until the graph's window has been added as a child at the end.
    cJXAutoRefCount<cHBLineGraph> graph(new cHBLineGraph);
    cIHBWin* window = graph->AsIHBWin();
    window->SetArea(kHappinessGap, top, GetW() - kHappinessGap, GetH() - kHappinessGap);
    window->SetID(kGraphID);
    graph->SetAxisLabel(cIHBGraph::kAxisX, cJXString("Bar Value"), true);
    graph->SetAxisMinValue(cIHBGraph::kAxisX, 0.0f);
    graph->SetAxisMaxValue(cIHBGraph::kAxisX, float(kMaxBarValue));
    graph->SetAxisLabel(cIHBGraph::kAxisY, cJXString("Weight"), true);
    graph->SetAxisLabelRotation(cIHBGraph::kAxisY, cIHBGraph::kRotation90);
    graph->SetAxisMinValue(cIHBGraph::kAxisY, 0.0f);
    graph->SetAxisMaxValue(cIHBGraph::kAxisY, kMaxWeight);
    graph->SetMajorTickSpacing(cIHBGraph::kAxisY, kWeightTick);
    if (cIHBWinCtrlMgr* controls = JX::WCM())
    {
        graph->SetSymbolFont(controls->SystemFont(int(KZResViewControls::kHeadingFont)),
                             cIHBGraph::kGraphNoColor);
        graph->SetTitleFont(controls->SystemFont(int(KZResViewControls::kSystemFont)),
                            cIHBGraph::kGraphNoColor);
    }
    ChildAdd(window);
}

void cKZHappinessCurveEntryView::updateCurveDisplay()
{
    // The text is formatted from mValue, so the points must be packed first; the weights shown are
    // therefore the rounded hundredths.
    StoreElements();
    cJXString text;
    cKZPropertyView::GetPropertyValueStr(mPropertyID, mValue, text);
    if (cIHBWin* valueText = GetChildWindowFromID(kValueTextID))
        valueText->SetCaption(text);
    cJXAutoRefCount<cIHBLineGraph> graph;
    if (!GetChildAs(kGraphID, cIHBLineGraph::kIID, graph.AsPPVoidParam()))
        return;
    // The series is rebuilt from nothing on each call. It gets 256 samples, one for each bar value
    // from 0, so a sample's position stands for its bar value.
    graph->RemoveAllSeries();
    graph->SetSeriesCount(1);
    graph->InsertSeries(0);
    for (int32 barValue = 0; barValue <= kMaxBarValue; ++barValue)
        graph->InsertData(CurveAt(mPoints, barValue), 0, 0xFFFFFFFF);
    graph->AsIHBGraph()->CompleteRedraw(nullptr);
}

void cKZHappinessCurveEntryView::StoreElements()
{
    const std::vector<uint32> elements = ElementsOf(mPoints);
    mValue.RefUint32(elements.data(), uint32(elements.size()));
}

void cKZHappinessCurveEntryView::GetValue(cIHBVariant& value)
{
    // addPoint and deletePoint change mPoints alone, so packing here gives the caller current
    // points even if updateCurveDisplay has not run since.
    StoreElements();
    value.CopyFrom(mValue);
}

bool cKZHappinessCurveEntryView::GetPropertyValueString(uint32, const cIHBVariant& value, cIHBString& text)
{
    cJXString joined, point;
    const uint32* elements = value.GetType() == kHappinessValueType ? value.RefUint32() : nullptr;
    for (uint32 index = 0; elements && index < value.GetCount(); ++index)
    {
        // Reads the value passed in, not mPoints. Element 0x000A04E2 becomes (10,12.50) with a
        // blank after it.
        point.Sprintf("(%d,%.2f) ", int32(elements[index]) >> 16,
                      double(elements[index] & 0xFFFF) / kWeightScale);
        joined.Append(point);
    }
    text = joined;
    return true;
}

bool cKZHappinessCurveEntryView::addPoint(int16 barValue, float weight)
{
    // The uint16 cast lets one comparison refuse negative bar values too: -1 becomes 65535.
    // Weights of exactly 0 and 30 are accepted.
    if (uint16(barValue) > kMaxBarValue || weight > kMaxWeight || weight < 0.0f)
        return false;
    mPoints[barValue] = weight;
    return true;
}

bool cKZHappinessCurveEntryView::deletePoint(int16 barValue)
{
    // Also false when no point has exactly this bar value, which spares doButtonPress a redraw.
    return uint16(barValue) <= kMaxBarValue && mPoints.erase(barValue) > 0;
}

int16 cKZHappinessCurveEntryView::FieldBarValue()
{
    // atoi gives 0 for text without a leading number, so an empty field means bar value 0.
    return int16(std::atoi(KZResViewControls::TextOfChild(*this, kBarValueFieldID).ToChar()));
}

bool cKZHappinessCurveEntryView::doButtonPress(uint32 id)
{
    if (id == kAddID)
    {
        const float weight =
            float(JXAtofEnglishA(KZResViewControls::TextOfChild(*this, kWeightFieldID).ToChar()));
        if (addPoint(FieldBarValue(), weight))
            updateCurveDisplay();
        // True means that the button was recognised, even if the input was refused and nothing
        // changed.
        return true;
    }
    if (id == kDeleteID)
    {
        if (mPoints.size() >= size_t(kMinPointsToDelete) && deletePoint(FieldBarValue()))
            updateCurveDisplay();
        return true;
    }
    return false;
}

bool cKZHappinessCurveEntryView::HBOnCommand(uint32 command, uint64 parameter)
{
    return command == cHBMessage::kStandardNotification && doButtonPress(uint32(parameter));
}

bool cKZHappinessCurveEntryView::HBPaint()
{
    // Clearing has to come before the base class paints, or it would wipe out what was drawn.
    KZEditorPanel::ClearPrivateBuffer(*this);
    return cHBWin::HBPaint();
}
