/*
 * A press picks a drag type from the edges near the pointer and takes the mouse capture. While the
 * capture lasts, moves go to Drag, which shifts the window or changes its area; without it they go
 * to FollowPointer, which only updates the cursor. The release gives the capture back. Painting
 * reads the same dragging mark to choose the border colour and to decide whether the size label is
 * drawn.
 */
#include "VQMUI/Windows/cVQMWinResizableOutline.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdio>

namespace
{
constexpr uint32 kDefaultNormal = 0x000000;
constexpr uint32 kDefaultDragging = 0xFFFFFF;
constexpr uint32 kDefaultLocked = 0xC80000;
constexpr uint32 kFontSize = 14;
constexpr int32 kLabelInset = 8;
constexpr uint32 kLabelFlags = 0x8000000;
constexpr auto kLineLock = cIHBBuffer::eLockFlags(0x8004);

// Both ends are included: with a reach of 4, the line at 0 is grabbed from -4 to 4, so positions
// just outside the window count too.
bool Near(int32 value, int32 line)
{
    return value >= line - cVQMWinResizableOutline::kEdgeReach &&
           value <= line + cVQMWinResizableOutline::kEdgeReach;
}

struct tEdges
{
    bool left, right, top, bottom;
};

// The drag type and cursor by which edges the pointer is near.
void TypeForEdges(const tEdges& near, uint32& type, uint32& cursor)
{
    using o = cVQMWinResizableOutline;
    if (near.left)
        type = near.top ? o::kTopLeft : (near.bottom ? o::kBottomLeft : o::kLeft);
    else if (near.right)
        type = near.top ? o::kTopRight : (near.bottom ? o::kBottomRight : o::kRight);
    else
        type = near.top ? o::kTop : (near.bottom ? o::kBottom : o::kMove);
    // Indexed by the drag type, so the order must follow eDragType: entry 5, kTopLeft, is the
    // falling diagonal and entry 6, kTopRight, the rising one.
    static constexpr uint32 kCursors[] = {
        o::kMoveCursor,           o::kHorizontalCursor,     o::kHorizontalCursor,
        o::kVerticalCursor,       o::kVerticalCursor,       o::kFallingDiagonalCursor,
        o::kRisingDiagonalCursor, o::kRisingDiagonalCursor, o::kFallingDiagonalCursor};
    cursor = kCursors[type];
}
} // namespace

cVQMWinResizableOutline::~cVQMWinResizableOutline()
{
    ReleaseFont();
}

// The permissions are consulted when a drag starts; one already under way is not stopped by a
// change here.
void cVQMWinResizableOutline::SetResizingAndMoving(bool resizing, bool moving)
{
    mbResizingAllowed = resizing;
    mbMovingAllowed = moving;
}

void cVQMWinResizableOutline::SetColors(uint32 normal, uint32 dragging, uint32 locked)
{
    mNormalColor = normal;
    mDraggingColor = dragging;
    mLockedColor = locked;
}

void cVQMWinResizableOutline::SetFont(cIHBFont* font)
{
    // The new font is referenced before the old one is released, so passing the font already in
    // use cannot destroy it in between.
    if (font)
        font->AddRef();
    ReleaseFont();
    mpFont = font;
}

// The type and cursor are filled in even when the answer is false; FollowPointer ignores the
// answer and uses the cursor. In a window 6 wide, x = 3 is near both sides and counts as left.
bool cVQMWinResizableOutline::GetResizeTypeAndCursorForPosition(int32 x, int32 y, uint32& type,
                                                                uint32& cursor)
{
    tEdges near{Near(x, 0), false, Near(y, 0), false};
    // The left and top edges win over the right and bottom ones.
    near.right = !near.left && Near(x, GetW());
    near.bottom = !near.top && Near(y, GetH());
    TypeForEdges(near, type, cursor);
    return mbResizingAllowed && (type != kMove || mbMovingAllowed);
}

bool cVQMWinResizableOutline::Init()
{
    // A repeated call stops here, so the font is not acquired a second time.
    if (GetFlag(Initialized))
        return true;
    // A private buffer must let the city show through.
    if (GetFlag(PBuff))
    {
        SetFlag(PBuffTrans, true);
        SetFlag(PBuffErase, true);
    }
    cHBWin::Init();
    // Colours set before Init survive. The marker has bits above 0xFFFFFF, so it cannot be
    // mistaken for a packed colour.
    if (mNormalColor == kColorNotSet)
        mNormalColor = kDefaultNormal;
    if (mDraggingColor == kColorNotSet)
        mDraggingColor = kDefaultDragging;
    if (mLockedColor == kColorNotSet)
        mLockedColor = kDefaultLocked;
    // A font given through SetFont beforehand is kept, and nothing is taken from the font system.
    if (cIHBFontSys* fonts = JX::FO(); fonts && !mpFont)
    {
        mpFont = fonts->FontAcquire(cJXString("Arial MT"), 0, kFontSize, 0, true);
        mbSystemFont = true;
    }
    ShowCursor(mbMovingAllowed ? kMoveCursor : 0);
    return true;
}

bool cVQMWinResizableOutline::Shutdown()
{
    ReleaseFont();
    return cHBWin::Shutdown();
}

void cVQMWinResizableOutline::ReleaseFont()
{
    // Both Shutdown and the destructor come here; the pointer is cleared after the first release,
    // so the second call does nothing.
    if (!mpFont)
        return;
    if (cIHBFontSys* fonts = JX::FO(); fonts && mbSystemFont)
        fonts->FontRelease(mpFont);
    else
        mpFont->Release();
    mpFont = nullptr;
    mbSystemFont = false;
}

void cVQMWinResizableOutline::ShowCursor(uint32 cursorID)
{
    mCursorID = cursorID;
    cIHBCursorManager* cursors = GetCursorManager();
    // An ID of 0, or no cursor manager, sets a null cursor.
    SetCursor(cursors && cursorID != 0 ? cursors->GetCursor(cursorID) : nullptr, true);
}

// ---------------------------------------------------------------------------
// The mouse

bool cVQMWinResizableOutline::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    uint32 type = kMove;
    uint32 cursor = 0;
    // A refused press takes no capture, so the moves that follow still go to FollowPointer.
    if (!GetResizeTypeAndCursorForPosition(x, y, type, cursor))
        return true;
    mDragType = type;
    mbDragging = true;
    HBSetCapture();
    mAnchor = {x, y};
    InvalidateSelf();
    return true;
}

bool cVQMWinResizableOutline::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (HBAmCapturing())
        Drag(x, y);
    else
        FollowPointer(x, y);
    // A move keeps its anchor: the window moves under the pointer.
    if (!(mbDragging && mDragType == kMove))
        mAnchor = {x, y};
    return true;
}

void cVQMWinResizableOutline::Drag(int32 x, int32 y)
{
    if (mDragType == kMove)
    {
        // Positions are relative to the window. After a press at (30, 20), a pointer at (35, 22)
        // shifts the window by (5, 2), which puts the pointer back at (30, 20) within it. Updating
        // the anchor would break the next step.
        if (mbDragging)
            HBWinOffset(x - mAnchor.x, y - mAnchor.y);
        return;
    }
    const cJXRect area = GetArea();
    cJXRect edges = area;
    const uint32 type = mDragType;
    // The pointer is measured from the old left and top, so the right and bottom edges are
    // computed from those as well. With left at 100, x = -10 moves the left edge to 90, and x =
    // 150 moves the right edge to 250.
    if (type == kLeft || type == kTopLeft || type == kBottomLeft)
        edges.left = area.left + x;
    if (type == kRight || type == kTopRight || type == kBottomRight)
        edges.right = area.left + x;
    if (type == kTop || type == kTopLeft || type == kTopRight)
        edges.top = area.top + y;
    if (type == kBottom || type == kBottomLeft || type == kBottomRight)
        edges.bottom = area.top + y;
    // The left and top edges give way, whichever edge was dragged.
    if (edges.left > edges.right - kMinimumSize)
        edges.left = edges.right - kMinimumSize;
    // With top at 100 and bottom at 200, dragging the top to y = 95 gives 195. That is past 200 -
    // 8, so the top stops at 192.
    if (edges.top > edges.bottom - kMinimumSize)
        edges.top = edges.bottom - kMinimumSize;
    if (edges == area)
        return;
    SetArea(edges);
    InvalidateSelfAndParents();
}

void cVQMWinResizableOutline::FollowPointer(int32 x, int32 y)
{
    uint32 type = kMove;
    uint32 cursor = 0;
    GetResizeTypeAndCursorForPosition(x, y, type, cursor);
    if (cursor != mCursorID)
        ShowCursor(cursor);
    // This is reached only without the capture, so a drag still marked here has lost it. Clearing
    // the mark and repainting brings back the idle colour and removes the label.
    if (mbDragging)
    {
        mbDragging = false;
        InvalidateSelf();
    }
}

bool cVQMWinResizableOutline::HBOnMouseUpL(int32, int32, uint32)
{
    // A release without the capture changes nothing; a leftover dragging mark is cleared by the
    // next move.
    if (!HBAmCapturing())
        return true;
    mbDragging = false;
    mDragType = kMove;
    HBReleaseCapture();
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Painting

uint32 cVQMWinResizableOutline::CurrentColor() const
{
    // Dragging wins over the permissions, and the locked colour needs both of them to be off.
    if (mbDragging)
        return mDraggingColor;
    return mbResizingAllowed || mbMovingAllowed ? mNormalColor : mLockedColor;
}

bool cVQMWinResizableOutline::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    const uint32 color = CurrentColor();
    cIHBBuffer* target = GetBufferToDrawTo();
    // One lock covers the four lines and the label, and is undone with the same flags. If it is
    // refused, nothing is drawn.
    if (!target || !target->Lock(kLineLock))
        return true;
    // The right and bottom of the area lie just outside it, hence the - 1: an area from 0 to 100
    // has its last line at 99.
    surface.Line(area.left, area.top, area.left, area.bottom - 1, color);
    surface.Line(area.left, area.top, area.right - 1, area.top, color);
    surface.Line(area.right - 1, area.top, area.right - 1, area.bottom - 1, color);
    surface.Line(area.left, area.bottom - 1, area.right - 1, area.bottom - 1, color);
    if (mbDragging)
        DrawSizeLabel(area, color);
    target->Unlock(kLineLock);
    return true;
}

// The size inside the border: what the area holds.
void cVQMWinResizableOutline::DrawSizeLabel(const cJXRect& area, uint32 color)
{
    cIHBBuffer* target = GetBufferToDrawTo();
    if (!mpFont || !target)
        return;
    char label[32];
    // An area of 100 by 60 reads "98 x 58". Two ten-digit numbers, the separator and the
    // terminator take 24 bytes, so the text always fits.
    const int length = std::snprintf(label, sizeof label, "%u x %u", unsigned(area.Width() - 2),
                                     unsigned(area.Height() - 2));
    // The font may be shared with other users, so its antialiasing setting is put back after the
    // label is drawn.
    const int antialiasing = mpFont->GetAntialiasing();
    mpFont->SetAntialiasing(1);
    mpFont->DrawTextLine(target, area.left + kLabelInset, area.top + kLabelInset, label, uint32(length),
                         ConvertPackedRGBToNative(color), kLabelFlags, nullptr, nullptr);
    mpFont->SetAntialiasing(antialiasing);
}
