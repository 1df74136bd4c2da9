#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"

class cIHBFont;

// A see-through rectangle with a 1-pixel border that the player moves and
// resizes over the city view to choose an area: edges and corners resize
// it, the inside moves it, the cursor shows what a drag would do, and while
// dragging it shows its inner size. With neither resizing nor moving
// allowed it is locked: no drag starts.
class cVQMWinResizableOutline : public cHBWin
{
public:
    // What a drag at a position does: 0 moves; the others move edges.
    enum eDragType : uint32
    {
        kMove = 0,
        kLeft = 1,
        kRight = 2,
        kTop = 3,
        kBottom = 4,
        kTopLeft = 5,
        kTopRight = 6,
        kBottomLeft = 7,
        kBottomRight = 8,
    };
    static constexpr uint32 kMoveCursor = 17;
    static constexpr uint32 kHorizontalCursor = 0xC8024B17;
    static constexpr uint32 kVerticalCursor = 0xE8024B13;
    static constexpr uint32 kFallingDiagonalCursor = 0x68024B0E;
    static constexpr uint32 kRisingDiagonalCursor = 0x88024B02;
    // How far from an edge line the pointer still grabs the edge.
    static constexpr int32 kEdgeReach = 4;
    static constexpr int32 kMinimumSize = 8;
    static constexpr uint32 kColorNotSet = 0xFFFFFF01;

    cVQMWinResizableOutline() = default;
    cVQMWinResizableOutline(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cHBWin(manager, keyboard) {}

    void SetResizingAndMoving(bool resizing, bool moving);
    // Packed 0xRRGGBB colours: idle, while dragging and locked;
    // kColorNotSet leaves the default.
    void SetColors(uint32 normal, uint32 dragging, uint32 locked);
    // The label's font, held; without one the start takes the font system's.
    void SetFont(cIHBFont* font);
    // The type and cursor for a position in window coordinates; whether a
    // drag may start there.
    bool GetResizeTypeAndCursorForPosition(int32 x, int32 y, uint32& type, uint32& cursor);
    bool IsDragging() const { return mbDragging; }
    uint32 GetDragType() const { return mDragType; }
    uint32 GetCursorID() const { return mCursorID; }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

protected:
    ~cVQMWinResizableOutline() override;

private:
    void Drag(int32 x, int32 y);
    void FollowPointer(int32 x, int32 y);
    void ShowCursor(uint32 cursorID);
    uint32 CurrentColor() const;
    void DrawSizeLabel(const cJXRect& area, uint32 color);
    void ReleaseFont();

    bool mbResizingAllowed = true;
    bool mbMovingAllowed = true;
    bool mbDragging = false;
    uint32 mDragType = kMove;
    uint32 mNormalColor = kColorNotSet;
    uint32 mDraggingColor = kColorNotSet;
    uint32 mLockedColor = kColorNotSet;
    uint32 mCursorID = 0;
    cJXPoint mAnchor;
    cIHBFont* mpFont = nullptr;
    // Fonts of the font system go back through it.
    bool mbSystemFont = false;
};
