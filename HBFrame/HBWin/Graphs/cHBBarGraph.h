/*
 * Describes a chart window that draws series of float values as stacked or side-by-side bars,
 * upright or lying. Data calls pass straight to mSeries and name calls to mCategoryNames, so
 * inserting a name moves no values. Most inline setters only store what they are given, and the
 * change shows when the graph is next drawn. Drawing enters through the base's DrawGraphData hook,
 * which leads to DrawAllBars, while the tick and name hooks look after the category axis. The
 * orientation decides which axis carries values and which carries categories.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Graphs/cHBGraphCategories.h"
#include "HBFrame/HBWin/Graphs/cHBGraphSeries.h"
#include "HBFrame/HBWin/Graphs/cIHBBarGraph.h"

// The bar chart (see cIHBBarGraph).
class cHBBarGraph : public cHBGraph, public cIHBBarGraph
{
public:
    using BarGraphSeriesInfo = cIHBBarGraph::BarGraphSeriesInfo;
    using Axis = cIHBGraph::Axis;
    using Usage = cIHBGraph::Usage;
    using GraphOrientation = cIHBGraph::GraphOrientation;
    static constexpr uint32 kLast = cIHBBarGraph::kLast;

    // Records hold a reference on their pattern.
    struct PatternRecords
    {
        // tSeries takes this struct as its policy argument, which keeps the counting of pattern
        // references out of the container. Calls must balance: a missing Drop leaks the pattern,
        // and an extra one frees it while a record still points at it.
        static void Hold(BarGraphSeriesInfo& info);
        static void Drop(BarGraphSeriesInfo& info);
    };
    using tSeries = cHBGraphSeries<float, BarGraphSeriesInfo, PatternRecords>;

    cHBBarGraph();

    // Counts by hand: its identity and count build on its base cHBGraph.
    bool QueryInterface(uint32 iid, void** out) override;
    // References taken through either base land on the one count in cHBWin, so one taken through
    // one face may be released through the other.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool Shutdown() override;

    void CompleteRedraw(cIHBBuffer* buffer) override;
    bool DoHitTest(cJXPoint& point, uint32& code) override;
    cIHBWin* AsIHBWin() override { return cHBGraph::AsIHBWin(); }
    // Gives a holder of the cIHBBarGraph face a way to the axis, title and background settings
    // kept by cHBGraph.
    cIHBGraph* AsIHBGraph() override { return this; }
    void DrawGraphData(cIHBBuffer* buffer) override { DrawAllBars(buffer); }
    // cHBGraph keeps this pair protected; here they are public, so an owner can ask for the data
    // range directly.
    float GetHighestAxisValue(Axis axis) override;
    float GetLowestAxisValue(Axis axis) override;

    // Stored unchecked, so a value that is neither stacked nor side by side can get in;
    // IsKnownType tells them apart.
    void SetBarGraphType(BarGraphType type) override { mBarGraphType = type; }
    void SetGraphOrientation(GraphOrientation orientation) override { mOrientation = orientation; }
    void SetSeriesCount(uint32 count) override { mSeries.SetCount(count); }
    void InsertSeries(uint32 index) override { mSeries.Insert(index); }
    void RemoveSeries(uint32 index) override { mSeries.Remove(index); }
    void SetSeriesName(const cJXString& name, uint32 index) override;
    void SetSeriesInfo(BarGraphSeriesInfo& info, uint32 index) override { mSeries.SetRecord(info, index); }
    void InsertSeriesInfo(BarGraphSeriesInfo& info, uint32 index) override
    {
        mSeries.InsertRecord(info, index);
    }
    void RemoveSeriesInfo(uint32 index) override { mSeries.RemoveRecord(index); }
    void InsertCategoryName(const cJXString& name, uint32 index) override
    {
        mCategoryNames.Insert(name, index);
    }
    void RemoveCategoryName(uint32 index) override { mCategoryNames.Remove(index); }
    void SetBarColorUse(Usage outline, Usage fill, uint32 index) override;
    void SetBarFillColor(uint32 color, uint32 index) override;
    void SetBarOutlineColor(uint32 color, uint32 index) override;
    void SetBarPattern(cIHBBuffer* pattern, uint32 index) override;
    void SetBarWidthPercentage(float share) override;
    // The series comes before the index here, but after it in RemoveData and SetData. All are
    // uint32, so the compiler accepts a swap: InsertData(5, 1, 3) and SetData(5, 3, 1) both mean
    // series 1, index 3.
    void InsertData(float value, uint32 series, uint32 index) override
    {
        mSeries.InsertValue(value, series, index);
    }
    void RemoveData(uint32 index, uint32 series) override { mSeries.RemoveValue(index, series); }
    void SetData(float value, uint32 index, uint32 series) override
    {
        mSeries.SetValue(value, index, series);
    }
    void SetData(std::vector<float>& values, uint32 series) override { mSeries.SetValues(values, series); }
    void AppendData(std::vector<float>& values, uint32 series) override
    {
        mSeries.AppendValues(values, series);
    }
    int32 GetLeftOfBar(uint32 category, uint32 series) override;
    int32 GetRightOfBar(uint32 category, uint32 series) override;
    int32 GetCenterOfBar(uint32 category, uint32 series) override;
    bool GetRectOfBar(uint32 category, uint32 series, cJXRect& rect) override;
    bool GetRectOfBarsInCategory(uint32 category, cJXRect& rect) override;
    void DrawAllBars(cIHBBuffer* buffer) override;
    void DrawBar(cIHBBuffer* buffer, cJXRect& rect, uint32 series, BarDirection direction) override;
    void CalculateBarWidthAndSpacing() override;
    uint32 CalculateMaximumBarWidth() override;

    // Read-outs for owners and tests.
    float GetBarWidth() const { return mfBarWidth; }
    float GetBarSpacing() const { return mfBarSpacing; }
    float GetBarWidthPercentage() const { return mfBarWidthPercentage; }
    // Hands out the live container, not a copy: later data calls show through the reference, which
    // must not outlive the graph.
    const tSeries& Series() const { return mSeries; }

protected:
    // Protected, so outside code can neither delete a graph nor place one on the stack; it gives
    // up its reference through Release.
    ~cHBBarGraph() override;

    void CommitDefaultValues() override;
    void DrawTicks(cIHBBuffer* buffer, uint32 axes) override;
    void DrawTickText(cIHBBuffer* buffer, uint32 axes) override;
    // Without this override the category axis would get no ticks, because the base's version has
    // an empty body.
    void DrawCategoryTicks(cIHBBuffer* buffer) override;
    void DrawCategoryNames(cIHBBuffer* buffer, Axis axis) override;

private:
    // The running edges of a category's stacks along the value axis.
    struct Stacks
    {
        // Neither edge has an initial value, so both must be set before the first call to Stack.
        // They are 64 bits wide to leave room for sums beyond the int32 range.
        int64 positive;
        int64 negative;
    };

    // Any orientation other than kOrientationVertical counts as horizontal.
    bool IsVertical() const { return mOrientation == kOrientationVertical; }
    bool IsKnownType() const
    {
        return mBarGraphType == kBarGraphTypeStacked || mBarGraphType == kBarGraphTypeSideBySide;
    }
    // Upright bars measure their values along Y and leave X to the categories; lying bars do the
    // reverse.
    Axis ValueAxis() const { return IsVertical() ? kAxisY : kAxisX; }
    // A series' finite value at a category, or null.
    const float* ValueAt(uint32 series, uint32 category) const;
    // Series are filled one by one, so their lengths may differ.
    size_t LongestSeries() const;
    // Puts one more stacked value on the stacks and gives its bar's edges.
    void Stack(Stacks& stacks, float value, int64& first, int64& second);
    cJXRect BarRect(int32 along0, int32 along1, int64 first, int64 second) const;

    BarGraphType mBarGraphType = kBarGraphTypeStacked;
    GraphOrientation mOrientation = kOrientationVertical;
    tSeries mSeries;
    cHBGraphCategories mCategoryNames;
    float mfBarWidth = 1.0f;
    float mfBarSpacing = 1.0f;
    // A fraction despite the name: the default 0.75 means 75 percent.
    float mfBarWidthPercentage = 0.75f;
};
