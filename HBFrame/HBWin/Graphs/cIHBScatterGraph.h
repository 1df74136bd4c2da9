/*
 * Sets out, in pure virtual calls alone, how a client fills and draws an x-y plot; storage and
 * drawing belong to the implementing class. Series are addressed by index and points by series and
 * index, and a series can be styled field by field or in one call through its info struct. The
 * interface derives from neither the window nor the general graph interface, so AsIHBWin and
 * AsIHBGraph lead to those.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJX2DPointFloat32.h"

#include <vector>

// An x-y plot: series of points marked with glyphs of a symbol font and
// optionally joined by lines, over one range shared by both axes on a
// square plot.
class cIHBScatterGraph : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x32CF2351;
    static constexpr uint32 kLast = 0xFFFFFFFFu;

    using Axis = cIHBGraph::Axis;

    struct ScatterGraphSeriesInfo
    {
        char mSymbolCharacter = 'A';
        uint32 mnSymbolSize = 12;
        uint32 mColor = 0x00000000;
        cJXString mName;
        // Off: a scatter plot shows points unless asked for lines.
        bool mbUseLine = false;
    };

    virtual void SetSymbolFont(cIHBFont* font, uint32 color) = 0;
    virtual void SetSeriesCount(uint32 count) = 0;
    virtual void InsertSeries(uint32 index) = 0;
    virtual void RemoveSeries(uint32 index) = 0;
    virtual void SetSymbolCharacter(char character, uint32 index) = 0;
    virtual void SetSymbolSize(uint32 size, uint32 index) = 0;
    virtual void SetSeriesColor(uint32 color, uint32 index) = 0;
    virtual void SetSeriesName(const cJXString& name, uint32 index) = 0;
    virtual void SetSeriesLineDrawing(bool lines, uint32 index) = 0;
    // The struct comes in by non-const reference, so a caller needs a named object; a temporary
    // does not compile.
    virtual void SetSeriesInfo(ScatterGraphSeriesInfo& info, uint32 index) = 0;
    virtual void InsertSeriesInfo(ScatterGraphSeriesInfo& info, uint32 index) = 0;
    virtual void RemoveSeriesInfo(uint32 index) = 0;
    virtual void InsertData(const cJX2DPointFloat32& point, uint32 series, uint32 index) = 0;
    virtual void InsertData(float x, float y, uint32 series, uint32 index) = 0;
    virtual void RemoveData(uint32 index, uint32 series) = 0;
    // The index comes before the series here, the reverse of InsertData. Both are uint32, so
    // swapped arguments still compile: SetData(point, 4, 0) means point 4 of series 0, while
    // InsertData(point, 4, 0) means index 0 of series 4.
    virtual void SetData(const cJX2DPointFloat32& point, uint32 index, uint32 series) = 0;
    virtual void SetData(float x, float y, uint32 index, uint32 series) = 0;
    virtual void SetData(std::vector<cJX2DPointFloat32>& points, uint32 series) = 0;
    virtual void AppendData(std::vector<cJX2DPointFloat32>& points, uint32 series) = 0;
    virtual void GetAutomaticGraphAreaRect(cJXRect& rect) = 0;
    virtual void GetAutomaticAxisMinValue(Axis axis, float& value) = 0;
    virtual void GetAutomaticAxisMaxValue(Axis axis, float& value) = 0;
    virtual float GetHighestAxisValue(Axis axis) = 0;
    virtual float GetLowestAxisValue(Axis axis) = 0;
    virtual void CompleteRedraw(cIHBBuffer* buffer) = 0;
    virtual void DrawGraphData(cIHBBuffer* buffer) = 0;
    virtual bool LoadDefaultFonts() = 0;
    virtual void DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series) = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIHBGraph* AsIHBGraph() = 0;

protected:
    // Protected, so a holder of this interface cannot delete the object through it.
    ~cIHBScatterGraph() override = default;
};
