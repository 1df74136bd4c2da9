/*
 * Defines the abstract interface of a bar chart, with its series record and enums but no state or
 * code of its own. A caller sets up series, categories and values, may query bar geometry or hit
 * tests, and has the chart painted through CompleteRedraw. It doesn't derive from cIHBGraph, so
 * axes, title and background are reached through AsIHBGraph.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// A bar chart: series of values as bars over categories, stacked in one bar
// per category or side by side. Hit tests answer code 1001 with the series
// in word 1 and the category in word 2 of the result block.
class cIHBBarGraph : public cIHBUnknown
{
public:
    // QueryInterface selects an interface by this number, so it must differ from the kIID of each
    // other interface.
    static constexpr uint32 kIID = 0x22CF2351;
    static constexpr uint32 kLast = 0xFFFFFFFFu;
    static constexpr uint32 kHitBar = 1001;

    using Axis = cIHBGraph::Axis;
    using Usage = cIHBGraph::Usage;
    using GraphOrientation = cIHBGraph::GraphOrientation;

    enum BarGraphType : int32
    {
        kBarGraphTypeStacked = 0,
        kBarGraphTypeSideBySide = 1,
    };
    enum BarDirection : int32
    {
        kBarDirectionPositive = 0,
        kBarDirectionNegative = 1,
    };

    // Copying a record copies the pattern pointer only and takes no reference, so a caller's own
    // copy doesn't keep the buffer alive.
    struct BarGraphSeriesInfo
    {
        bool mbOutline = true;
        uint32 mOutlineColor = 0x00000000;
        bool mbFill = true;
        uint32 mFillColor = 0xFFFFFFFF;
        // Tiled over the bars instead of fill and outline; the graph holds a
        // reference of its own while a record keeps it.
        cIHBBuffer* mpPattern = nullptr;
        cJXString mName;
    };

    virtual void SetBarGraphType(BarGraphType type) = 0;
    virtual void SetGraphOrientation(GraphOrientation orientation) = 0;
    virtual void SetSeriesCount(uint32 count) = 0;
    virtual void InsertSeries(uint32 index) = 0;
    virtual void RemoveSeries(uint32 index) = 0;
    virtual void SetSeriesName(const cJXString& name, uint32 index) = 0;
    virtual void SetSeriesInfo(BarGraphSeriesInfo& info, uint32 index) = 0;
    virtual void InsertSeriesInfo(BarGraphSeriesInfo& info, uint32 index) = 0;
    virtual void RemoveSeriesInfo(uint32 index) = 0;
    virtual void InsertCategoryName(const cJXString& name, uint32 index) = 0;
    virtual void RemoveCategoryName(uint32 index) = 0;
    virtual void SetBarColorUse(Usage outline, Usage fill, uint32 index) = 0;
    virtual void SetBarFillColor(uint32 color, uint32 index) = 0;
    virtual void SetBarOutlineColor(uint32 color, uint32 index) = 0;
    virtual void SetBarPattern(cIHBBuffer* pattern, uint32 index) = 0;
    virtual void SetBarWidthPercentage(float share) = 0;
    // Series comes before position here, but after it in RemoveData and SetData: a value inserted
    // with (v, 1, 3) is replaced with SetData(w, 3, 1).
    virtual void InsertData(float value, uint32 series, uint32 index) = 0;
    virtual void RemoveData(uint32 index, uint32 series) = 0;
    virtual void SetData(float value, uint32 index, uint32 series) = 0;
    virtual void SetData(std::vector<float>& values, uint32 series) = 0;
    virtual void AppendData(std::vector<float>& values, uint32 series) = 0;
    // The geometry queries take the category first and the series second.
    virtual int32 GetLeftOfBar(uint32 category, uint32 series) = 0;
    virtual int32 GetRightOfBar(uint32 category, uint32 series) = 0;
    virtual int32 GetCenterOfBar(uint32 category, uint32 series) = 0;
    // Read rect only after a true result. The edge and centre queries above return a plain int32
    // and have no such way to report failure.
    virtual bool GetRectOfBar(uint32 category, uint32 series, cJXRect& rect) = 0;
    virtual bool GetRectOfBarsInCategory(uint32 category, cJXRect& rect) = 0;
    // Has the same signature as in cIHBGraph, so one override in a class with both bases serves
    // both. The result block is fetched with GetHitTestResultData on the cIHBGraph side.
    virtual bool DoHitTest(cJXPoint& point, uint32& code) = 0;
    virtual void CompleteRedraw(cIHBBuffer* buffer) = 0;
    virtual void DrawGraphData(cIHBBuffer* buffer) = 0;
    virtual void DrawAllBars(cIHBBuffer* buffer) = 0;
    virtual void DrawBar(cIHBBuffer* buffer, cJXRect& rect, uint32 series, BarDirection direction) = 0;
    virtual float GetHighestAxisValue(Axis axis) = 0;
    virtual float GetLowestAxisValue(Axis axis) = 0;
    // Returns nothing, so whatever it works out has to be kept by the implementing graph.
    virtual void CalculateBarWidthAndSpacing() = 0;
    virtual uint32 CalculateMaximumBarWidth() = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIHBGraph* AsIHBGraph() = 0;

protected:
    // Protected, so a graph can't be deleted through this interface.
    ~cIHBBarGraph() override = default;
};
