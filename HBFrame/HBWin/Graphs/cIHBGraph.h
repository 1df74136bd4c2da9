#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <bit>

class cIHBBuffer;
class cIHBFont;
class cIHBWin;
class cJXString;
class DynamicGraphObject;
class MiscGraphArrow;
class MiscGraphLine;
class MiscGraphPicture;
class MiscGraphRect;
class MiscGraphTextInfo;

// A chart window: background, plot rectangle, ticks, tick labels, axis
// labels, title, the data a subclass draws and objects laid over it. Values
// left at their sentinels are worked out at the next paint and kept. None of
// the setters repaints.
class cIHBGraph : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x02CF2351;

    enum Axis : int32
    {
        kAxisX = 0,
        kAxisY = 1,
    };
    // Axis sets, as DrawTicks and DrawTickText take them.
    static constexpr uint32 kAxisSetX = 1;
    static constexpr uint32 kAxisSetY = 2;
    static constexpr uint32 kAxisSetAll = 7;

    enum Usage : int32
    {
        kUsageOff = 0,
        kUsageOn = 1,
    };
    enum GraphRotation : int32
    {
        kRotationNone = 0,
        kRotation90 = 1,
        kRotation180 = 2,
        kRotation270 = 3,
    };
    enum GraphOrientation : int32
    {
        kOrientationVertical = 0,
        kOrientationHorizontal = 1,
    };

    // Asks for an axis minimum, maximum or step to be computed; compared
    // by exact equality.
    static constexpr float kGraphAutoValue = std::bit_cast<float>(0x00800000u);
    // In the left edge of a rectangle: computed.
    static constexpr int32 kGraphAutoPosition = 0x7FFFFFFF;
    static constexpr int8 kGraphAutoDecimalPlaces = -128;
    // A text colour that stands for the font's own colour.
    static constexpr uint32 kGraphNoColor = 0x80000000u;
    // What the fonts take for their own colour.
    static constexpr uint32 kFontOwnColor = 0x08000000u;

    virtual void SetBackgroundFill(bool fill) = 0;
    virtual void SetBackgroundOutline(bool outline) = 0;
    virtual void SetBackgroundFillColor(uint32 color) = 0;
    virtual void SetBackgroundOutlineColor(uint32 color) = 0;
    virtual void SetBackgroundPattern(cIHBBuffer* pattern) = 0;
    virtual void SetGraphAreaOutlineAndFill(bool outline, bool fill) = 0;
    virtual void SetGraphAreaOutlineColor(uint32 color) = 0;
    virtual void SetGraphAreaFillColor(uint32 color) = 0;
    virtual void SetGraphBackgroundPattern(cIHBBuffer* pattern) = 0;
    virtual void SetGraphArea(const cJXRect& area) = 0;
    virtual void GetGraphArea(cJXRect& area) = 0;
    // Null: the window's own drawing buffer.
    virtual void CompleteRedraw(cIHBBuffer* buffer) = 0;
    virtual void SetAxisMinValue(Axis axis, float value) = 0;
    virtual void SetAxisMaxValue(Axis axis, float value) = 0;
    virtual void SetAxisZeroPosition(Axis axis, int pixel) = 0;
    virtual void SetAxisLineColor(uint32 color) = 0;
    virtual void SetAxisLabel(Axis axis, const cJXString& text, bool autoPosition) = 0;
    virtual void SetAxisLabelPosition(Axis axis, cJXRect& rect) = 0;
    virtual void SetAxisLabelFont(Axis axis, cIHBFont* font, uint32 color) = 0;
    virtual void SetAxisLabelRotation(Axis axis, GraphRotation rotation) = 0;
    virtual void SetMajorTickUsage(Axis axis, Usage usage) = 0;
    virtual void SetMajorTickSpacing(Axis axis, float step) = 0;
    virtual void SetMajorTickDivisions(Axis axis, uint32 count, bool wholePixels) = 0;
    virtual void SetMajorTickGridUsage(Axis axis, Usage usage) = 0;
    virtual void SetMajorTickDecimalPlaces(Axis axis, int places) = 0;
    virtual void SetMajorTickLength(Axis axis, int pixels) = 0;
    virtual void SetAxisTickFont(Axis axis, cIHBFont* font, uint32 color) = 0;
    virtual void SetAxisTickTextDrawing(Axis axis, Usage usage) = 0;
    virtual void SetTickColor(uint32 color) = 0;
    virtual void SetMinorTickUsage(Axis axis, Usage usage) = 0;
    virtual void SetMinorTickSpacing(Axis axis, float step) = 0;
    virtual void SetMinorTickDivisions(Axis axis, uint32 count, bool minPixels) = 0;
    virtual void SetMinorTickGridUsage(Axis axis, Usage usage) = 0;
    virtual void SetMinorTickLength(Axis axis, int pixels) = 0;
    virtual void SetTitle(const cJXString& text, bool autoPosition) = 0;
    virtual void SetTitlePosition(cJXRect& rect) = 0;
    virtual void SetTitleFont(cIHBFont* font, uint32 color) = 0;
    // True on a hit, with a code and the result block filled.
    virtual bool DoHitTest(cJXPoint& point, uint32& code) = 0;
    virtual bool AllocateHitTestData(uint32 size) = 0;
    virtual void* GetHitTestResultData() = 0;
    virtual bool DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color,
                          uint32 thickness) = 0;
    virtual bool DrawRectangleOutline(cIHBBuffer* buffer, const cJXRect& rect, uint32 color,
                                      uint32 thickness) = 0;
    virtual bool Fill(cIHBBuffer* buffer, uint32 color, const cJXRect& rect, float unused) = 0;
    virtual bool Blt(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                     const cJXRect& destinationRect) = 0;
    // The graph owns the object from then on.
    virtual void AddDynamicGraphObject(DynamicGraphObject* object) = 0;
    // Unlinks every entry of the object; it belongs to the caller again.
    virtual void RemoveDynamicGraphObject(DynamicGraphObject* object) = 0;
    virtual MiscGraphTextInfo* AddMiscGraphTextInfo() = 0;
    virtual MiscGraphLine* AddMiscGraphLine() = 0;
    virtual MiscGraphRect* AddMiscGraphRect() = 0;
    virtual MiscGraphArrow* AddMiscGraphArrow() = 0;
    virtual MiscGraphPicture* AddMiscGraphPicture() = 0;
    virtual cIHBWin* AsIHBWin() = 0;

protected:
    ~cIHBGraph() override = default;
};
