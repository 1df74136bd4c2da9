#pragma once
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// A pie chart: one value per slice, drawn as its share of the whole, flat
// or as a 3-D body built from a top-face mask and a shading mask.
class cIHBPieGraph : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x42CF2351;
    static constexpr uint32 kLast = 0xFFFFFFFFu;

    enum ViewType : int32
    {
        kViewTypeFlat = 0,
        kViewType3D = 1,
    };

    struct PieGraphSeriesInfo
    {
        uint32 mColor = 0x00000000;
        uint32 mTextColor = 0x80000000u;
        // A name keeps the colours through SetSeriesCount.
        cJXString mName;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void SetViewType(ViewType type) = 0;
    virtual void Set3DViewMaskBuffers(cIHBBuffer* shading, cIHBBuffer* disk) = 0;
    virtual void GetLineFromCenterOfDiskToEdge(float share, cJXPoint& center, cJXPoint& edge) = 0;
    // False for a slice at or past the value count.
    virtual bool GetPositionForPercentageText(uint32 slice, cJXPoint& point) = 0;
    virtual void GetPositionForPercentageText(float start, float end, cJXPoint& point) = 0;
    virtual void MakeNormalizedDataArray(std::vector<float>& values, std::vector<float>& shares) = 0;
    virtual void CompleteRedraw(cIHBBuffer* buffer) = 0;
    virtual void DrawGraphData(cIHBBuffer* buffer) = 0;
    virtual void SetGraphArea(const cJXRect& area) = 0;
    virtual void SetPercentageTextDecimalPlaces(uint32 places) = 0;
    virtual void SetPercentageTextFont(cIHBFont* font, uint32 color) = 0;
    virtual void SetMinPercentageToDisplay(float share) = 0;
    virtual void SetSeriesCount(uint32 count) = 0;
    virtual void InsertSeries(uint32 index) = 0;
    virtual void RemoveSeries(uint32 index) = 0;
    virtual void RemoveAllSeries() = 0;
    virtual void SetSeriesColor(uint32 color, uint32 index, uint32 textColor) = 0;
    virtual void SetSeriesName(const cJXString& name, uint32 index) = 0;
    virtual void SetSeriesInfo(PieGraphSeriesInfo& info, uint32 index) = 0;
    virtual void InsertSeriesInfo(PieGraphSeriesInfo& info, uint32 index) = 0;
    virtual void RemoveSeriesInfo(uint32 index) = 0;
    virtual void InsertData(float value, uint32 index) = 0;
    virtual void RemoveData(uint32 index) = 0;
    virtual void SetData(float value, uint32 index) = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual cIHBGraph* AsIHBGraph() = 0;

protected:
    ~cIHBPieGraph() override = default;
};
