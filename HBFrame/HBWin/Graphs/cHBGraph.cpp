/*
 * Keeps the settings, fonts, patterns and dynamic objects that charts have in common, and wraps
 * the basic drawing calls in buffer locks. Axis setters write one slot of a two-element array and
 * ignore an axis that is neither X nor Y. The division setters work from values stored earlier, so
 * the calls belong in the order range, major ticks, minor ticks. Fonts and patterns are reference
 * counted through Hold and given up in Shutdown, which the destructor runs as well.
 */
#include "HBFrame/HBWin/Graphs/cHBGraph.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/MiscGraphArrow.h"
#include "HBFrame/HBWin/Graphs/MiscGraphPicture.h"
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"
#include "HBFrame/HBWin/Graphs/MiscGraphTextInfo.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <vector>

namespace
{
// Code in this file tests or sets only the left edge as the mark for automatic placement; the
// other edges carry it too so that no edge starts out undefined.
constexpr cJXRect kAutoRect{cIHBGraph::kGraphAutoPosition, cIHBGraph::kGraphAutoPosition,
                            cIHBGraph::kGraphAutoPosition, cIHBGraph::kGraphAutoPosition};
} // namespace

cHBGraph::cHBGraph() : mGraphArea(kAutoRect), mTitleRect(kAutoRect), mLabelRect{kAutoRect, kAutoRect}
{
    // Without a graphics system the colour keeps its initial 0. Otherwise magenta is converted
    // once, to the system's native pixel format.
    if (cIHBGraphicSystem* graphics = JX::GS())
        mTransparentColor = graphics->ConvertRGBValueToNative(255, 0, 255);
}

cHBGraph::~cHBGraph()
{
    // The subclass part is already gone by now, so a virtual call could not reach its Shutdown; a
    // subclass must let go of its own resources in its own destructor.
    cHBGraph::Shutdown();
}

bool cHBGraph::Init()
{
    // A repeated Init succeeds without running the base's set-up again.
    if (GetFlag(Initialized))
        return true;
    // Set before cHBWin::Init so that the flag is already in place while the base sets the window
    // up.
    SetFlag(PBuff, true);
    return cHBWin::Init();
}

bool cHBGraph::Shutdown()
{
    // Dynamic objects go first, while the graph still holds its fonts and patterns.
    DeleteDynamicObjects();
    // The template argument is spelled out because T cannot be deduced from nullptr. Hold also
    // clears the slot, so a second Shutdown, such as the destructor's, finds null and releases
    // nothing twice.
    Hold<cIHBFont>(mpTitleFont, nullptr);
    Hold<cIHBBuffer>(mpBackgroundPattern, nullptr);
    Hold<cIHBBuffer>(mpGraphBackgroundPattern, nullptr);
    for (size_t axis = 0; axis < 2; ++axis)
    {
        Hold<cIHBFont>(mpAxisLabelFont[axis], nullptr);
        Hold<cIHBFont>(mpAxisTickFont[axis], nullptr);
    }
    mpResultData.reset();
    mnResultDataSize = 0;
    // Cleared along with the fonts, so the flag does not vouch for fonts that have just been
    // released.
    mbDefaultFontsLoaded = false;
    return cHBWin::Shutdown();
}

bool cHBGraph::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool result = cHBWin::SetArea(left, top, right, bottom);
    // Comes after the base call, so the invalidation works with the area as the base has left it.
    InvalidateSelfAndParents();
    return result;
}

bool cHBGraph::HBPaint()
{
    CompleteRedraw(nullptr);
    return true;
}

bool cHBGraph::HBOnMouseDownL(int32, int32, uint32)
{
    // With the capture held, the button's release still reaches this window when the pointer has
    // left it.
    HBSetCapture();
    return true;
}

bool cHBGraph::HBOnMouseUpL(int32, int32, uint32)
{
    // The capture may have been lost or never taken since the press, so only a capture this window
    // owns is released.
    if (HBAmCapturing())
        HBReleaseCapture();
    return true;
}

bool cHBGraph::HBOnMouseMove(int32, int32, uint32)
{
    return true;
}

// ---------------------------------------------------------------------------
// Settings

void cHBGraph::SetBackgroundPattern(cIHBBuffer* pattern)
{
    Hold(mpBackgroundPattern, pattern);
}

// The automatic area's mark stands as it is; every other edge is held
// within the limit.
void cHBGraph::SetGraphArea(const cJXRect& area)
{
    // Only the left edge decides. The area is then stored whole, since clamping could turn the
    // mark into an ordinary coordinate.
    if (area.left == kGraphAutoPosition)
    {
        mGraphArea = area;
        return;
    }
    const auto bounded = [](int32 edge)
    { return std::clamp(edge, -kGraphAreaEdgeLimit, kGraphAreaEdgeLimit); };
    // With a limit of 1 << 20, an edge at 2000000 is stored as 1048576 and one at -50 stays as it
    // is.
    mGraphArea = {bounded(area.left), bounded(area.top), bounded(area.right), bounded(area.bottom)};
}

void cHBGraph::SetGraphAreaOutlineAndFill(bool outline, bool fill)
{
    mbGraphAreaOutline = outline;
    mbGraphAreaFill = fill;
}

void cHBGraph::SetGraphBackgroundPattern(cIHBBuffer* pattern)
{
    Hold(mpGraphBackgroundPattern, pattern);
}

void cHBGraph::SetAxisMinValue(Axis axis, float value)
{
    if (IsAxis(axis))
        mfAxisMinValue[axis] = value;
}

void cHBGraph::SetAxisMaxValue(Axis axis, float value)
{
    if (IsAxis(axis))
        mfAxisMaxValue[axis] = value;
}

void cHBGraph::SetAxisZeroPosition(Axis axis, int pixel)
{
    if (IsAxis(axis))
        mnAxisZeroPosition[axis] = pixel;
}

void cHBGraph::SetAxisLabel(Axis axis, const cJXString& text, bool autoPosition)
{
    if (!IsAxis(axis))
        return;
    mLabelText[axis] = text;
    // Marking the left edge is enough to ask for automatic placement. Without autoPosition the
    // earlier rectangle stays in force for the new text.
    if (autoPosition)
        mLabelRect[axis].left = kGraphAutoPosition;
}

void cHBGraph::SetAxisLabelPosition(Axis axis, cJXRect& rect)
{
    if (IsAxis(axis))
        mLabelRect[axis] = rect;
}

void cHBGraph::SetAxisLabelFont(Axis axis, cIHBFont* font, uint32 color)
{
    if (!IsAxis(axis))
        return;
    Hold(mpAxisLabelFont[axis], font);
    // kGraphNoColor means "leave the colour alone", so a font can be changed without losing the
    // colour set before.
    if (color != kGraphNoColor)
        mLabelColor[axis] = color;
}

void cHBGraph::SetAxisLabelRotation(Axis axis, GraphRotation rotation)
{
    if (IsAxis(axis))
        mLabelRotation[axis] = rotation;
}

void cHBGraph::SetMajorTickUsage(Axis axis, Usage usage)
{
    // Any usage but kUsageOff switches major ticks on, whereas the minor tick setters demand
    // exactly kUsageOn. The same split holds for the two grid setters.
    if (IsAxis(axis))
        mbMajorTickUsage[axis] = usage != kUsageOff;
}

void cHBGraph::SetMajorTickSpacing(Axis axis, float step)
{
    if (IsAxis(axis))
        mfMajorTickSpacing[axis] = step;
}

void cHBGraph::SetMajorTickDivisions(Axis axis, uint32 count, bool wholePixels)
{
    if (!IsAxis(axis))
        return;
    // Uses the range stored at this moment, so set the minimum and maximum first; a later range
    // change does not adjust the step. A range of 0 to 100 with a count of 5 gives a step of 20.
    float step = (mfAxisMaxValue[axis] - mfAxisMinValue[axis]) / float(count);
    // Going through whole pixels rounds the step to the pixel grid and keeps ticks at least 4
    // pixels apart: a step worth 2 pixels becomes the value amount of 4.
    if (wholePixels)
        step = PixelAmountToValueAmount(axis, std::max(ValueAmountToPixelAmount(axis, step), 4));
    mfMajorTickSpacing[axis] = step;
}

void cHBGraph::SetMajorTickGridUsage(Axis axis, Usage usage)
{
    if (IsAxis(axis))
        mbMajorTickGridUsage[axis] = usage != kUsageOff;
}

void cHBGraph::SetMajorTickDecimalPlaces(Axis axis, int places)
{
    // Keeps the count within 0 to 9, which also fits the int8 slot: 12 is stored as 9 and -1 as 0.
    if (IsAxis(axis))
        mnMajorTickDecimalPlaces[axis] = int8(std::clamp(places, 0, 9));
}

void cHBGraph::SetMajorTickLength(Axis axis, int pixels)
{
    if (IsAxis(axis))
        mnMajorTickLength[axis] = pixels;
}

void cHBGraph::SetAxisTickFont(Axis axis, cIHBFont* font, uint32 color)
{
    if (!IsAxis(axis))
        return;
    Hold(mpAxisTickFont[axis], font);
    if (color != kGraphNoColor)
        mTickTextColor[axis] = color;
}

void cHBGraph::SetAxisTickTextDrawing(Axis axis, Usage usage)
{
    if (IsAxis(axis))
        mbAxisTickTextDrawing[axis] = usage != kUsageOff;
}

void cHBGraph::SetMinorTickUsage(Axis axis, Usage usage)
{
    if (IsAxis(axis))
        mbMinorTickUsage[axis] = usage == kUsageOn;
}

void cHBGraph::SetMinorTickSpacing(Axis axis, float step)
{
    if (IsAxis(axis))
        mfMinorTickSpacing[axis] = step;
}

void cHBGraph::SetMinorTickDivisions(Axis axis, uint32 count, bool minPixels)
{
    if (!IsAxis(axis))
        return;
    // Divides the major step, which must therefore be set beforehand: a major step of 10 with a
    // count of 5 gives 2.
    float step = mfMajorTickSpacing[axis] / float(count);
    if (minPixels && ValueAmountToPixelAmount(axis, step) <= 1)
    {
        step = PixelAmountToValueAmount(axis, 2);
        // Two pixels is the closest spacing accepted here, and it must fit at least twice into a
        // major step. With a major step of 10 and 4 units to the pixel, two pixels are worth 8,
        // more than 5, so minor ticks go off. They stay off until SetMinorTickUsage turns them on
        // again.
        if (step > mfMajorTickSpacing[axis] * 0.5f)
            mbMinorTickUsage[axis] = false;
    }
    mfMinorTickSpacing[axis] = step;
}

void cHBGraph::SetMinorTickGridUsage(Axis axis, Usage usage)
{
    if (IsAxis(axis))
        mbMinorTickGridUsage[axis] = usage == kUsageOn;
}

void cHBGraph::SetMinorTickLength(Axis axis, int pixels)
{
    if (IsAxis(axis))
        mnMinorTickLength[axis] = pixels;
}

void cHBGraph::SetTitle(const cJXString& text, bool autoPosition)
{
    mTitle = text;
    if (autoPosition)
        mTitleRect.left = kGraphAutoPosition;
}

void cHBGraph::SetTitleFont(cIHBFont* font, uint32 color)
{
    Hold(mpTitleFont, font);
    if (color != kGraphNoColor)
        mTitleColor = color;
}

// ---------------------------------------------------------------------------
// Hit tests

bool cHBGraph::DoHitTest(cJXPoint&, uint32&)
{
    // The plain graph has nothing to hit and leaves both arguments untouched; subclasses override
    // this.
    return false;
}

bool cHBGraph::AllocateHitTestData(uint32 size)
{
    // The block only grows: after a request for 16 bytes, one for 8 reuses it with its old
    // contents.
    if (!mpResultData || mnResultDataSize < size)
    {
        // A larger block starts zeroed and the old contents are dropped, so pointers obtained
        // earlier from GetHitTestResultData no longer hold.
        mpResultData = std::make_unique<uint8[]>(size);
        mnResultDataSize = size;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing primitives

bool cHBGraph::DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32 thickness)
{
    return HBGraphDrawing::Locked(buffer, 0x8004,
                                  [&] { return buffer->DrawLine(x1, y1, x2, y2, color, thickness); });
}

bool cHBGraph::DrawRectangleOutline(cIHBBuffer* buffer, const cJXRect& rect, uint32 color, uint32 thickness)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::DrawRectangleOutline(buffer, rect, color, thickness);
}

bool cHBGraph::Fill(cIHBBuffer* buffer, uint32 color, const cJXRect& rect, float)
{
    // The float argument has no effect; it is there only because the interface asks for it.
    return HBGraphDrawing::Locked(buffer, 0x8001, [&] { return buffer->Fill(color, rect, nullptr); });
}

bool cHBGraph::Blt(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                   const cJXRect& destinationRect)
{
    // The lock is requested for the destination, the buffer being written to; the source is only
    // handed on to its Blt.
    return HBGraphDrawing::Locked(
        destination, 0x8010, [&] { return destination->Blt(source, sourceRect, destinationRect, nullptr); });
}

// ---------------------------------------------------------------------------
// Dynamic objects

void cHBGraph::AddDynamicGraphObject(DynamicGraphObject* object)
{
    // From here on the graph owns the object and deletes it in Shutdown, so it must come from new
    // and must not be deleted elsewhere while listed.
    mDynamicObjects.push_back(object);
}

void cHBGraph::RemoveDynamicGraphObject(DynamicGraphObject* object)
{
    // Unlinks every entry for this object but does not delete it, so the caller becomes
    // responsible for it again.
    mDynamicObjects.remove(object);
}

MiscGraphTextInfo* cHBGraph::AddMiscGraphTextInfo()
{
    // The pointer returned is for setting the object up; the graph keeps ownership, as with the
    // other Add methods below.
    auto* object = new MiscGraphTextInfo;
    AddDynamicGraphObject(object);
    return object;
}

MiscGraphLine* cHBGraph::AddMiscGraphLine()
{
    auto* object = new MiscGraphLine;
    AddDynamicGraphObject(object);
    return object;
}

MiscGraphRect* cHBGraph::AddMiscGraphRect()
{
    auto* object = new MiscGraphRect;
    AddDynamicGraphObject(object);
    return object;
}

MiscGraphArrow* cHBGraph::AddMiscGraphArrow()
{
    auto* object = new MiscGraphArrow;
    AddDynamicGraphObject(object);
    return object;
}

MiscGraphPicture* cHBGraph::AddMiscGraphPicture()
{
    auto* object = new MiscGraphPicture;
    AddDynamicGraphObject(object);
    return object;
}

void cHBGraph::DeleteDynamicObjects()
{
    // Unlinked first: an object's destructor must not find itself listed.
    // An object added twice is deleted once.
    std::vector<DynamicGraphObject*> objects(mDynamicObjects.begin(), mDynamicObjects.end());
    mDynamicObjects.clear();
    // std::unique drops only neighbouring duplicates, so sorting has to bring equal pointers
    // together first: a, b, a becomes a, a, b and then a, b. Deletion therefore does not follow
    // the order in which objects were added.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (DynamicGraphObject* object : objects)
        delete object;
}
