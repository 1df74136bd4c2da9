// The tree view's layout, scroll bars and painting.
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
constexpr uint32 kTreeScrollNotice = 0x887113A3;
constexpr uint32 kTreeDefaultScrollbarSize = 16;
constexpr int kTreeHorizontal = 1;
constexpr int kTreeVertical = 2;

// Division that rounds toward negative infinity, where plain C++ division rounds toward zero. The
// divisor must be positive. FloorDiv(-5, 4) becomes -((5 + 3) / 4) = -2, while -5 / 4 would give
// -1.
int64 FloorDiv(int64 a, int64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Rounds up by flooring the negated value: CeilDiv(5, 4) is -FloorDiv(-5, 4) = 2.
int64 CeilDiv(int64 a, int64 b)
{
    return -FloorDiv(-a, b);
}

int32 Clamp32(int64 value)
{
    return int32(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}

// Without a font the width is 0, so layout still works for such a node; DrawItemText draws no text
// for it either.
uint32 TextWidth(cIHBFont* font, const cJXString& text)
{
    return font ? font->GetStringWidth(text.Data(), text.Strlen()) : 0;
}

// Counts a layout in progress; a nested one (from a scroll bar's notice)
// is skipped.
struct LayoutGuard
{
    LayoutGuard() { ++nAlreadyHere; }
    ~LayoutGuard() { --nAlreadyHere; }
    LayoutGuard(const LayoutGuard&) = delete;
    LayoutGuard& operator=(const LayoutGuard&) = delete;
    static inline int nAlreadyHere = 0;
};
} // namespace

// ---------------------------------------------------------------------------
// Layout

void cHBWinTreeView::LayoutIfNeeded()
{
    if (mbNeedsRecalc && mpRootNode)
        RecalculateAll();
}

// Brings a stale layout up to date first, so callers get a count that matches the current tree.
uint32 cHBWinTreeView::GetRowCount()
{
    LayoutIfNeeded();
    return mnRowCount;
}

// Half of what the icon is wider than the expand box. Adding it to the indent puts a child's box
// centre under the middle of its parent's icon. With an icon of 16 and a box of 9 this is (16 - 9)
// / 2 = 3. The size test also keeps the unsigned subtraction from wrapping.
uint32 cHBWinTreeView::Pad() const
{
    if (!(mnTVFlags & kTVDisplayNodeIcons) || mnIconSize <= mnMinMaxBoxSize)
        return 0;
    return (mnIconSize - mnMinMaxBoxSize) / 2;
}

// Rebuilds the layout in dependent steps: rows give the count and width, these decide the scroll
// bars, the bars reduce the view area, and the view area sets the bar ranges. Moving a step ahead
// of its input would make it work with values from the previous layout.
void cHBWinTreeView::RecalculateAll()
{
    if (LayoutGuard::nAlreadyHere || !mpRootNode)
        return;
    LayoutGuard guard;
    mRows.clear();
    // ListRows sets mnRow just for nodes that get a row, so the flag is cleared first; a node left
    // unlisted keeps an old mnRow that must not be used.
    for (auto& entry : mNodeMap)
        entry.second->mbListed = false;
    int64 width = 0;
    ListRows(mpRootNode, 0, width);
    mnRowCount = uint32(mRows.size());
    SizeContentBuffer(width);
    CheckForScrollbars(width);
    LayoutScrollbars();
    // Without a bar the user could not scroll back, so the offset returns to zero together with
    // the bar.
    if (!mpHorizontalScrollbar)
        mnHorizontalScroll = 0;
    if (!mpVerticalScrollbar)
        mnFirstVisibleRow = 0;
    const int64 scrollbar = mnScrollbarSize;
    int64 viewWidth = GetW() - 2 * int64(mnGutterX) - (mpVerticalScrollbar ? scrollbar : 0);
    int64 viewHeight = GetH() - 2 * int64(mnGutterY) - (mpHorizontalScrollbar ? scrollbar : 0);
    // The view is cut to the buffer's size, so a short tree, or the 1 by 1 fallback buffer, is
    // copied at its own size and not stretched over the window.
    if (mpContentBuffer)
    {
        viewWidth = std::min<int64>(viewWidth, mpContentBuffer->Width());
        viewHeight = std::min<int64>(viewHeight, mpContentBuffer->Height());
    }
    viewWidth = std::max<int64>(viewWidth, 0);
    viewHeight = std::max<int64>(viewHeight, 0);
    mSourceRect = {0, 0, int32(viewWidth), int32(viewHeight)};
    mDestRect = {int32(mnGutterX), int32(mnGutterY), int32(mnGutterX + viewWidth),
                 int32(mnGutterY + viewHeight)};
    // Full rows round down and visible rows round up: a view 100 high with rows of 18 has 5 full
    // rows and 6 at least partly visible.
    mnFullVisibleRows = uint32(viewHeight / mnRowHeight);
    mnVisibleRows = uint32(CeilDiv(viewHeight, mnRowHeight));
    // Needs mnFullVisibleRows from above and settles mnFirstVisibleRow, from which the last
    // visible row is then computed.
    UpdateScrollbarValues(width);
    mnLastVisibleRow = uint32(std::max<int64>(int64(mnFirstVisibleRow) + mnVisibleRows - 1, 0));
    mbNeedsRecalc = false;
}

// Walks the tree depth first and appends each displayed node to mRows, widening width to the right
// edge of the widest one. DrawNode counts rows in the same order, so the two walks must follow the
// same rules for a hidden root and for collapsed nodes.
void cHBWinTreeView::ListRows(tNode* node, uint32 depth, int64& width)
{
    const bool shown = !node->mbIsRoot || (mnTVFlags & kTVDisplayRoot);
    if (shown)
    {
        node->mnRow = uint32(mRows.size());
        node->mbListed = true;
        mRows.push_back(node);
        // Equals the x at which DrawNode hands the node to DrawItem. With a box of 9, icon gutter
        // of 4 and pad of 3, a node at depth 1 starts at 16 * 2 = 32; DrawNode reaches it as 16 *
        // 1 + 3 + 4 + 9.
        const int64 x0 = node->mbIsRoot ? 0 : int64(mnIconGutter + mnMinMaxBoxSize + Pad()) * (depth + 1);
        width = std::max<int64>(width,
                                x0 + 3 + mnIconSize + mnIconGutter + TextWidth(node->mpFont, node->msText));
    }
    // A hidden root is passed through even when it is not expanded, since it has no row on which
    // the user could expand it.
    if (shown && !node->mbExpanded)
        return;
    // The root's children stay at depth 0 whether or not the root itself is shown.
    const uint32 childDepth = node->mbIsRoot ? depth : depth + 1;
    for (tNode* child : node->mChildren)
        ListRows(child, childDepth, width);
}

// The buffer is as wide as the whole content but at most one row taller than the window.
// Horizontal scrolling can therefore shift the copied area, while vertical scrolling redraws from
// another first row. 1000 rows of 18 in a window 200 high need a height of 218, not 18000.
void cHBWinTreeView::SizeContentBuffer(int64 width)
{
    if (!mpContentBuffer)
        return;
    uint32 bufferWidth = 1, bufferHeight = 1;
    if (mnRowCount)
    {
        bufferWidth = uint32(std::clamp<int64>(width, 1, INT32_MAX));
        bufferHeight = uint32(std::clamp<int64>(
            std::min<int64>(int64(mnRowCount) * mnRowHeight, int64(std::max(GetH(), 0)) + mnRowHeight), 1,
            INT32_MAX));
    }
    // An unchanged size keeps the existing buffer and spares the teardown and new allocation.
    if (mpContentBuffer->Width() == bufferWidth && mpContentBuffer->Height() == bufferHeight)
        return;
    const cHBBufferColorType type{cHBBufferColorType::kColorTypeScreen, 0};
    mpContentBuffer->Uninitialize();
    // Too large a picture: the view shows nothing rather than failing.
    if (!mpContentBuffer->Init(bufferWidth, bufferHeight, type))
        mpContentBuffer->Init(1, 1, type);
}

// Positive need means the content does not fit: pixels across, rows down. The row count must
// already be current.
void cHBWinTreeView::CheckForScrollbars(int64 contentWidth)
{
    int64 horizontalNeed = contentWidth + 2 * int64(mnGutterX) - GetW();
    int64 verticalNeed = int64(mnRowCount) - FloorDiv(GetH() - 2 * int64(mnGutterY), mnRowHeight);
    // One bar takes room from the other direction and may make the second bar necessary. With 5
    // rows of 20 in a height of 100 and no gutter, verticalNeed is 0; a horizontal bar of 16 adds
    // 1, so a vertical bar appears too.
    if (horizontalNeed > 0 && verticalNeed <= 0)
        verticalNeed += CeilDiv(mnScrollbarSize, mnRowHeight);
    else if (verticalNeed > 0 && horizontalNeed <= 0)
        horizontalNeed += mnScrollbarSize;
    if (horizontalNeed > 0)
        CreateScrollbar(false);
    else
        DeleteScrollbar(false);
    if (verticalNeed > 0)
        CreateScrollbar(true);
    else
        DeleteScrollbar(true);
}

// Returns false if a child with this id already exists, so each layout can call it again without
// making a second bar. The members are set last, after the bar has become a child; an earlier
// failure leaves them as they were.
bool cHBWinTreeView::CreateScrollbar(bool vertical)
{
    const uint32 id = vertical ? kVerticalScrollbarID : kHorizontalScrollbarID;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (ChildExists(id) || !controls)
        return false;
    cIHBWinScrollbar* made =
        controls->CreateScrollbar(id, vertical ? kTreeVertical : kTreeHorizontal, 0, 0, 0);
    if (!made)
        return false;
    // The smart pointer takes hold before the creation reference is released; in the reverse order
    // the bar could be destroyed while still in use.
    cJXAutoRefCount<cIHBWinScrollbar> bar(made);
    made->Release();
    if (!ChildAdd(bar->AsIHBWin()))
        return false;
    cJXRect piece;
    cIHBBuffer* image = nullptr;
    int unused = 0;
    cIHBWin* window = bar->AsIHBWin();
    // A bar with an image sets the thickness by its own width or height; one without an image is
    // given the default of 16. Both bars share mnScrollbarSize, so the one created last decides
    // it.
    if (bar->GetImage(piece, image, unused))
        mnScrollbarSize = uint32(std::max(0, vertical ? window->GetW() : window->GetH()));
    else
    {
        mnScrollbarSize = kTreeDefaultScrollbarSize;
        vertical ? window->SetW(int32(mnScrollbarSize)) : window->SetH(int32(mnScrollbarSize));
    }
    (vertical ? mpVerticalScrollbar : mpHorizontalScrollbar) = bar;
    (vertical ? mbHasVerticalScrollbar : mbHasHorizontalScrollbar) = true;
    return true;
}

// Does nothing more than clear the flag if there is no bar, so a layout can call it each time.
void cHBWinTreeView::DeleteScrollbar(bool vertical)
{
    cJXAutoRefCount<cIHBWinScrollbar>& bar = vertical ? mpVerticalScrollbar : mpHorizontalScrollbar;
    (vertical ? mbHasVerticalScrollbar : mbHasHorizontalScrollbar) = false;
    if (!bar)
        return;
    // The local reference keeps the bar alive while the member is cleared, so code that runs
    // during ChildDelete already finds the view without this bar.
    cJXAutoRefCount<cIHBWinScrollbar> gone = bar;
    bar = nullptr;
    if (ChildExists(gone->AsIHBWin()))
        ChildDelete(gone->AsIHBWin());
}

// With both bars present each one ends short of the other, leaving the bottom right corner free so
// they do not overlap.
void cHBWinTreeView::LayoutScrollbars()
{
    const int32 size = int32(mnScrollbarSize);
    if (mpVerticalScrollbar)
        mpVerticalScrollbar->AsIHBWin()->SetArea(GetW() - size, 0, GetW(),
                                                 GetH() - (mpHorizontalScrollbar ? size : 0));
    if (mpHorizontalScrollbar)
        mpHorizontalScrollbar->AsIHBWin()->SetArea(0, GetH() - size,
                                                   GetW() - (mpVerticalScrollbar ? size : 0), GetH());
}

// Sets the range to 0..maximum, then pulls a value beyond the new end back to it, as happens when
// nodes collapse. Line and page counts are written just when the range changes.
void cHBWinTreeView::SetBarRange(cIHBWinScrollbar* bar, int32 maximum, uint32 lines, uint32 pages)
{
    int lowest = 0, highest = 0;
    bar->GetMinMax(lowest, highest);
    if (highest != maximum || lowest != 0)
    {
        bar->SetMinMax(0, maximum);
        bar->SetLineAndPageCount(lines, pages);
    }
    if (bar->GetValue() > maximum)
        bar->SetValue(maximum);
}

void cHBWinTreeView::UpdateScrollbarValues(int64 contentWidth)
{
    const int64 scrollbar = mnScrollbarSize;
    if (mpHorizontalScrollbar)
    {
        // The furthest scroll position puts the content's right edge at the edge of the view.
        // Content 300 wide, gutters of 2, a window of 200 and a vertical bar of 16 give 300 + 4 -
        // 200 + 16 = 120, which is 300 less the 180 visible.
        const int32 maximum = Clamp32(std::max<int64>(
            contentWidth + 2 * int64(mnGutterX) - GetW() + (mpVerticalScrollbar ? scrollbar : 0), 0));
        SetBarRange(mpHorizontalScrollbar, maximum, uint32(maximum), uint32(maximum));
        // Read back after SetBarRange, which may have lowered the value, so the view's offset
        // agrees with the bar.
        mnHorizontalScroll = std::max(mpHorizontalScrollbar->GetValue(), 0);
    }
    if (mpVerticalScrollbar)
    {
        const int32 maximum =
            Clamp32(std::max<int64>(int64(mnRowCount) - mnFullVisibleRows +
                                        (mpHorizontalScrollbar ? CeilDiv(scrollbar, mnRowHeight) : 0),
                                    0));
        // Pages round up, so 50 rows with 12 fully visible make 5. With no full row the maximum is
        // used, which avoids dividing by zero.
        const uint32 pages =
            mnFullVisibleRows ? uint32(CeilDiv(mnRowCount, mnFullVisibleRows)) : uint32(maximum);
        SetBarRange(mpVerticalScrollbar, maximum, uint32(maximum), pages);
        mnFirstVisibleRow = uint32(std::max(mpVerticalScrollbar->GetValue(), 0));
    }
}

// Scrolling moves the offsets and asks for a repaint; rows and bar ranges stay valid, so no new
// layout is needed. The message still goes on to the base class.
bool cHBWinTreeView::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::Command && message.mData1 == kTreeScrollNotice)
    {
        if (message.mData2 == kHorizontalScrollbarID && mpHorizontalScrollbar)
            mnHorizontalScroll = std::max(mpHorizontalScrollbar->GetValue(), 0);
        else if (message.mData2 == kVerticalScrollbarID && mpVerticalScrollbar)
        {
            mnFirstVisibleRow = uint32(std::max(mpVerticalScrollbar->GetValue(), 0));
            // The last visible row stops at the final row: first row 45 with 10 visible out of 50
            // gives min(54, 49) = 49.
            const int64 last =
                std::min<int64>(int64(mnFirstVisibleRow) + mnVisibleRows - 1, int64(mnRowCount) - 1);
            mnLastVisibleRow = uint32(std::max<int64>(last, 0));
        }
        InvalidateSelfAndParents();
    }
    return cHBWin::DoMessage(message);
}

// ---------------------------------------------------------------------------
// Painting

cJXPoint cHBWinTreeView::ContentToWindow(int32 x, int32 y) const
{
    return {x - mnHorizontalScroll + int32(mnGutterX), y + int32(mnGutterY)};
}

// Splits the colour as 0xRRGGBB and ignores the top byte, matching the mask HBPaint applies for
// the surface.
uint32 cHBWinTreeView::NativeBackground(cIHBBuffer* buffer) const
{
    return buffer->ConvertRGBValueToNative(uint8(mnBackgroundColor >> 16), uint8(mnBackgroundColor >> 8),
                                           uint8(mnBackgroundColor));
}

// Draws the visible rows into the content buffer, then copies that to the window in one step.
// Layout must come first because it sizes the buffer and sets the row range that DrawNode relies
// on.
bool cHBWinTreeView::HBPaint()
{
    LayoutIfNeeded();
    cHBWinSurface surface(*this, GetDrawArea());
    const bool fill = mnTVFlags & kTVFillBackground;
    if (fill)
        surface.Fill(surface.Area(), mnBackgroundColor & 0xFFFFFF);
    if (mRows.empty())
        return true;
    if (mbSelectionListDirty)
        CompactSelection();
    if (!mpContentBuffer || !mpRootNode)
        return true;
    if (fill)
        mpContentBuffer->Fill(NativeBackground(mpContentBuffer), nullptr);
    uint32 row = 0;
    std::vector<bool> moreBelow;
    DrawNode(mpRootNode, row, 0, moreBelow, true);
    const cJXRect& area = surface.Area();
    // Horizontal scrolling happens here: the source window slides over the full-width buffer while
    // the destination stays put.
    const cJXRect source{mSourceRect.left + mnHorizontalScroll, mSourceRect.top,
                         mSourceRect.right + mnHorizontalScroll, mSourceRect.bottom};
    const cJXRect destination{area.left + mDestRect.left, area.top + mDestRect.top,
                              area.left + mDestRect.right, area.top + mDestRect.bottom};
    if (!source.IsEmpty())
        surface.Blt(mpContentBuffer, source, destination);
    return true;
}

// Visits displayed nodes from the root, with row as a running count shared by the whole recursion.
// Rows above the first visible one are counted but not drawn, and the walk ends after the last
// visible one. moreBelow holds one entry per non-root ancestor, telling whether that ancestor has
// later siblings.
void cHBWinTreeView::DrawNode(tNode* node, uint32& row, uint32 depth, std::vector<bool>& moreBelow,
                              bool lastChild)
{
    // Cleared before drawing, so a node scrolled off the top does not keep rectangles from an
    // earlier paint.
    node->mbBoxRectValid = node->mbIconRectValid = node->mbTextRectValid = false;
    const bool hiddenRoot = node->mbIsRoot && !(mnTVFlags & kTVDisplayRoot);
    if (!hiddenRoot)
    {
        const bool lines = mnTVFlags & kTVDisplayTreeLines;
        const int32 box = int32(mnMinMaxBoxSize);
        const int32 half = box / 2;
        const int32 pad = int32(Pad());
        const int32 x = node->mbIsRoot ? 0 : (box + pad + int32(mnIconGutter)) * int32(depth) + pad;
        // Row 12 with first visible row 10 and height 18 lands at y = 36. The 64-bit subtraction
        // allows a negative result for rows above the view.
        const int32 y = Clamp32((int64(row) - mnFirstVisibleRow) * mnRowHeight);
        if (row >= mnFirstVisibleRow)
        {
            if (!node->mbIsRoot && lines)
                DrawNodeLines(node, row, x, depth, moreBelow, lastChild);
            if (lines && node->mbExpanded && node->HasChildren())
            {
                // This is the middle of the node's own icon and equals the centre of its
                // children's boxes, so the line leads down to them. It is drawn before the item,
                // which lets the icon cover its upper end.
                const int32 centre = node->mbIsRoot ? pad + half : x + box + int32(mnIconGutter) + pad + half;
                const int32 rowHeight = int32(mnRowHeight);
                mpContentBuffer->DrawLine(centre, y + rowHeight / 2, centre, y + rowHeight, mnLineColor,
                                          mnLineThickness);
            }
            DrawItem(mpContentBuffer, node, node->mbIsRoot ? 0 : x + int32(mnIconGutter) + box, y);
        }
        // This return comes before the push below, so moreBelow stays balanced.
        if (++row > mnLastVisibleRow || !node->mbExpanded)
            return;
    }
    const bool pushed = !node->mbIsRoot;
    if (pushed)
        moreBelow.push_back(!lastChild);
    const uint32 childDepth = node->mbIsRoot ? depth : depth + 1;
    for (size_t index = 0; index < node->mChildren.size() && row <= mnLastVisibleRow; ++index)
        DrawNode(node->mChildren[index], row, childDepth, moreBelow, index + 1 == node->mChildren.size());
    if (pushed)
        moreBelow.pop_back();
}

void cHBWinTreeView::DrawNodeLines(tNode* node, uint32 row, int32 x, uint32 depth,
                                   const std::vector<bool>& moreBelow, bool lastChild)
{
    const int32 box = int32(mnMinMaxBoxSize);
    const int32 half = box / 2;
    const int32 pad = int32(Pad());
    const int32 step = box + pad + int32(mnIconGutter);
    const int32 rowHeight = int32(mnRowHeight);
    const int32 y = Clamp32((int64(row) - mnFirstVisibleRow) * mnRowHeight);
    // An ancestor with later siblings needs its vertical line carried through this row to reach
    // them.
    for (size_t level = 0; level < moreBelow.size() && level < depth; ++level)
        if (moreBelow[level])
        {
            const int32 lineX = pad + half + step * int32(level);
            mpContentBuffer->DrawLine(lineX, y, lineX, y + rowHeight, mnLineColor, mnLineThickness);
        }
    const int32 boxTop = y + (rowHeight - box) / 2;
    if (!node->HasChildren())
    {
        DrawLeafConnector(x, boxTop, row, lastChild);
        return;
    }
    node->mBoxRect = {x, boxTop, x + box, boxTop + box};
    node->mbBoxRectValid = true;
    DrawRectangleOutline(mpContentBuffer, node->mBoxRect, uint32(mnLineColor), mnLineThickness);
    // For an odd box size this makes the stroke even, so the sign sits exactly on the centre. A
    // box of 9 gives half 4, stroke 4, margin 2 and a line from 2 to 6; a box of 11 gives half 5,
    // stroke 4, margin 3 and a line from 3 to 7.
    const int32 stroke = half - ((box & 1) == ((box >> 1) & 1) ? 1 : 0);
    const int32 margin = (box - stroke) / 2;
    mpContentBuffer->DrawLine(x + margin, boxTop + half, x + margin + stroke, boxTop + half, mnLineColor,
                              mnLineThickness);
    // The horizontal stroke alone is a minus; a collapsed node gets the vertical one as well,
    // making a plus.
    if (!node->mbExpanded)
        mpContentBuffer->DrawLine(x + half, boxTop + margin, x + half, boxTop + margin + stroke, mnLineColor,
                                  mnLineThickness);
}

void cHBWinTreeView::DrawLeafConnector(int32 x, int32 boxTop, uint32 row, bool lastChild)
{
    const int32 box = int32(mnMinMaxBoxSize);
    const int32 midX = x + box / 2;
    const int32 midY = boxTop + box / 2;
    const int32 y = Clamp32((int64(row) - mnFirstVisibleRow) * mnRowHeight);
    cIHBBuffer* buffer = mpContentBuffer;
    buffer->DrawLine(midX, midY, x + box, midY, mnLineColor, mnLineThickness);
    // With the root hidden, row 0 has nothing above it to join, so the upward line is left out.
    if ((mnTVFlags & kTVDisplayRoot) || row != 0)
        buffer->DrawLine(midX, midY, midX, y, mnLineColor, mnLineThickness);
    if (!lastChild)
        buffer->DrawLine(midX, midY, midX, y + int32(mnRowHeight), mnLineColor, mnLineThickness);
    // Without icons the line runs one box width further, into the icon column that DrawItem leaves
    // empty.
    const int32 reach = int32(mnIconGutter) + ((mnTVFlags & kTVDisplayNodeIcons) ? 0 : box);
    buffer->DrawLine(x + box, midY, x + box + reach, midY, mnLineColor, mnLineThickness);
}

// A selected icon of -1 means there is none, and the unselected one is used. The result may still
// be out of range, which DrawItem checks.
int32 cHBWinTreeView::ItemIcon(const tNode* node) const
{
    if (node->mbExpanded && node->HasChildren())
        return node->mbSelected && node->mnIconExpandedSelected != -1 ? node->mnIconExpandedSelected
                                                                      : node->mnIconExpanded;
    return node->mbSelected && node->mnIconSelected != -1 ? node->mnIconSelected : node->mnIconNormal;
}

void cHBWinTreeView::DrawItem(cIHBBuffer* buffer, tNode* node, int32 x, int32 y)
{
    // The node's rectangles are recorded just when drawing into the content buffer; drawing into
    // another buffer, at other coordinates, must not overwrite them.
    const bool ownBuffer = buffer == mpContentBuffer;
    const int32 rowHeight = int32(mnRowHeight);
    const int32 icon = ItemIcon(node);
    if ((mnTVFlags & kTVDisplayNodeIcons) && icon >= 0 && size_t(icon) < mImages.size() &&
        mImages[size_t(icon)].mpBuffer)
    {
        const IconImage& image = mImages[size_t(icon)];
        // Centres the image in its cell: one 12 wide in a cell of 16 starts 2 pixels in. The
        // recorded rectangle still covers the whole cell and row height.
        const int32 left = x + (int32(mnIconSize) - image.mArea.Width()) / 2;
        const int32 top = y + (rowHeight - image.mArea.Height()) / 2;
        buffer->Blt(image.mpBuffer, image.mArea,
                    {left, top, left + image.mArea.Width(), top + image.mArea.Height()}, nullptr);
        if (ownBuffer)
        {
            node->mIconRect = {x, y, x + int32(mnIconSize), y + rowHeight};
            node->mbIconRectValid = true;
        }
    }
    // The icon column is reserved even when no icon is drawn, which keeps texts aligned and agrees
    // with the width measured in ListRows.
    const int32 textLeft = x + int32(mnIconSize + mnIconGutter);
    const cJXRect textRect{textLeft, y, textLeft + int32(TextWidth(node->mpFont, node->msText)) + 3,
                           y + rowHeight};
    DrawItemText(buffer, node, textRect);
    if (ownBuffer)
    {
        node->mTextRect = textRect;
        node->mbTextRectValid = true;
    }
}

// The selection is filled before the check for a font and text, so a selected node with empty text
// still shows a mark.
void cHBWinTreeView::DrawItemText(cIHBBuffer* buffer, tNode* node, const cJXRect& textRect)
{
    const uint32 highlight = GetHighlightColor();
    if (node->mbSelected && !mbDropAbove)
        buffer->Fill(highlight, textRect, nullptr);
    else if (node->mbSelected)
    {
        // For a drop above the node, the text area gets a colour halfway between text background
        // and highlight. Channels are averaged separately, and the sums are computed as int, so
        // 255 + 255 does not wrap.
        uint8 r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
        buffer->ConvertNativeValueToRGB(mnDefaultTextColor[kTVColorTextBackground], r1, g1, b1);
        buffer->ConvertNativeValueToRGB(highlight, r2, g2, b2);
        buffer->Fill(
            buffer->ConvertRGBValueToNative(uint8((r1 + r2) / 2), uint8((g1 + g2) / 2), uint8((b1 + b2) / 2)),
            textRect, nullptr);
        // Marks the drop position with a bar over the top quarter of the row, across the whole
        // buffer. For a row from 40 to 56 it ends at (120 + 56 + 2) / 4 = 44.
        buffer->Fill(highlight,
                     {0, textRect.top, int32(buffer->Width()), (3 * textRect.top + textRect.bottom + 2) / 4},
                     nullptr);
    }
    if (!node->mpFont || node->msText.Strlen() == 0)
        return;
    const uint32 color = node->mbSelected ? node->mnSelectedTextColor : node->mnTextColor;
    const uint32 background =
        node->mbSelected ? node->mnSelectedTextBackgroundColor : node->mnTextBackgroundColor;
    // The 3 pixels on the left are the same 3 that DrawItem and ListRows add to the text width.
    node->mpFont->DrawTextLine(buffer, textRect.left + 3, textRect.top + 1, node->msText.Data(),
                               node->msText.Strlen(), color, background, nullptr, nullptr);
}
