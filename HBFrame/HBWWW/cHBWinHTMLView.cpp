// The HTML window's page on screen: painting, scrolling, scroll bars, keys
// and the mouse.
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWWW/cHBWinHTML.h"
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cIHTMLDocument.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Buffer locks, each naming the kind of drawing.
constexpr auto kHTMLLockTile = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
constexpr auto kHTMLLockFill = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
constexpr auto kHTMLLockOutline = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | 0x0008);

constexpr int kHTMLBarVertical = 2;
constexpr int kHTMLBarHorizontal = 1;
constexpr int kHTMLBarMaximum = 100;
// A divisor rather than a count: SetScrollBarValues divides the page's height by it, so a page
// 1000 high gives the bar 50 lines. The width works the same way with 15.
constexpr int32 kHTMLLinesPerHeight = 20;
constexpr int32 kHTMLLinesPerWidth = 15;
// Arrow keys move a 25th of the view, page keys nine tenths of it.
constexpr int32 kHTMLArrowSteps = 25;
constexpr int32 kHTMLWheelStep = 100;
// However far the wheel turns at once, it scrolls at most a view's height.
constexpr int64 kHTMLWheelMostSteps = kHTMLArrowSteps;

enum tHTMLKey : uint32
{
    kHTMLKeyPageUp = 0x21,
    kHTMLKeyPageDown = 0x22,
    kHTMLKeyEnd = 0x23,
    kHTMLKeyHome = 0x24,
    kHTMLKeyLeft = 0x25,
    kHTMLKeyUp = 0x26,
    kHTMLKeyRight = 0x27,
    kHTMLKeyDown = 0x28,
    kHTMLKeyReload = 0x52,
};

int32 PageStep(int32 height)
{
    // Multiplying first keeps the rounding loss below one unit: a height of 15 gives 13, where
    // dividing first would give 9.
    return height * 9 / 10;
}

// Runs a buffer drawing step under its lock; skipped when the lock fails.
template <class tDraw> void DrawLocked(cIHBBuffer* buffer, cIHBBuffer::eLockFlags lock, tDraw draw)
{
    // A missing buffer is skipped as well, so the painting steps need not test mpBuffer
    // themselves.
    if (!buffer || !buffer->Lock(lock))
        return;
    draw(buffer);
    buffer->Unlock(lock);
}
} // namespace

// ---------------------------------------------------------------------------
// Geometry

const cJXRect& cHBWinHTML::BufferArea()
{
    return GetPaintArea();
}

// Derives the paint area from the buffer area and the gutters, then gives the visible area the
// same size while leaving its top left corner, the scroll position, alone. With gutters 4, 4, 22,
// 4 and a buffer area of 0, 0, 400, 300 the paint area is 4, 4, 378, 296. The result is true for a
// mere move as well as for a new size.
bool cHBWinHTML::RecalculatePaintArea()
{
    const cJXRect& area = BufferArea();
    const cJXRect paint{area.left + mnGutterLeft, area.top + mnGutterTop, area.right - mnGutterRight,
                        area.bottom - mnGutterBottom};
    const bool changed = paint != mDrawContext.mrPaintArea;
    mDrawContext.mrPaintArea = paint;
    cJXRect& visible = mDrawContext.mrVisibleArea;
    visible.right = visible.left + paint.Width();
    visible.bottom = visible.top + paint.Height();
    return changed;
}

// Compares the size before and after the base call, so what counts is the size the window really
// took. A mere move keeps the layout and redraws through the parent. A new size must mark the
// layout stale right here: the paint area has just been stored, so HBPaint may find no difference
// later and would keep the old layout.
bool cHBWinHTML::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const int32 width = GetW();
    const int32 height = GetH();
    const bool set = cHBWin::SetArea(left, top, right, bottom);
    RecalculatePaintArea();
    if (GetW() == width && GetH() == height)
    {
        if (cIHBWin* parent = GetParentWin())
            parent->InvalidateSelfAndParents();
    }
    else
        DocumentChanged(true);
    return set;
}

bool cHBWinHTML::GetGutters(int32& left, int32& top, int32& right, int32& bottom)
{
    left = mnGutterLeft;
    top = mnGutterTop;
    right = mnGutterRight;
    bottom = mnGutterBottom;
    return true;
}

bool cHBWinHTML::SetGutters(int32 left, int32 top, int32 right, int32 bottom)
{
    mnGutterLeft = left;
    mnGutterTop = top;
    mnGutterRight = right;
    mnGutterBottom = bottom;
    // As in SetArea, storing the new paint area here hides the change from HBPaint, so
    // DocumentChanged has to mark the layout stale explicitly.
    RecalculatePaintArea();
    DocumentChanged(true);
    return true;
}

// Only marks the layout stale and asks for a repaint; LayOutIfNeeded does the work later, so
// several changes in a row can share one layout. Without a document nothing is invalidated.
void cHBWinHTML::DocumentChanged(bool invalidateParents)
{
    if (!mpDocument)
        return;
    mpDocument->MarkPageLayoutStatus(false);
    if (invalidateParents)
        InvalidateSelfAndParents();
    else
        InvalidateSelf();
}

void cHBWinHTML::SetFillColor(uint8 red, uint8 green, uint8 blue)
{
    cHBWin::SetFillColor(red, green, blue);
    // The draw context holds its own converted copy of the colour, so the two are set together.
    mDrawContext.mnFillColor = MakeFillColor(red, green, blue);
}

cHTMLBODY* cHBWinHTML::Body() const
{
    return mpDocument ? mpDocument->Body() : nullptr;
}

bool cHBWinHTML::GetScrollPosition(int32& x, int32& y)
{
    x = mDrawContext.mrVisibleArea.left;
    y = mDrawContext.mrVisibleArea.top;
    return true;
}

void cHBWinHTML::ScrollTo(int32 x, int32 y)
{
    cJXRect& visible = mDrawContext.mrVisibleArea;
    // The right side is built in full before it is assigned, so the old size is read before it is
    // overwritten. Nothing is clamped or redrawn here: callers bound the position and invalidate
    // the window.
    visible = {x, y, x + visible.Width(), y + visible.Height()};
}

bool cHBWinHTML::SetScrollPosition(int32 x, int32 y)
{
    cJXSize size;
    if (!Body() || !GetDocumentSize(size))
        return false;
    // Keeps the view inside the page. On a page 1000 high with a view of 292, a request for 900
    // becomes 708. On a page only 200 high the limit would be -92, and the outer max turns it into
    // 0.
    x = std::max(0, std::min(x, size.width - VisibleWidth()));
    y = std::max(0, std::min(y, size.height - VisibleHeight()));
    if (x == mDrawContext.mrVisibleArea.left && y == mDrawContext.mrVisibleArea.top)
        return true;
    ScrollTo(x, y);
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinHTML::GetDocumentSize(cJXSize& size)
{
    size = {};
    cHTMLBODY* body = Body();
    if (!body)
        return false;
    // The body's size is only current after layout, so merely asking for it can lay the page out
    // and add or remove scroll bars.
    LayOutIfNeeded();
    size = {body->mnWidth, body->mnHeight};
    return true;
}

bool cHBWinHTML::GetAnchorPosition(const cIHBString& name, cJXRect& rect)
{
    cHTMLAnchor* anchor = mpDocument ? mpDocument->FindAnchor(name) : nullptr;
    // An anchor has no usable rectangle before it is placed; on failure rect is left untouched.
    if (!anchor || !anchor->IsPlaced())
        return false;
    rect = anchor->GetRect();
    return true;
}

bool cHBWinHTML::ScrollToAnchor(const cIHBString& name)
{
    cJXRect r;
    if (!GetAnchorPosition(name, r))
        return false;
    int32 x = mDrawContext.mrVisibleArea.left;
    int32 y = mDrawContext.mrVisibleArea.top;
    const int32 width = GetW() - mnGutterLeft - mnGutterRight;
    const int32 height = GetH() - mnGutterTop - mnGutterBottom;
    if (x + width < r.right)
        x = x + width - r.right + r.left;
    if (r.left < x)
        x = r.left;
    if (y + height < r.bottom)
        y = y + height - r.bottom + r.top;
    if (r.top < y)
        y = r.top;
    // Clamps to the page and updates bars and window if the position changes. Its result is
    // dropped, so true from this method means only that the anchor was found and placed.
    SetScrollPosition(x, y);
    return true;
}

// ---------------------------------------------------------------------------
// Painting

void cHBWinHTML::LayOutIfNeeded()
{
    cHTMLBODY* body = Body();
    if (!body || mpDocument->IsPageLayoutDone())
        return;
    mDrawContext.InitForFreshPainting();
    body->Layout(mDrawContext);
    body->PostLayout();
    // Must come before UpdateScrollBars, which needs the fresh page size and may mark the layout
    // stale again when a bar comes or goes. Marking it done afterwards would wipe out that
    // request, and the page would keep a layout made for the old set of bars.
    mpDocument->MarkPageLayoutStatus(true);
    UpdateScrollBars();
}

bool cHBWinHTML::HBPaint()
{
    // The buffer to draw to can change between paints, so the context's pointer is refreshed
    // before anything draws through it.
    if (GetBufferToDrawTo() != mDrawContext.mpBuffer)
        mDrawContext.mpBuffer = GetBufferToDrawTo();
    if (mnLoadStatus != kHTMLLoadStatusLoaded)
        return true;
    cHTMLBODY* body = Body();
    if (!body)
    {
        if (mnFlags & kHTMLFlagFillBackground)
            FillDrawArea(GetFillColor());
        return true;
    }
    // The layout was made for the old paint area. This has to precede LayOutIfNeeded, which skips
    // a page whose layout is marked done.
    if (RecalculatePaintArea())
        mpDocument->MarkPageLayoutStatus(false);
    PaintBackground(*body);
    if (mnFlags & kHTMLFlagOutline)
        DrawLocked(mDrawContext.mpBuffer, kHTMLLockOutline,
                   [&](cIHBBuffer* buffer)
                   { DrawRectangleOutline(buffer, BufferArea(), mnOutlineColor, 1); });
    LayOutIfNeeded();
    // A layout just made has used this same context, so it is reset before drawing. When no layout
    // was needed, this is the only reset.
    mDrawContext.InitForFreshPainting();
    body->Draw(mDrawContext);
    return true;
}

void cHBWinHTML::PaintBackground(cHTMLBODY& body)
{
    // The page's colour is plain red, green and blue: the window converts
    // it for whatever screen it draws on.
    if (body.mBackgroundColor)
        cHBWin::SetFillColor(*body.mBackgroundColor);
    cIHBBuffer* image = body.mpBackgroundImage;
    if (!image)
    {
        if (mnFlags & kHTMLFlagFillBackground)
            FillDrawArea(GetFillColor());
        return;
    }
    // The tile offset makes the image scroll along with the page. With an image 64 high and the
    // view at 100, 100 % 64 is 36 and the offset 28. A fixed background keeps offset 0, and the
    // test for height <= 0 also prevents a division by zero.
    const int32 height = int32(image->Height());
    const int32 offsetY =
        body.mbFixedBackground || height <= 0 ? 0 : height - (mDrawContext.mrVisibleArea.top % height);
    DrawLocked(mDrawContext.mpBuffer, kHTMLLockTile,
               [&](cIHBBuffer* buffer)
               { JXDrawBltTiled(buffer, image, image->GetBufferArea(), BufferArea(), 0, offsetY, nullptr); });
}

void cHBWinHTML::FillDrawArea(uint32 native)
{
    DrawLocked(mDrawContext.mpBuffer, kHTMLLockFill,
               [&](cIHBBuffer* buffer) { buffer->Fill(native, BufferArea(), nullptr); });
}

// ---------------------------------------------------------------------------
// Scroll bars

void cHBWinHTML::UpdateScrollBars()
{
    cHTMLBODY* body = Body();
    if (!body)
        return;
    // A bar needs both its flag and a page larger than the view: a page exactly as high as the
    // view gets none.
    const bool vertical = (mnFlags & kHTMLFlagVerticalScrollbar) && VisibleHeight() < body->mnHeight;
    const bool horizontal = (mnFlags & kHTMLFlagHorizontalScrollbar) && VisibleWidth() < body->mnWidth;
    RemoveScrollBars(!vertical, !horizontal);
    AddScrollBars(vertical, horizontal);
}

// Creates a bar, applies the stored image and adds the bar as a child window. Returns null without
// a control manager or when creation fails. The caller receives the reference from creation and
// has to release it. The range of 0 to 100 is provisional; AddScrollBars sets the real one
// afterwards.
cIHBWinScrollbar* cHBWinHTML::MakeScrollBar(bool vertical)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBWinScrollbar* bar = controls
                                ? controls->CreateScrollbar(vertical ? kVerticalBarID : kHorizontalBarID,
                                                            vertical ? kHTMLBarVertical : kHTMLBarHorizontal,
                                                            0, kHTMLBarMaximum, 0)
                                : nullptr;
    if (!bar)
        return nullptr;
    cIHBBuffer* image = vertical ? mpVerticalScrollbarImage : mpHorizontalScrollbarImage;
    const cJXRect& area = vertical ? mrVerticalScrollbarImageArea : mrHorizontalScrollbarImageArea;
    if (image)
        bar->ImageSetup(area.left < area.right && area.top < area.bottom ? area : image->GetBufferArea(),
                        image, 0);
    ChildAdd(bar->AsIHBWin());
    return bar;
}

void cHBWinHTML::AddScrollBars(bool vertical, bool horizontal)
{
    bool added = false;
    const auto add = [&](bool wanted, uint32 flag, cJXAutoRefCount<cIHBWinScrollbar>& slot, bool isVertical)
    {
        if (!wanted || slot)
            return;
        cIHBWinScrollbar* bar = MakeScrollBar(isVertical);
        if (!bar)
        {
            // UpdateScrollBars tests this flag, so clearing it stops a failed creation from being
            // tried again after each layout.
            ClearFlag(int(flag));
            return;
        }
        slot = bar;
        // The slot now holds its own reference, so the one from creation is given up.
        bar->Release();
        added = true;
    };
    add(vertical, kHTMLFlagVerticalScrollbar, mpVerticalScrollbar, true);
    add(horizontal, kHTMLFlagHorizontalScrollbar, mpHorizontalScrollbar, false);
    if (!added)
        return;
    // Called from LayOutIfNeeded, this asks for one more layout with the bar in place. On that
    // pass the slot is already filled, so nothing is added and the cycle ends.
    DocumentChanged(false);
    PlaceScrollBars();
    SetScrollBarValues(true);
}

void cHBWinHTML::RemoveScrollBars(bool vertical, bool horizontal)
{
    bool removed = false;
    const auto remove = [&](bool wanted, cJXAutoRefCount<cIHBWinScrollbar>& slot)
    {
        if (!wanted || !slot)
            return;
        // The local reference keeps the bar alive while it is detached. The slot is emptied first,
        // so anything that runs during ChildDelete already finds no bar there.
        cJXAutoRefCount<cIHBWinScrollbar> bar = slot;
        slot = nullptr;
        ChildDelete(bar->AsIHBWin());
        removed = true;
    };
    remove(vertical, mpVerticalScrollbar);
    remove(horizontal, mpHorizontalScrollbar);
    if (removed)
        DocumentChanged(true);
}

void cHBWinHTML::PlaceScrollBars()
{
    const int32 width = GetW();
    const int32 height = GetH();
    if (mpVerticalScrollbar)
        mpVerticalScrollbar->AsIHBWin()->SetArea(width + 1 - mpVerticalScrollbar->AsIHBWin()->GetW(), 0,
                                                 width, height);
    if (mpHorizontalScrollbar)
        mpHorizontalScrollbar->AsIHBWin()->SetArea(0, height - mpHorizontalScrollbar->AsIHBWin()->GetH(),
                                                   width, height);
}

void cHBWinHTML::SetScrollBarValues(bool ranges)
{
    cHTMLBODY* body = Body();
    if (!body)
        return;
    const auto set = [ranges](cIHBWinScrollbar* bar, int32 length, int32 visible, int32 perLine, int32 value)
    {
        if (!bar)
            return;
        if (ranges)
        {
            // The largest value is the last scroll position that still fills the view. A page 1000
            // high in a view of 300 gives a range of 0 to 700, 50 lines and 1000 / 300 + 1 = 4
            // pages.
            bar->SetMinMax(0, std::max(0, length - visible));
            // A view of no height still shows one page.
            const int32 pages = visible > 0 ? length / visible + 1 : 1;
            bar->SetLineAndPageCount(unsigned(std::max(0, length / perLine)), unsigned(std::max(0, pages)));
        }
        bar->SetValue(value);
    };
    set(mpVerticalScrollbar, body->mnHeight, VisibleHeight(), kHTMLLinesPerHeight,
        mDrawContext.mrVisibleArea.top);
    set(mpHorizontalScrollbar, body->mnWidth, VisibleWidth(), kHTMLLinesPerWidth,
        mDrawContext.mrVisibleArea.left);
}

bool cHBWinHTML::HBOnCommand(uint32 id, uint64 value)
{
    if (id != cIHBWinSlider::SliderNotifyValue)
        return cHBWin::HBOnCommand(id, value);
    // For this notification the value carries the bar's control ID, not its position; the position
    // is read from the bar. A notice from a bar that is not shown counts as handled.
    cIHBWinScrollbar* bar = value == kVerticalBarID     ? mpVerticalScrollbar
                            : value == kHorizontalBarID ? mpHorizontalScrollbar
                                                        : nullptr;
    if (!bar)
        return true;
    if (bar == mpVerticalScrollbar)
        ScrollTo(mDrawContext.mrVisibleArea.left, bar->GetValue());
    else
        ScrollTo(bar->GetValue(), mDrawContext.mrVisibleArea.top);
    // The bar is not set again, as it already stands at the position just read from it.
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinHTML::SetScrollBarImage(bool vertical, cIHBBuffer* image, const cJXRect& area)
{
    (vertical ? mpVerticalScrollbarImage : mpHorizontalScrollbarImage) = image;
    (vertical ? mrVerticalScrollbarImageArea : mrHorizontalScrollbarImageArea) = area;
    cIHBWinScrollbar* bar = vertical ? mpVerticalScrollbar : mpHorizontalScrollbar;
    // A bar already on screen takes the new image at once. Passing null affects only bars made
    // later; an existing bar keeps its look.
    if (image && bar)
        bar->ImageSetup(area.IsEmpty() ? image->GetBufferArea() : area, image, 0);
    return true;
}

bool cHBWinHTML::SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& area)
{
    return SetScrollBarImage(true, image, area);
}

bool cHBWinHTML::SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& area)
{
    return SetScrollBarImage(false, image, area);
}

bool cHBWinHTML::GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& area) const
{
    image = mpVerticalScrollbarImage;
    area = mrVerticalScrollbarImageArea;
    return image != nullptr;
}

bool cHBWinHTML::GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& area) const
{
    image = mpHorizontalScrollbarImage;
    area = mrHorizontalScrollbarImageArea;
    return image != nullptr;
}

// ---------------------------------------------------------------------------
// Keys and mouse

bool cHBWinHTML::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    // The notification target sees each key first, and a nonzero answer stops any handling here.
    // That includes the arrow keys made up by HBOnMouseWheel.
    if (SendMsg(GetNotificationTarget(), kHTMLMsgKeyDown,
                uint64(reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(this))), key, modifiers))
        return true;
    if (!Body())
        return true;
    // Only the lowest three modifier bits are compared, and control must be the only one set among
    // them. Reloading passes the current URL back with force set.
    if (key == kHTMLKeyReload && (modifiers & 7) == cHBMessage::kControl)
    {
        cJXString url;
        GetURL(url);
        SetURL(url, true);
        return true;
    }
    if ((mnFlags & kHTMLFlagKeyboardScrolling) && ScrollByKey(key))
    {
        SetScrollBarValues(true);
        InvalidateSelfAndParents();
    }
    return true;
}

// Returns true only when the key moved the view, so the caller updates bars and window only then.
// With a paint area 292 high an arrow key moves 11 and a page key 262. On a page 400 high, page
// down from 0 stops at 400 - 292 = 108.
bool cHBWinHTML::ScrollByKey(uint32 key)
{
    const cHTMLBODY& body = *Body();
    const cJXRect& visible = mDrawContext.mrVisibleArea;
    const int32 pageHeight = mDrawContext.mrPaintArea.Height();
    const int32 width = VisibleWidth();
    const int32 height = VisibleHeight();
    int32 x = visible.left;
    int32 y = visible.top;
    switch (key)
    {
    case kHTMLKeyPageUp:
    case kHTMLKeyUp:
        if (y <= 0)
            return false;
        y = std::max(0, y - (key == kHTMLKeyUp ? pageHeight / kHTMLArrowSteps : PageStep(pageHeight)));
        break;
    case kHTMLKeyPageDown:
    case kHTMLKeyDown:
        // Past this test the page reaches below the view, so the limit applied further down is
        // always greater than the present y.
        if (visible.bottom >= body.mnHeight)
            return false;
        y += key == kHTMLKeyDown ? pageHeight / kHTMLArrowSteps : PageStep(pageHeight);
        if (y + height > body.mnHeight)
            y = body.mnHeight - height;
        break;
    case kHTMLKeyLeft:
        if (x <= 0)
            return false;
        x = std::max(0, x - width / kHTMLArrowSteps);
        break;
    case kHTMLKeyRight:
        if (visible.right >= body.mnWidth)
            return false;
        x = std::min(x + width / kHTMLArrowSteps, body.mnWidth - width);
        break;
    case kHTMLKeyHome:
        if (x == 0 && y == 0)
            return false;
        x = y = 0;
        break;
    case kHTMLKeyEnd:
        if (visible.bottom == body.mnHeight)
            return false;
        x = 0;
        // A page shorter than the view would give a negative position, hence the max with 0.
        y = std::max(0, body.mnHeight - height);
        break;
    default:
        return false;
    }
    ScrollTo(x, y);
    return true;
}

bool cHBWinHTML::HBOnMouseWheel(int32, int32, uint32, int32 delta)
{
    cIHBWinMgr* windows = GetWindowManager();
    // While this window itself holds the mouse capture, the wheel is swallowed without scrolling.
    if (windows && windows->HBGetCapture() == static_cast<cIHBWin*>(this))
        return true;
    // The wheel scrolls whatever the keyboard setting; the setting is left
    // as it was found.
    const uint32 flags = mnFlags;
    mnFlags |= kHTMLFlagKeyboardScrolling;
    const uint32 key = delta > 0 ? kHTMLKeyUp : kHTMLKeyDown;
    // Each full 100 of delta is one arrow key step: 250 gives 2 steps, 99 gives none and 3000 is
    // cut from 30 to 25. Widening to 64 bits first keeps the absolute value defined for the
    // smallest 32-bit delta.
    const int64 steps = std::min(std::abs(int64(delta)) / kHTMLWheelStep, kHTMLWheelMostSteps);
    // A step that moves nothing is the page's end.
    for (int64 step = 0; step < steps; ++step)
        if (!HBOnKeyDown(key, 0))
            break;
    mnFlags = flags;
    return true;
}

// Turns a window position into a page position by adding the scroll position and taking off the
// gutter. With the view at 100 and a gutter of 4, x = 10 becomes 106. Returns null outside the
// window, before the body is placed or when nothing is hit. The handlers call it with
// mCriticalSection held and use the element before unlocking.
cHTMLElement* cHBWinHTML::PickAt(int32 x, int32 y)
{
    cHTMLBODY* body = Body();
    if (!body || !body->IsPlaced() || !IsPointInWindowWindowCoordinates(x, y))
        return nullptr;
    cHTMLElement* hit = nullptr;
    // The mouse is in window coordinates, the paint area in the buffer's.
    const cJXRect& drawArea = BufferArea();
    const int32 documentX =
        x + mDrawContext.mrVisibleArea.left - (mDrawContext.mrPaintArea.left - drawArea.left);
    const int32 documentY =
        y + mDrawContext.mrVisibleArea.top - (mDrawContext.mrPaintArea.top - drawArea.top);
    return body->Pick(hit, documentX, documentY) == cHTMLElement::kPickHit ? hit : nullptr;
}

bool cHBWinHTML::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    // Holds a reference to the window, so that it and its critical section outlive whatever the
    // element's handler sets off.
    cJXAutoRefCount<cIHBWin> keep(static_cast<cIHBWin*>(this));
    mCriticalSection.Lock();
    if (cHTMLElement* hit = PickAt(x, y))
        hit->OnMouseDownL(mDrawContext);
    mCriticalSection.Unlock();
    return true;
}

bool cHBWinHTML::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    cJXAutoRefCount<cIHBWin> keep(static_cast<cIHBWin*>(this));
    mCriticalSection.Lock();
    cJXString link;
    bool follow = false;
    if (cHTMLElement* hit = PickAt(x, y))
    {
        hit->OnMouseUpL(mDrawContext);
        const cJXString* address = hit->GetObjectType() == cHTMLElement::kHTMLObjectAnchor
                                       ? static_cast<cHTMLAnchor*>(hit)->LinkAddress()
                                       : nullptr;
        if (address)
        {
            // The address is copied while the lock is held, because the pointer belongs to the
            // anchor and may not outlast the page.
            link = *address;
            follow = true;
        }
    }
    mCriticalSection.Unlock();
    // The jump may replace the page: the element is not touched after it.
    if (follow)
        DoLinkJump(link);
    return true;
}

bool cHBWinHTML::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!(mnFlags & kHTMLFlagFollowLinks))
        return true;
    mCriticalSection.Lock();
    cHTMLElement* hit = PickAt(x, y);
    // Only this yes or no leaves the locked section, not the element. An anchor without a link
    // address keeps the normal cursor.
    const bool overLink = hit && hit->GetObjectType() == cHTMLElement::kHTMLObjectAnchor &&
                          static_cast<cHTMLAnchor*>(hit)->LinkAddress();
    mCriticalSection.Unlock();
    SetCursor(overLink ? mpLinkCursor : mpNormalCursor, true);
    return true;
}
