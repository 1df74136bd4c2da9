#pragma once
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// The chart window every graph derives from (see cIHBGraph). It draws into
// a private buffer of its own; subclasses supply the data range and draw the
// data through the protected hooks. Graphs have no class ID: owners make
// them with new.
class cHBGraph : public cJXAddedFaces<cHBGraph, cHBWin, cIHBGraph>
{
public:
    // The farthest an edge of the graph area lies from the graph's origin:
    // far beyond any screen, and room for the reserves the layout adds
    // around the area without leaving the int32 range.
    static constexpr int32 kGraphAreaEdgeLimit = 1 << 20;

    cHBGraph();

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    using cHBWin::SetArea;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    void CompleteRedraw(cIHBBuffer* buffer) override;
    void SetBackgroundFill(bool fill) override { mbBackgroundFill = fill; }
    void SetBackgroundOutline(bool outline) override { mbBackgroundOutline = outline; }
    void SetBackgroundFillColor(uint32 color) override { mBackgroundFillColor = color; }
    void SetBackgroundOutlineColor(uint32 color) override { mBackgroundOutlineColor = color; }
    void SetBackgroundPattern(cIHBBuffer* pattern) override;
    void SetGraphAreaOutlineAndFill(bool outline, bool fill) override;
    void SetGraphAreaOutlineColor(uint32 color) override { mGraphAreaOutlineColor = color; }
    void SetGraphAreaFillColor(uint32 color) override { mGraphAreaFillColor = color; }
    void SetGraphBackgroundPattern(cIHBBuffer* pattern) override;
    void SetGraphArea(const cJXRect& area) override;
    void GetGraphArea(cJXRect& area) override { area = mGraphArea; }
    void SetAxisMinValue(Axis axis, float value) override;
    void SetAxisMaxValue(Axis axis, float value) override;
    void SetAxisZeroPosition(Axis axis, int pixel) override;
    void SetAxisLineColor(uint32 color) override { mAxesLineColor = color; }
    void SetAxisLabel(Axis axis, const cJXString& text, bool autoPosition) override;
    void SetAxisLabelPosition(Axis axis, cJXRect& rect) override;
    void SetAxisLabelFont(Axis axis, cIHBFont* font, uint32 color) override;
    void SetAxisLabelRotation(Axis axis, GraphRotation rotation) override;
    void SetMajorTickUsage(Axis axis, Usage usage) override;
    void SetMajorTickSpacing(Axis axis, float step) override;
    void SetMajorTickDivisions(Axis axis, uint32 count, bool wholePixels) override;
    void SetMajorTickGridUsage(Axis axis, Usage usage) override;
    void SetMajorTickDecimalPlaces(Axis axis, int places) override;
    void SetMajorTickLength(Axis axis, int pixels) override;
    void SetAxisTickFont(Axis axis, cIHBFont* font, uint32 color) override;
    void SetAxisTickTextDrawing(Axis axis, Usage usage) override;
    void SetTickColor(uint32 color) override { mTickColor = color; }
    void SetMinorTickUsage(Axis axis, Usage usage) override;
    void SetMinorTickSpacing(Axis axis, float step) override;
    void SetMinorTickDivisions(Axis axis, uint32 count, bool minPixels) override;
    void SetMinorTickGridUsage(Axis axis, Usage usage) override;
    void SetMinorTickLength(Axis axis, int pixels) override;
    void SetTitle(const cJXString& text, bool autoPosition) override;
    void SetTitlePosition(cJXRect& rect) override { mTitleRect = rect; }
    void SetTitleFont(cIHBFont* font, uint32 color) override;
    bool DoHitTest(cJXPoint& point, uint32& code) override;
    bool AllocateHitTestData(uint32 size) override;
    void* GetHitTestResultData() override { return mpResultData.get(); }
    bool DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32 thickness) override;
    bool DrawRectangleOutline(cIHBBuffer* buffer, const cJXRect& rect, uint32 color,
                              uint32 thickness) override;
    bool Fill(cIHBBuffer* buffer, uint32 color, const cJXRect& rect, float unused) override;
    bool Blt(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
             const cJXRect& destinationRect) override;
    void AddDynamicGraphObject(DynamicGraphObject* object) override;
    void RemoveDynamicGraphObject(DynamicGraphObject* object) override;
    MiscGraphTextInfo* AddMiscGraphTextInfo() override;
    MiscGraphLine* AddMiscGraphLine() override;
    MiscGraphRect* AddMiscGraphRect() override;
    MiscGraphArrow* AddMiscGraphArrow() override;
    MiscGraphPicture* AddMiscGraphPicture() override;
    cIHBWin* AsIHBWin() override { return this; }

    // Read-outs of the committed values, for owners and tests.
    float GetAxisMinValue(Axis axis) const { return mfAxisMinValue[axis]; }
    float GetAxisMaxValue(Axis axis) const { return mfAxisMaxValue[axis]; }
    float GetMajorTickSpacing(Axis axis) const { return mfMajorTickSpacing[axis]; }
    float GetMinorTickSpacing(Axis axis) const { return mfMinorTickSpacing[axis]; }
    int GetMajorTickDecimalPlaces(Axis axis) const { return mnMajorTickDecimalPlaces[axis]; }
    int GetAxisZeroPosition(Axis axis) const { return mnAxisZeroPosition[axis]; }
    bool IsMinorTickUsed(Axis axis) const { return mbMinorTickUsage[axis]; }
    bool IsMajorTickUsed(Axis axis) const { return mbMajorTickUsage[axis]; }
    const cJXRect& GetTitleRect() const { return mTitleRect; }
    const cJXRect& GetAxisLabelRect(Axis axis) const { return mLabelRect[axis]; }
    uint32 GetTitleColor() const { return mTitleColor; }

    virtual int ValueToPixel(Axis axis, float value, bool clamp);
    virtual float PixelToValue(Axis axis, int pixel, bool clamp);
    virtual int ValueAmountToPixelAmount(Axis axis, float amount);
    virtual float PixelAmountToValueAmount(Axis axis, int pixels);
    virtual int WindowPixelToGraphPixel(Axis axis, int pixel);
    virtual int GraphPixelToWindowPixel(Axis axis, int pixel);

protected:
    ~cHBGraph() override;

    virtual bool LoadDefaultFonts();
    virtual void DrawBackground(cIHBBuffer* buffer);
    virtual void DrawGraphAreaBackground(cIHBBuffer* buffer);
    virtual void DrawAxes(cIHBBuffer* buffer);
    virtual void DrawTicks(cIHBBuffer* buffer, uint32 axes);
    virtual void DrawTickText(cIHBBuffer* buffer, uint32 axes);
    virtual void DrawGraphData(cIHBBuffer* buffer);
    virtual void DrawDynamicObjects(cIHBBuffer* buffer);
    virtual void DrawTitles(cIHBBuffer* buffer);
    virtual float GetHighestAxisValue(Axis axis);
    virtual float GetLowestAxisValue(Axis axis);
    virtual void CalculateAxisZeroPosition(Axis axis);
    virtual int GetMaxTickLengthForAxis(Axis axis);
    virtual void CommitDefaultValues();
    virtual void GetAutomaticTitleRect(cJXRect& rect);
    virtual void GetAutomaticGraphAreaRect(cJXRect& rect);
    virtual void GetAutomaticAxisLabelRect(Axis axis, cJXRect& rect);
    virtual void GetAutomaticAxisMinValue(Axis axis, float& value);
    virtual void GetAutomaticAxisMaxValue(Axis axis, float& value);
    virtual void GetAutomaticAxisMajorTickSpacing(Axis axis, float& value);
    virtual void GetAutomaticAxisMinorTickSpacing(Axis axis, float& value);

    // For graphs whose other axis holds categories (along X in orientation
    // 0, along Y in 1): the base draws the value axis's ticks and labels,
    // the subclass the category axis's through the two hooks below.
    void DrawTicksBesideCategories(cIHBBuffer* buffer, uint32 axes, GraphOrientation orientation,
                                   bool haveSeries);
    void DrawTickTextBesideCategories(cIHBBuffer* buffer, uint32 axes, GraphOrientation orientation);
    // Called under a line lock.
    virtual void DrawCategoryTicks(cIHBBuffer*) {}
    virtual void DrawCategoryNames(cIHBBuffer*, Axis) {}
    // The measures a category name's box is made from.
    struct CategoryName
    {
        uint32 index;
        int64 width;
        int64 height;
        // The axis's longest tick.
        int64 tickLength;
    };
    // Writes the first count names that are not empty, centred, with the
    // axis's tick font and colour, each into the box that boxOf gives; only
    // with tick labels on, a series and a tick font.
    void DrawCategoryNameBoxes(cIHBBuffer* buffer, Axis axis, const std::vector<cJXString>& names,
                               size_t count, bool haveSeries,
                               const std::function<cJXRect(const CategoryName&)>& boxOf);
    // A major or minor tick of the axis at the pixel, across the plot when
    // its grid is on.
    void DrawAxisTick(cIHBBuffer* buffer, Axis axis, int32 at, bool major);

    // Helpers for subclasses.
    static uint32 AxisSet(Axis axis) { return axis == kAxisX ? kAxisSetX : kAxisSetY; }
    static bool IsAxis(Axis axis) { return axis == kAxisX || axis == kAxisY; }
    static uint32 FontColor(uint32 color) { return color == kGraphNoColor ? kFontOwnColor : color; }
    // Replaces a held reference: the new one is taken before the old one
    // goes.
    template <class T> static void Hold(T*& slot, T* object)
    {
        if (slot == object)
            return;
        if (object)
            object->AddRef();
        if (slot)
            slot->Release();
        slot = object;
    }
    // The tick label text of a value on an axis.
    cJXString FormatTickLabel(Axis axis, float value);
    // The plot's extent along an axis (right - left or bottom - top).
    int32 PlotExtent(Axis axis) const;
    // Whether the axis has a usable range and step for tick loops.
    bool CanStepAxis(Axis axis) const;
    // Runs body(v) from the minimum while v <= maximum + step * tolerance,
    // at most as many times as the plot has pixels along the axis.
    template <class tBody> void ForEachTickValue(Axis axis, float tolerance, tBody body);

    cJXRect mGraphArea;
    bool mbDefaultFontsLoaded = false;
    cJXString mTitle;
    cJXRect mTitleRect;
    cIHBFont* mpTitleFont = nullptr;
    uint32 mTitleColor = kGraphNoColor;
    int32 mnTitleHeight = 32;
    int32 mTitleAlignment = 1;
    uint32 mBackgroundFillColor = 0xFFFFFFFF;
    bool mbBackgroundFill = true;
    bool mbBackgroundOutline = true;
    uint32 mBackgroundOutlineColor = 0;
    bool mbGraphAreaFill = false;
    uint32 mGraphAreaFillColor = 0x12345678;
    bool mbGraphAreaOutline = true;
    uint32 mGraphAreaOutlineColor = 0;
    cIHBBuffer* mpBackgroundPattern = nullptr;
    cIHBBuffer* mpGraphBackgroundPattern = nullptr;
    bool mbDrawAxes = false;
    std::array<bool, 2> mbMajorTickUsage{true, true};
    std::array<bool, 2> mbMinorTickUsage{false, false};
    std::array<bool, 2> mbMajorTickGridUsage{true, true};
    std::array<bool, 2> mbMinorTickGridUsage{false, false};
    std::array<bool, 2> mbAxisTickTextDrawing{false, true};
    uint32 mAxesLineColor = 0;
    std::array<float, 2> mfAxisMinValue{kGraphAutoValue, kGraphAutoValue};
    std::array<float, 2> mfAxisMaxValue{kGraphAutoValue, kGraphAutoValue};
    std::array<float, 2> mfMajorTickSpacing{kGraphAutoValue, kGraphAutoValue};
    std::array<float, 2> mfMinorTickSpacing{kGraphAutoValue, kGraphAutoValue};
    std::array<int8, 2> mnMajorTickDecimalPlaces{kGraphAutoDecimalPlaces, kGraphAutoDecimalPlaces};
    std::array<int32, 2> mnMajorTickLength{4, 4};
    std::array<int32, 2> mnMinorTickLength{2, 2};
    uint32 mTickColor = 0;
    std::array<int32, 2> mTickTextAlignment{1, 2};
    std::array<int32, 2> mnAxisZeroPosition{kGraphAutoPosition, kGraphAutoPosition};
    std::array<cJXString, 2> mLabelText;
    std::array<cJXRect, 2> mLabelRect;
    std::array<int32, 2> mLabelAlignment{1, 0};
    std::array<cIHBFont*, 2> mpAxisLabelFont{nullptr, nullptr};
    std::array<uint32, 2> mLabelColor{kGraphNoColor, kGraphNoColor};
    std::array<cIHBFont*, 2> mpAxisTickFont{nullptr, nullptr};
    std::array<uint32, 2> mTickTextColor{kGraphNoColor, kGraphNoColor};
    std::array<GraphRotation, 2> mLabelRotation{kRotationNone, kRotationNone};
    uint32 mTransparentColor = 0;
    std::unique_ptr<uint8[]> mpResultData;
    uint32 mnResultDataSize = 0;
    std::list<DynamicGraphObject*> mDynamicObjects;

private:
    float AxisScale(Axis axis) const;
    int64 TickReserve(Axis axis) const;
    int64 TickLabelReserve(Axis axis);
    int64 LabelReserve(Axis axis);
    void CommitAxisRange(Axis axis);
    void CommitAxisSteps(Axis axis);
    void DrawAxisTicks(cIHBBuffer* buffer, Axis axis);
    void DrawAxisTickLabels(cIHBBuffer* buffer, Axis axis);
    void DrawLabel(cIHBBuffer* buffer, Axis axis);
    void DrawRotatedLabel(cIHBBuffer* buffer);
    void DeleteDynamicObjects();
};
