/*
 * Defines the abstract interface of a line chart, with its series record and no state or code of
 * its own. Values are addressed by series and position, category names form a list apart from the
 * series, and the look of a line is set per series. Axes, title and background belong to
 * cIHBGraph, which AsIHBGraph hands out.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// A line chart: series of values over categories spread from one edge of
// the plot to the other, joined by lines and marked with glyphs of a
// symbol font. Series index 0xFFFFFFFF has the meaning each operation
// gives; other indexes past a list do nothing.
class cIHBLineGraph : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x12CF2351;
    static constexpr uint32 kLast = 0xFFFFFFFFu;

    using Axis = cIHBGraph::Axis;
    using Usage = cIHBGraph::Usage;
    using GraphOrientation = cIHBGraph::GraphOrientation;

    // Symbol and line have separate switches, so a series can show glyphs only, a line only, both
    // or neither. A fresh record shows both, with glyph 'A' and a line width of 1.
    struct LineGraphSeriesInfo
    {
        bool mbUseSymbol = true;
        char mSymbolCharacter = 'A';
        uint32 mnSymbolSize = 12;
        bool mbUseLine = true;
        uint32 mColor = 0;
        uint32 mnLineWidth = 1;
        cJXString mName;
    };

    virtual void SetGraphOrientation(GraphOrientation orientation) = 0;
    virtual void SetSymbolFont(cIHBFont* font, uint32 color) = 0;
    virtual void SetSeriesCount(uint32 count) = 0;
    virtual void InsertSeries(uint32 index) = 0;
    virtual void RemoveSeries(uint32 index) = 0;
    virtual void RemoveAllSeries() = 0;
    // Symbols come before lines; both are of type Usage, so a swap compiles without complaint.
    virtual void SetSymbolUse(Usage symbols, Usage lines, uint32 series) = 0;
    virtual void SetSymbolCharacter(char character, uint32 series) = 0;
    virtual void SetSymbolSize(uint32 size, uint32 series) = 0;
    virtual void SetSeriesColor(uint32 color, uint32 series) = 0;
    virtual void SetSeriesName(const cJXString& name, uint32 series) = 0;
    virtual void SetSeriesInfo(LineGraphSeriesInfo& info, uint32 series) = 0;
    virtual void InsertSeriesInfo(LineGraphSeriesInfo& info, uint32 series) = 0;
    virtual void RemoveSeriesInfo(uint32 series) = 0;
    virtual void InsertCategoryName(const cJXString& name, uint32 index) = 0;
    virtual void RemoveCategoryName(uint32 index) = 0;
    virtual void RemoveCategoryNames() = 0;
    // Series comes before position here, but RemoveData and SetData take the position first: after
    // InsertData(v, 0, 4), the same value is changed with SetData(w, 4, 0).
    virtual void InsertData(float value, uint32 series, uint32 position) = 0;
    virtual void RemoveData(uint32 position, uint32 series) = 0;
    virtual void SetData(float value, uint32 position, uint32 series) = 0;
    virtual void SetData(std::vector<float>& values, uint32 series) = 0;
    virtual void AppendData(std::vector<float>& values, uint32 series) = 0;
    virtual float GetHighestAxisValue(Axis axis) = 0;
    virtual float GetLowestAxisValue(Axis axis) = 0;
    virtual void CompleteRedraw(cIHBBuffer* buffer) = 0;
    virtual void DrawGraphData(cIHBBuffer* buffer) = 0;
    virtual bool LoadDefaultFonts() = 0;
    // Needs no series, because points of the same category share one place along the category
    // axis.
    virtual int GetCenterOfDataPoint(uint32 category) = 0;
    virtual void DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series) = 0;
    // Differs from cIHBGraph::DrawLine only in its parameters. A class that declares this one
    // hides an inherited DrawLine by name, so calls to the other need a qualified name or a using
    // declaration.
    virtual void DrawLine(cIHBBuffer* buffer, cJXRect& rect, uint32 series) = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIHBGraph* AsIHBGraph() = 0;

protected:
    // Protected, so a graph can't be deleted through this interface.
    ~cIHBLineGraph() override = default;
};
