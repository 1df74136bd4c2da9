/*
 * Declares a pie chart window that takes its window and painting frame from cHBGraph and its slice
 * operations from cIHBPieGraph. Slice values and slice records (colours and name) sit in two
 * separate vectors, next to the view type, masks, font and disk rectangle. Painting enters through
 * CompleteRedraw, which runs the base's version; DrawGraphData is the hook for the slices, with
 * private helpers for the flat view, the 3-D view, borders, fills and percentage text.
 */
#pragma once
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Graphs/cIHBPieGraph.h"

#include <vector>

// The pie chart (see cIHBPieGraph). It draws no axes, ticks or tick labels.
class cHBPieGraph : public cHBGraph, public cIHBPieGraph
{
public:
    using PieGraphSeriesInfo = cIHBPieGraph::PieGraphSeriesInfo;
    static constexpr uint32 kLast = cIHBPieGraph::kLast;
    static constexpr uint32 kDiskColor = 0xEEEEEEEE;

    cHBPieGraph();

    // Counts by hand: its identity and count build on its base cHBGraph.
    bool QueryInterface(uint32 iid, void** out) override;
    // Both bases lead to cIHBUnknown, so this one override serves two sets of virtuals. Both end
    // in the single count in cHBWin, and a reference taken through either interface keeps the same
    // object alive.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    // cIHBPieGraph declares its own pure Init and CompleteRedraw, which a function inherited from
    // cHBGraph doesn't override. Without forwarders like this one the class would stay abstract.
    bool Init() override { return cHBGraph::Init(); }
    bool Shutdown() override;

    void CompleteRedraw(cIHBBuffer* buffer) override { cHBGraph::CompleteRedraw(buffer); }
    void SetGraphArea(const cJXRect& area) override;
    cIHBWin* AsIHBWin() override { return cHBGraph::AsIHBWin(); }
    // Adds no reference, so a caller that keeps the pointer must call AddRef itself.
    cIHBGraph* AsIHBGraph() override { return this; }
    bool LoadDefaultFonts() override;
    void DrawGraphData(cIHBBuffer* buffer) override;

    void SetViewType(ViewType type) override { mViewType = type; }
    void SetPercentageTextDecimalPlaces(uint32 places) override
    {
        // The argument is unsigned, so a negative one arrives as a huge number and is capped too:
        // 2 stays 2, 12 becomes 9 and -1 becomes 9.
        mnPercentageTextDecimalPlaces = places < 9 ? places : 9;
    }
    void SetPercentageTextFont(cIHBFont* font, uint32 color) override;
    void SetMinPercentageToDisplay(float share) override;
    void Set3DViewMaskBuffers(cIHBBuffer* shading, cIHBBuffer* disk) override;
    void GetLineFromCenterOfDiskToEdge(float share, cJXPoint& center, cJXPoint& edge) override;
    bool GetPositionForPercentageText(uint32 slice, cJXPoint& point) override;
    void GetPositionForPercentageText(float start, float end, cJXPoint& point) override;
    void MakeNormalizedDataArray(std::vector<float>& values, std::vector<float>& shares) override;
    void SetSeriesCount(uint32 count) override;
    void InsertSeries(uint32 index) override;
    void RemoveSeries(uint32 index) override;
    void RemoveAllSeries() override;
    void SetSeriesColor(uint32 color, uint32 index, uint32 textColor) override;
    void SetSeriesName(const cJXString& name, uint32 index) override;
    void SetSeriesInfo(PieGraphSeriesInfo& info, uint32 index) override;
    void InsertSeriesInfo(PieGraphSeriesInfo& info, uint32 index) override;
    void RemoveSeriesInfo(uint32 index) override;
    void InsertData(float value, uint32 index) override;
    void RemoveData(uint32 index) override;
    void SetData(float value, uint32 index) override;

    // Read-outs for owners and tests.
    const std::vector<float>& SliceValues() const { return mSliceValues; }
    const std::vector<PieGraphSeriesInfo>& SeriesInfo() const { return mSeriesInfo; }
    float GetMinPercentageToDisplay() const { return mfMinPercentageToDisplay; }
    uint32 GetPercentageTextDecimalPlaces() const { return mnPercentageTextDecimalPlaces; }
    const cJXRect& GetDiskRect() const { return mDiskRect; }
    int32 GetDepth() const { return mnDepth; }
    ViewType GetViewType() const { return mViewType; }

protected:
    // Protected, so outside code can neither delete the graph nor create it on the stack.
    ~cHBPieGraph() override;

private:
    // The slice a value operation works on: kLast is slice 0 when there is
    // exactly one; false for none.
    bool ResolveSlice(uint32& index) const;
    template <class tChange> void ChangeRecords(uint32 index, tChange change);
    void MeasureDiskMask();
    void DrawFlat(cIHBBuffer* buffer);
    void Draw3D(cIHBBuffer* buffer);
    // The slice borders from the centre, in the slice's colour, or black.
    void DrawSliceBorders(cIHBBuffer* buffer, float start, float end, bool last, const cJXPoint& first,
                          uint32 color, int32 depth);
    void FillSlice(cIHBBuffer* buffer, float start, float end, bool last, const cJXPoint& first,
                   uint32 color);
    void DrawPercentage(cIHBBuffer* buffer, float start, float share, uint32 slice);
    cJXPoint EdgePoint(float share);

    ViewType mViewType = kViewTypeFlat;
    std::vector<float> mSliceValues;
    uint32 mnPercentageTextDecimalPlaces = 0;
    // Nothing in the types ties its length to that of mSliceValues, so check an index against the
    // list it is about to read.
    std::vector<PieGraphSeriesInfo> mSeriesInfo;
    float mfMinPercentageToDisplay = 0.0f;
    cIHBFont* mpPercentageTextFont = nullptr;
    uint32 mPercentageTextColor = kGraphNoColor;
    cIHBBuffer* mpShadingMask = nullptr;
    cIHBBuffer* mpDiskMask = nullptr;
    // Starts inside out, largest int32 values first and smallest last, so it can't pass for a real
    // disk. The first value equals kGraphAutoPosition. The casts are needed because 0x80000000 is
    // an unsigned literal, which brace initialisation refuses to narrow.
    cJXRect mDiskRect{0x7FFFFFFF, 0x7FFFFFFF, int32(0x80000000), int32(0x80000000)};
    cJXRect mDiskMaskBounds;
    int32 mnDepth = 0;
};
