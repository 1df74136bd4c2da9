/*
 * Declares the scatter plot window, which joins the frame, axes and painting of cHBGraph to the
 * data operations of cIHBScatterGraph. Series data and records sit in one cHBGraphSeries member;
 * most data methods are thin forwarders to it, so index rules are decided there. The range and
 * plot rectangle overrides supply the automatic layout, and DrawGraphData supplies the lines and
 * symbols.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Graphs/cHBGraphSeries.h"
#include "HBFrame/HBWin/Graphs/cIHBScatterGraph.h"

// The x-y plot (see cIHBScatterGraph).
class cHBScatterGraph : public cHBGraph, public cIHBScatterGraph
{
public:
    using ScatterGraphSeriesInfo = cIHBScatterGraph::ScatterGraphSeriesInfo;
    using Axis = cIHBGraph::Axis;
    using tSeries = cHBGraphSeries<cJX2DPointFloat32, ScatterGraphSeriesInfo>;

    cHBScatterGraph();

    // Counts by hand: its identity and count build on its base cHBGraph.
    bool QueryInterface(uint32 iid, void** out) override;
    // Sends the calls from both base interfaces to the one count in cHBWin, so it doesn't matter
    // through which of them a reference was taken or released.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool Shutdown() override;

    void CompleteRedraw(cIHBBuffer* buffer) override { cHBGraph::CompleteRedraw(buffer); }
    cIHBWin* AsIHBWin() override { return cHBGraph::AsIHBWin(); }
    // Adds no reference; the pointer is good only while the caller holds the graph by other means.
    cIHBGraph* AsIHBGraph() override { return this; }
    bool LoadDefaultFonts() override;
    void DrawGraphData(cIHBBuffer* buffer) override;
    float GetHighestAxisValue(Axis axis) override;
    float GetLowestAxisValue(Axis axis) override;
    void GetAutomaticGraphAreaRect(cJXRect& rect) override;
    void GetAutomaticAxisMinValue(Axis axis, float& value) override;
    void GetAutomaticAxisMaxValue(Axis axis, float& value) override;

    void SetSymbolFont(cIHBFont* font, uint32 color) override;
    void SetSeriesCount(uint32 count) override { mSeries.SetCount(count); }
    void InsertSeries(uint32 index) override { mSeries.Insert(index); }
    void RemoveSeries(uint32 index) override { mSeries.Remove(index); }
    void SetSymbolCharacter(char character, uint32 index) override;
    void SetSymbolSize(uint32 size, uint32 index) override;
    void SetSeriesColor(uint32 color, uint32 index) override;
    void SetSeriesName(const cJXString& name, uint32 index) override;
    void SetSeriesLineDrawing(bool lines, uint32 index) override;
    void SetSeriesInfo(ScatterGraphSeriesInfo& info, uint32 index) override
    {
        mSeries.SetRecord(info, index);
    }
    void InsertSeriesInfo(ScatterGraphSeriesInfo& info, uint32 index) override
    {
        mSeries.InsertRecord(info, index);
    }
    void RemoveSeriesInfo(uint32 index) override { mSeries.RemoveRecord(index); }
    // Mind the order: inserting takes the series first, while SetData and RemoveData take the
    // position first. Both are uint32, so the compiler won't notice a swap. InsertData(p, 2, 0)
    // puts p at the front of series 2, and SetData(p, 0, 2) then overwrites that same point.
    void InsertData(const cJX2DPointFloat32& point, uint32 series, uint32 index) override
    {
        mSeries.InsertValue(point, series, index);
    }
    void InsertData(float x, float y, uint32 series, uint32 index) override
    {
        mSeries.InsertValue({x, y}, series, index);
    }
    void RemoveData(uint32 index, uint32 series) override { mSeries.RemoveValue(index, series); }
    void SetData(const cJX2DPointFloat32& point, uint32 index, uint32 series) override
    {
        mSeries.SetValue(point, index, series);
    }
    void SetData(float x, float y, uint32 index, uint32 series) override
    {
        mSeries.SetValue({x, y}, index, series);
    }
    // The vector is a non-const reference, so a temporary can't be passed.
    void SetData(std::vector<cJX2DPointFloat32>& points, uint32 series) override
    {
        mSeries.SetValues(points, series);
    }
    void AppendData(std::vector<cJX2DPointFloat32>& points, uint32 series) override
    {
        mSeries.AppendValues(points, series);
    }
    // Takes no font lock of its own; DrawGraphData calls it, through DrawSeries, with the surface
    // already locked.
    void DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series) override;

    // Read-outs for owners and tests.
    const tSeries& Series() const { return mSeries; }

protected:
    ~cHBScatterGraph() override;

private:
    // Expects the symbol font to be locked on the buffer; DrawGraphData does that once around all
    // series.
    void DrawSeries(cIHBBuffer* buffer, uint32 series);

    tSeries mSeries;
    // Given up in both Shutdown and the destructor. While it is null, DrawGraphData draws nothing,
    // not even the lines.
    cIHBFont* mpSymbolFont = nullptr;
    uint32 mSymbolColor = kGraphNoColor;
};
