/*
 * Declares a line graph that is both a graph window and an implementation of the line graph
 * interface. Data calls go straight to two stores, mSeries for values and settings and
 * mCategoryNames for names, and the drawing overrides read from them. The setters here only change
 * that state and ask for no redraw.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Graphs/cHBGraphCategories.h"
#include "HBFrame/HBWin/Graphs/cHBGraphSeries.h"
#include "HBFrame/HBWin/Graphs/cIHBLineGraph.h"

// The line chart (see cIHBLineGraph). Subclasses may replace the
// seven-argument DrawLine to smooth the lines.
class cHBLineGraph : public cHBGraph, public cIHBLineGraph
{
public:
    using LineGraphSeriesInfo = cIHBLineGraph::LineGraphSeriesInfo;
    using Axis = cIHBGraph::Axis;
    using Usage = cIHBGraph::Usage;
    using GraphOrientation = cIHBGraph::GraphOrientation;
    static constexpr uint32 kLast = cIHBLineGraph::kLast;

    cHBLineGraph();

    // Counts by hand: its identity and count build on its base cHBGraph.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool Shutdown() override;

    void CompleteRedraw(cIHBBuffer* buffer) override { cHBGraph::CompleteRedraw(buffer); }
    bool DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32 thickness) override;
    void DrawLine(cIHBBuffer* buffer, cJXRect& rect, uint32 series) override;
    cIHBWin* AsIHBWin() override { return cHBGraph::AsIHBWin(); }
    cIHBGraph* AsIHBGraph() override { return this; }
    bool LoadDefaultFonts() override;
    void DrawGraphData(cIHBBuffer* buffer) override;
    float GetHighestAxisValue(Axis axis) override;
    float GetLowestAxisValue(Axis axis) override;

    void SetGraphOrientation(GraphOrientation orientation) override { mOrientation = orientation; }
    void SetSymbolFont(cIHBFont* font, uint32 color) override;
    // Values of the series that remain are kept, but every record goes back to its defaults, so
    // names and colours have to be set after this call.
    void SetSeriesCount(uint32 count) override { mSeries.SetCount(count); }
    void InsertSeries(uint32 index) override { mSeries.Insert(index); }
    void RemoveSeries(uint32 index) override { mSeries.Remove(index); }
    void RemoveAllSeries() override { mSeries.RemoveAll(); }
    void SetSymbolUse(Usage symbols, Usage lines, uint32 series) override;
    void SetSymbolCharacter(char character, uint32 series) override;
    void SetSymbolSize(uint32 size, uint32 series) override;
    void SetSeriesColor(uint32 color, uint32 series) override;
    void SetSeriesName(const cJXString& name, uint32 series) override;
    void SetSeriesInfo(LineGraphSeriesInfo& info, uint32 series) override { mSeries.SetRecord(info, series); }
    // Adds a record without a list of values, so the records after it then belong to other series.
    // InsertSeries adds both together.
    void InsertSeriesInfo(LineGraphSeriesInfo& info, uint32 series) override
    {
        mSeries.InsertRecord(info, series);
    }
    void RemoveSeriesInfo(uint32 series) override { mSeries.RemoveRecord(series); }
    void InsertCategoryName(const cJXString& name, uint32 index) override
    {
        mCategoryNames.Insert(name, index);
    }
    void RemoveCategoryName(uint32 index) override { mCategoryNames.Remove(index); }
    void RemoveCategoryNames() override { mCategoryNames.Clear(); }
    // kLast as position appends; as series it works only when there is exactly one. A position
    // past the end does nothing.
    void InsertData(float value, uint32 series, uint32 position) override
    {
        mSeries.InsertValue(value, series, position);
    }
    void RemoveData(uint32 position, uint32 series) override { mSeries.RemoveValue(position, series); }
    // Takes the position before the series, the reverse of InsertData. Both are uint32, so swapped
    // arguments still compile. kLast as position appends the value.
    void SetData(float value, uint32 position, uint32 series) override
    {
        mSeries.SetValue(value, position, series);
    }
    void SetData(std::vector<float>& values, uint32 series) override { mSeries.SetValues(values, series); }
    void AppendData(std::vector<float>& values, uint32 series) override
    {
        mSeries.AppendValues(values, series);
    }
    int GetCenterOfDataPoint(uint32 category) override;
    void DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series) override;

    // Read-outs for owners and tests.
    const cHBGraphSeries<float, LineGraphSeriesInfo>& Series() const { return mSeries; }
    const std::vector<cJXString>& CategoryNames() const { return mCategoryNames.Names(); }

protected:
    // Protected, so owners let go through Release and can't delete the graph directly.
    ~cHBLineGraph() override;

    void DrawTicks(cIHBBuffer* buffer, uint32 axes) override;
    void DrawTickText(cIHBBuffer* buffer, uint32 axes) override;
    void DrawCategoryTicks(cIHBBuffer* buffer) override;
    void DrawCategoryNames(cIHBBuffer* buffer, Axis axis) override;

private:
    // Values run along y in a vertical graph and along x otherwise; the categories take the other
    // axis.
    Axis ValueAxis() const { return mOrientation == kOrientationVertical ? kAxisY : kAxisX; }
    void DrawSeriesLines(cIHBBuffer* buffer);
    void DrawSeriesSymbols(cIHBBuffer* buffer);

    GraphOrientation mOrientation = kOrientationVertical;
    // Values and records are separate lists matched by index. Their lengths can differ, and a
    // series without a record isn't drawn.
    cHBGraphSeries<float, LineGraphSeriesInfo> mSeries;
    // Independent of the series: adding or removing data leaves the names as they are.
    cHBGraphCategories mCategoryNames;
    // Null until a font is set or the default is loaded; symbols are drawn only with a font.
    cIHBFont* mpSymbolFont = nullptr;
    uint32 mSymbolColor = kGraphNoColor;
};
