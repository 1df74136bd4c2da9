/*
 * Paints the lot plan in layers, each over the one before: background, grid, foundation strip,
 * objects, then fences. Paint drives the steps and takes all coordinates from its own copy of the
 * plan, so the picture matches that plan's hit tests. Steps that stand alone take the buffer lock
 * themselves, while the helpers called from PaintObject draw under the lock it already holds. The
 * order matters beyond looks, because a foundation object is flood-filled into the outline that
 * the strip step has drawn. Window and font are kept as plain pointers and must outlive the
 * painter.
 */
#include "VQM000App/LotEditor/cVQMLotPlanPainter.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr float kObjectOpacity = 0.5f;
constexpr int32 kDropPixels = 3;
constexpr int32 kArrowHalf = 7;
constexpr int32 kArrowHead = 3;

// Each step draws under its own lock, as the buffer's drawing expects.
class cBufferLock
{
public:
    // Remembers whether the lock was granted, so that the destructor unlocks only what was locked,
    // and with the same flags.
    cBufferLock(cIHBBuffer* buffer, cIHBBuffer::eLockFlags flags) : mpBuffer(buffer), mFlags(flags)
    {
        mbLocked = buffer->Lock(flags);
    }
    ~cBufferLock()
    {
        if (mbLocked)
            mpBuffer->Unlock(mFlags);
    }
    // A copy would unlock the buffer a second time.
    cBufferLock(const cBufferLock&) = delete;
    cBufferLock& operator=(const cBufferLock&) = delete;

private:
    cIHBBuffer* mpBuffer;
    cIHBBuffer::eLockFlags mFlags;
    bool mbLocked = false;
};

void Line(cIHBBuffer* buffer, int32 x1, int32 y1, int32 x2, int32 y2, uint32 colour)
{
    buffer->DrawLine(x1, y1, x2, y2, int32(colour), 1);
}
} // namespace

// The clip's far edges are one past the last pixel, so it takes in the right and bottom grid lines
// but not the strip. Fills, blocks and labels are clipped to it; the line drawing is not given it.
// The font may be null, the window may not, since every colour is asked of it.
cVQMLotPlanPainter::cVQMLotPlanPainter(cIHBWin* window, const cVQMLotPlan& plan, cIHBFont* font)
    : mpWindow(window), mPlan(plan), mpFont(font), mClip{0, 0, plan.Right() + 1, plan.Bottom() + 1}
{
}

uint32 cVQMLotPlanPainter::Colour(uint8 red, uint8 green, uint8 blue) const
{
    return mpWindow->MakeFillColor(red, green, blue);
}

uint32 cVQMLotPlanPainter::KindColour(uint8 kind) const
{
    switch (kind)
    {
    case cVQMLotConfigurationObject::kBuilding:
        return Colour(0, 0, 128);
    case cVQMLotConfigurationObject::kProp:
        return Colour(128, 0, 128);
    case cVQMLotConfigurationObject::kLotTexture:
        return Colour(0, 128, 128);
    case cVQMLotConfigurationObject::kFlora:
        return Colour(0, 128, 0);
    // Kinds without a colour of their own share the grid lines' grey.
    default:
        return Colour(128, 128, 128);
    }
}

cJXRect cVQMLotPlanPainter::Paint(cIHBBuffer* buffer, cIVQMLotConfiguration& configuration,
                                  const cVQMLotConfigurationObject* selected)
{
    {
        // The inner braces end this lock before PaintGrid takes its own.
        cBufferLock lock(buffer, cIHBBuffer::kLockWrite);
        buffer->Fill(Colour(192, 192, 192), nullptr);
    }
    PaintGrid(buffer);
    PaintFoundationStrip(buffer);
    std::vector<cVQMLotConfigurationObject>& objects = configuration.GetLotConfigurationObjectArray();
    // The selected object is known by its address, so the pointer must lead into this very array;
    // an equal copy would not be marked. Null marks none.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        PaintObject(buffer, *object, &*object == selected);
    PaintFences(buffer, configuration);
    // Takes in the strip: with Right() at 128 the strip's last pixel is 134 and the area ends at
    // 135.
    return {0, 0, mPlan.Right() + cVQMLotPlan::kFramePixels, mPlan.Bottom() + cVQMLotPlan::kFramePixels};
}

void cVQMLotPlanPainter::PaintGrid(cIHBBuffer* buffer) const
{
    cBufferLock lock(buffer, cIHBBuffer::kLockWrite);
    const uint32 colour = Colour(128, 128, 128);
    for (uint32 i = 0; i <= mPlan.Width(); ++i)
        Line(buffer, mPlan.GridX(i), 0, mPlan.GridX(i), mPlan.Bottom(), colour);
    for (uint32 j = 0; j <= mPlan.Depth(); ++j)
        Line(buffer, 0, mPlan.GridZ(j), mPlan.Right(), mPlan.GridZ(j), colour);
}

void cVQMLotPlanPainter::PaintFoundationStrip(cIHBBuffer* buffer) const
{
    cBufferLock lock(buffer, cIHBBuffer::kLockWrite);
    const uint32 black = Colour(0, 0, 0);
    const int32 r = mPlan.Right();
    const int32 b = mPlan.Bottom();
    const int32 s = cVQMLotPlan::kStripPixels;
    // The strip is two slanted bands, right and bottom, sharing the diagonal from the lot's corner
    // to the outer corner. These lines must close both bands, or the foundation's flood fill would
    // run out of them.
    Line(buffer, r, 0, r + s, s, black);
    Line(buffer, r + s, s, r + s, b + s, black);
    Line(buffer, r, b, r + s, b + s, black);
    Line(buffer, 0, b, s, b + s, black);
    Line(buffer, s, b + s, r + s, b + s, black);
}

void cVQMLotPlanPainter::PaintObject(cIHBBuffer* buffer, const cVQMLotConfigurationObject& object,
                                     bool selected) const
{
    cBufferLock lock(buffer, cIHBBuffer::kLockWrite);
    if (object.mKind == cVQMLotConfigurationObject::kFoundation)
    {
        const uint32 fill = Colour(0, 72, 72);
        const int32 s = cVQMLotPlan::kStripPixels;
        // The shared diagonal parts the bands, so each needs its own seed. Two pixels beyond the
        // edge and 6 along it lies inside the band, past the slanted end, which is only 2 pixels
        // in at that depth.
        JXDrawFloodFill(buffer, mPlan.Right() + 2, s, fill);
        JXDrawFloodFill(buffer, s, mPlan.Bottom() + 2, fill);
        return;
    }
    const uint32 colour = KindColour(object.mKind);
    const cJXRect rect = mPlan.ObjectRect(object);
    // ObjectRect's edges are inclusive while a fill stops before its far edge, hence the + 1:
    // pixels 0 to 32 become the area 0 to 33. The drop edge and the facing mark take the inclusive
    // rect.
    const cJXRect area{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    // At half opacity the grid and the objects painted earlier still show through.
    AlphaFill(colour, kObjectOpacity, buffer, area, &mClip);
    // Selection changes only the outline; the marks keep the colour of the kind.
    DrawRectangleOutline(buffer, area, selected ? Colour(255, 255, 255) : colour, 1);
    if (object.mFirstValue != 0)
        PaintDropEdge(buffer, rect, colour);
    // The middle of the footprint, not mPosition, which may lie elsewhere. It is averaged in
    // metres, so rounding to pixels happens once.
    const int32 cx = mPlan.Pixels((object.mMin[0] + object.mMax[0]) / 2.0f);
    const int32 cy = mPlan.Pixels((object.mMin[1] + object.mMax[1]) / 2.0f);
    Block(buffer, cx, cy, colour);
    PaintFacingMark(buffer, object, rect, cx, cy, colour);
    if (object.mMirrored)
        PaintMirrorArrow(buffer, cx, cy, colour);
    if (object.mPosition[1] != 0.0f)
        PaintElevation(buffer, object.mPosition[1], cx, cy, colour);
}

void cVQMLotPlanPainter::PaintDropEdge(cIHBBuffer* buffer, const cJXRect& rect, uint32 colour) const
{
    // Draws a second right and bottom edge 3 pixels out, joined to the rectangle by slanted lines,
    // so that the object looks raised.
    const int32 d = kDropPixels;
    Line(buffer, rect.right, rect.top + 1, rect.right + d, rect.top + 1 + d, colour);
    Line(buffer, rect.right + d, rect.top + 1 + d, rect.right + d, rect.bottom + d, colour);
    Line(buffer, rect.right, rect.bottom, rect.right + d, rect.bottom + d, colour);
    Line(buffer, rect.left + 1, rect.bottom, rect.left + 1 + d, rect.bottom + d, colour);
    Line(buffer, rect.left + 1 + d, rect.bottom + d, rect.right + d, rect.bottom + d, colour);
}

void cVQMLotPlanPainter::PaintFacingMark(cIHBBuffer* buffer, const cVQMLotConfigurationObject& object,
                                         const cJXRect& rect, int32 cx, int32 cy, uint32 colour) const
{
    // Orientation 0 marks the top edge, 1 the right, 2 the bottom and 3 the left, so each step of
    // cVQMLotObjectEdits::Rotate moves the mark clockwise. The mask keeps larger values in range:
    // 5 counts as 1.
    switch (object.mOrientation & 3)
    {
    case 0:
        // One pixel in from the edge, so the 3-pixel block ends exactly on the object's outline.
        Block(buffer, cx, rect.top + 1, colour);
        break;
    case 1:
        Block(buffer, rect.right - 1, cy, colour);
        break;
    case 2:
        Block(buffer, cx, rect.bottom - 1, colour);
        break;
    default:
        Block(buffer, rect.left + 1, cy, colour);
        break;
    }
}

void cVQMLotPlanPainter::PaintMirrorArrow(cIHBBuffer* buffer, int32 cx, int32 cy, uint32 colour) const
{
    // A double-headed arrow 15 pixels wide, from cx - 7 to cx + 7. It lies along x whatever the
    // orientation.
    const int32 a = kArrowHalf;
    const int32 h = kArrowHead;
    Line(buffer, cx - a, cy, cx + a, cy, colour);
    Line(buffer, cx - a, cy, cx - a + h, cy - h, colour);
    Line(buffer, cx - a, cy, cx - a + h, cy + h, colour);
    Line(buffer, cx + a - h, cy - h, cx + a, cy, colour);
    Line(buffer, cx + a - h, cy + h, cx + a, cy, colour);
}

void cVQMLotPlanPainter::PaintElevation(cIHBBuffer* buffer, float elevation, int32 cx, int32 cy,
                                        uint32 colour) const
{
    if (!mpFont)
        return;
    char text[32];
    ElevationLabel(elevation, text, sizeof text);
    // The length may be taken with strlen because snprintf ends the text even when it has to cut
    // it to the 32 bytes.
    mpFont->DrawTextLine(buffer, cx, cy, text, uint32(std::strlen(text)), colour, kFontColorUnset, &mClip,
                         nullptr);
}

void cVQMLotPlanPainter::ElevationLabel(float elevation, char* text, size_t size)
{
    // Only the plus has to be added, as a negative number prints its own sign. Rounding to one
    // decimal means 0.04 reads "+0.0".
    std::snprintf(text, size, elevation > 0.0f ? "+%.1f" : "%.1f", double(elevation));
}

void cVQMLotPlanPainter::PaintFences(cIHBBuffer* buffer, cIVQMLotConfiguration& configuration) const
{
    cBufferLock lock(buffer, cIHBBuffer::kLockWrite);
    const uint32 colour = Colour(220, 0, 0);
    for (const cIVQMLotConfiguration::FenceSegment& segment : configuration.GetFenceSegmentPositionArray())
        Line(buffer, mPlan.Pixels(cVQMLotPlan::kCellMetres * float(segment[0])),
             mPlan.Pixels(cVQMLotPlan::kCellMetres * float(segment[1])),
             mPlan.Pixels(cVQMLotPlan::kCellMetres * float(segment[2])),
             mPlan.Pixels(cVQMLotPlan::kCellMetres * float(segment[3])), colour);
}

void cVQMLotPlanPainter::Block(cIHBBuffer* buffer, int32 cx, int32 cy, uint32 colour) const
{
    // The far edges are exclusive, so this fills 3 by 3 pixels around the centre. The cast is
    // there because Fill takes a non-const clip and this method is const.
    buffer->Fill(colour, cx - 1, cy - 1, cx + 2, cy + 2, const_cast<cJXRect*>(&mClip));
}
