/*
 * Paints the callout box from cached pictures, rebuilding only what the dirty bits ask for.
 * HBPaint runs Layout, Place and ComposeFrame in that order, and the first two set the bits of
 * later passes, so a change travels down the chain within one paint. Layout leaves the block and
 * box sizes, Place turns those and the point into screen rectangles, and ComposeFrame draws atlas
 * tiles and text block into the frame buffer in coordinates local to mFrameRect. Icon and meter
 * stay out of that cache and are blitted on top in each paint.
 */
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"

#include <algorithm>

namespace
{
constexpr auto kDrawLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | 0x4);

cJXRect Moved(const cJXRect& rect, int32 dx, int32 dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool HasArea(const cJXRect& rect)
{
    return rect.right > rect.left && rect.bottom > rect.top;
}

// A buffer of the screen's colour type and that size, the cached one when
// it fits; locked for drawing. Null when none can be had.
cIHBBuffer* LockedBufferOfSize(cJXAutoRefCount<cIHBBuffer>& cache, int32 width, int32 height)
{
    if (!cache || int32(cache->Width()) != width || int32(cache->Height()) != height)
    {
        // The old buffer goes before a new one is tried. On failure the slot is then null, and the
        // tests of mpTextBuffer and mpFrameBuffer skip the blit instead of stretching a picture of
        // the old size.
        cache = nullptr;
        cIHBGraphicSystem* graphics = JX::GS();
        cJXAutoRefCount<cIHBBuffer> buffer;
        if (width <= 0 || height <= 0 || !graphics ||
            !graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) || !buffer ||
            !buffer->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorTypeScreen, 0}))
            return nullptr;
        // What no piece covers stays see-through.
        buffer->SetTransparency(0);
        cache = buffer;
    }
    return cache->Lock(kDrawLock) ? static_cast<cIHBBuffer*>(cache) : nullptr;
}

void DrawParagraph(cIHBFont* font, cIHBBuffer& target, const cIHBString& text, const cJXRect& area)
{
    if (!font || text.Strlen() == 0 || !font->LockSurfaceForFontUse(&target))
        return;
    font->DrawTextParagraph(&target, area, text.Data(), text.Strlen(), 0,
                            target.ConvertRGBValueToNative(0, 0, 0), kFontColorUnset, nullptr, nullptr);
    font->UnlockSurfaceForFontUse(&target);
}

// Repeats the source over the destination, drawn only when there is room.
void Tiled(cIHBBuffer& target, cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination)
{
    if (HasArea(destination))
        JXDrawBltTiled(&target, source, sourceRect, destination, 0, 0, nullptr);
}
// Through the window's draw context when it has one, else straight into
// its target buffer, clipped to the window.
void BltTiledOnWindow(cIHBWin& window, const cJXRect& area, cIHBBuffer* source, const cJXRect& sourceRect,
                      const cJXRect& destination)
{
    if (cIHBDrawContext* context = window.GetDrawContext())
        context->BltTiled(source, sourceRect, destination, 0, 0);
    else if (cIHBBuffer* target = window.GetBufferToDrawTo())
        JXDrawBltTiled(target, source, sourceRect, destination, 0, 0, &area);
}
} // namespace

// ---------------------------------------------------------------------------
// Tiles

cIHBBuffer* cVQMWinCalloutBox::Atlas() const
{
    // Tiles of no pixels would make the tiled blits loop forever.
    if (!mpBackground || mpBackground->Width() < 5 || mpBackground->Height() < 5)
        return nullptr;
    return mpBackground;
}

int32 cVQMWinCalloutBox::TileWidth() const
{
    return Atlas() ? int32(mpBackground->Width() / 5) : kDefaultTile;
}

int32 cVQMWinCalloutBox::TileHeight() const
{
    return Atlas() ? int32(mpBackground->Height() / 5) : kDefaultTile;
}

// Counts in tiles and returns pixels, right and bottom exclusive. With 16 x 16 tiles, Tile(2, 4,
// 2, 1) is {32, 64, 64, 80}.
cJXRect cVQMWinCalloutBox::Tile(int32 column, int32 row, int32 columns, int32 rows) const
{
    const int32 t = TileWidth();
    const int32 s = TileHeight();
    return {column * t, row * s, (column + columns) * t, (row + rows) * s};
}

// ---------------------------------------------------------------------------
// Layout: the size of the text block and of the box, and the text buffer.

void cVQMWinCalloutBox::Layout()
{
    cJXRect titleArea;
    cJXRect textArea;
    // MeasureTexts must run first: it resets the block size, which MeasureMeter then widens and
    // heightens.
    MeasureTexts(titleArea, textArea);
    MeasureMeter(titleArea);
    mIconReserve = mpIcon ? int32(mpIcon->Width()) + 4 : 0;
    // With default margins, no icon and no meter, a title of 96 x 14 and a text of 200 x 40 give a
    // block of 200 x 58, so the box is 200 + 0 + 16 = 216 wide and 58 + 6 = 64 high.
    mBoxWidth = mBlockWidth + mIconReserve + 2 * mMarginX;
    const int32 iconHeight = mpIcon ? int32(mpIcon->Height()) : 0;
    mBoxHeight = std::max(mBlockHeight, iconHeight) + 2 * mMarginY;
    // Grown only after the box height is taken, so the buffer gets two more rows without making
    // the box taller: block 60, box 64. DrawTextBlock needs both values final.
    mBlockHeight += 2;
    DrawTextBlock(titleArea, textArea);
    mDirty |= kDirtyPlacement | kDirtyFrame;
}

// What does not fit the available height adds nothing.
void cVQMWinCalloutBox::MeasureTexts(cJXRect& titleArea, cJXRect& textArea)
{
    const int32 available = mConstraint.bottom - mConstraint.top - 2 * mMarginX;
    mBlockWidth = 0;
    mBlockHeight = 0;
    titleArea = {};
    textArea = {};
    if (mTitle.Strlen() != 0 && mpTitleFont &&
        mpTitleFont->CalculateTextArea(mTitle.Data(), mTitle.Strlen(), titleArea, 0, kMaxTextWidth,
                                       available))
    {
        mBlockWidth = titleArea.Width() + 4;
        mBlockHeight = titleArea.Height();
    }
    // Taken while the block holds just the title, so it must stay ahead of the text's part. A
    // title 14 high gives 3 + 14 + 3 = 20; without a title the band is 6.
    mTitleBandHeight = mMarginY + mBlockHeight + 3;
    if (mText.Strlen() != 0 && mpTextFont &&
        mpTextFont->CalculateTextArea(mText.Data(), mText.Strlen(), textArea, 0, kMaxTextWidth, available))
    {
        mBlockWidth = std::max(mBlockWidth, textArea.Width());
        if (mBlockHeight > 0)
            mBlockHeight += 4;
        mBlockHeight += textArea.Height();
    }
}

// The image stacks two states of one picture, so the meter is half as high as the image and
// mMeterCount pictures wide. Five pictures of 16 x 32, in a block 200 wide under a title 14 high,
// give {60, 18, 140, 34}, relative to the text block and not to the screen.
void cVQMWinCalloutBox::MeasureMeter(const cJXRect& titleArea)
{
    mMeterRect = {};
    if (!mpMeterImage)
        return;
    const uint32 meterWidth = mpMeterImage->Width() * mMeterCount;
    const int32 halfHeight = int32(mpMeterImage->Height() / 2);
    if (uint32(mBlockWidth) < meterWidth)
        mBlockWidth = int32(meterWidth);
    mBlockHeight += halfHeight + 8;
    const int32 left = int32((uint32(mBlockWidth) - meterWidth) / 2);
    mMeterRect = {left, titleArea.Height() + 4, left + int32(meterWidth),
                  titleArea.Height() + halfHeight + 4};
}

void cVQMWinCalloutBox::DrawTextBlock(const cJXRect& titleArea, const cJXRect& textArea)
{
    // With no texts and no meter the width is 0: no buffer is made, the cached one is dropped, and
    // ComposeFrame leaves the block out.
    cIHBBuffer* block = LockedBufferOfSize(mpTextBuffer, mBlockWidth, mBlockHeight);
    if (!block)
        return;
    FillTextBackground();
    int32 textTop = 0;
    if (mTitle.Strlen() != 0)
        textTop += titleArea.Height() + 4;
    if (mpMeterImage)
        textTop += mMeterRect.Height() + 4;
    DrawParagraph(mpTitleFont, *block, mTitle, titleArea);
    DrawParagraph(mpTextFont, *block, mText, Moved(textArea, 0, textTop));
    block->Unlock(kDrawLock);
}

// The title band's fill behind the title, the body's below.
void cVQMWinCalloutBox::FillTextBackground()
{
    cIHBBuffer* atlas = Atlas();
    if (!atlas)
        return;
    // The block is centred in the box, so the band is counted from the block's own first row. Band
    // 20, box 64, block 60: the block starts at box row 2, and 20 - 2 = 18 of its rows belong to
    // the title band, level with the band in the frame.
    const int32 band = std::clamp(mTitleBandHeight - (mBoxHeight - mBlockHeight) / 2, 0, mBlockHeight);
    Tiled(*mpTextBuffer, atlas, Tile(1, 1), {0, 0, mBlockWidth, band});
    Tiled(*mpTextBuffer, atlas, Tile(1, 2), {0, band, mBlockWidth, mBlockHeight});
}

// ---------------------------------------------------------------------------
// Placement: the side of the point the box stands on, and where.

void cVQMWinCalloutBox::Place()
{
    const uint8 side = ChooseSide(mBoxWidth, mBoxHeight);
    if (side != mSide)
    {
        mSide = side;
        mDirty |= kDirtyFrame;
    }
    const cJXRect box = mBoxRect;
    const cJXRect arrow = mArrowRect;
    if (side == kSideLeft || side == kSideRight)
        PlaceBesideThePoint(side, mBoxWidth, mBoxHeight);
    else
        PlaceAboveOrBelowThePoint(side, mBoxWidth, mBoxHeight);
    // The arrow's place in the frame changes with either.
    if (arrow != mArrowRect || box != mBoxRect)
        mDirty |= kDirtyFrame;
}

// Distances run from the point to the constraint's edges, and the first rule that holds wins. Near
// the left or right edge the box goes beside the point, given more than a tile of room above and
// below. Otherwise above, below, left and right are tried in turn, and a box that fits nowhere
// goes above.
uint8 cVQMWinCalloutBox::ChooseSide(int32 boxWidth, int32 boxHeight) const
{
    const int32 tile = TileWidth();
    const int32 above = mPoint.y - mConstraint.top;
    const int32 below = mConstraint.bottom - mPoint.y;
    const int32 left = mPoint.x - mConstraint.left;
    const int32 right = mConstraint.right - mPoint.x;
    const bool roomAboveAndBelow = below > tile && above > tile;
    if (roomAboveAndBelow && left < tile)
        return kSideRight;
    if (roomAboveAndBelow && right < tile)
        return kSideLeft;
    // mAvoidance is relative to the point, with a negative top and left by default, so subtracting
    // adds the clearance. A box 64 high with top -28 needs more than 92 pixels above; exactly 92
    // is refused.
    if (above > boxHeight - mAvoidance.top)
        return kSideAbove;
    if (below > boxHeight + mAvoidance.bottom)
        return kSideBelow;
    if (left > boxWidth - mAvoidance.left)
        return kSideLeft;
    return right > boxWidth + mAvoidance.right ? kSideRight : kSideAbove;
}

void cVQMWinCalloutBox::PlaceBesideThePoint(uint8 side, int32 boxWidth, int32 boxHeight)
{
    const int32 t = TileWidth();
    const int32 s = TileHeight();
    const int32 height = std::max(boxHeight, 2 * t);
    // Centred on the point, then pushed back into the constraint. For rows 16 to 584 and height
    // 64, a point at y 30 wants -2 and gets 16; one at 570 wants 538 and gets 520.
    const int32 wanted = mPoint.y - height / 2;
    const int32 top =
        wanted < mConstraint.top ? mConstraint.top : std::min(wanted, mConstraint.bottom - height);
    // The arrow is two tiles long and overlaps the box by half a tile, so one and a half stick
    // out: 24 pixels for a tile of 16.
    const int32 arrowPiece = (3 * t) >> 1;
    cJXRect box{0, top, 0, top + height};
    cJXRect frame;
    int32 arrowLeft = 0;
    if (side == kSideLeft)
    {
        box.right = mPoint.x + mAvoidance.left;
        box.left = box.right - boxWidth;
        frame = {box.left, box.top, box.right + arrowPiece, box.bottom};
        arrowLeft = box.right - (t - (t >> 1));
    }
    else
    {
        box.left = mPoint.x + mAvoidance.right;
        box.right = box.left + boxWidth;
        frame = {box.left - arrowPiece, box.top, box.right, box.bottom};
        arrowLeft = box.left + (t >> 1) - 2 * t;
    }
    // The lower bound wins when the box is too short for both.
    const int32 centre = std::max(std::min(mPoint.y, box.bottom - s), box.top + s);
    const int32 arrowTop = centre - (t >> 1);
    mBoxRect = box;
    mFrameRect = frame;
    mArrowRect = {arrowLeft, arrowTop, arrowLeft + 2 * t, arrowTop + s};
}

void cVQMWinCalloutBox::PlaceAboveOrBelowThePoint(uint8 side, int32 boxWidth, int32 boxHeight)
{
    const int32 t = TileWidth();
    const int32 s = TileHeight();
    const int32 width = std::max(boxWidth, 3 * t);
    const int32 height = std::max(boxHeight, (3 * t) >> 1);
    const int32 wanted = mPoint.x - width / 2;
    const int32 left =
        wanted < mConstraint.left ? mConstraint.left : std::min(wanted, mConstraint.right - width);
    const int32 arrowPiece = (3 * s) >> 1;
    cJXRect box{left, 0, left + width, 0};
    cJXRect frame;
    int32 arrowTop = 0;
    if (side == kSideAbove)
    {
        box.bottom = mPoint.y + mAvoidance.top;
        box.top = box.bottom - height;
        frame = {box.left, box.top, box.right, box.bottom + arrowPiece};
        arrowTop = box.bottom - (s - (s >> 1));
    }
    else
    {
        box.top = mPoint.y + mAvoidance.bottom;
        box.bottom = box.top + height;
        frame = {box.left, box.top - arrowPiece, box.right, box.bottom};
        arrowTop = box.top + (s >> 1) - 2 * s;
    }
    // A corner tile plus half the arrow's width. With tiles of 16, a box starting at x 16 and the
    // point at 35, the centre is held at 16 + 24 = 40 and the arrow starts at 32, right where the
    // corner tile ends.
    const int32 margin = t + (t >> 1);
    const int32 centre = std::max(std::min(mPoint.x, box.right - margin), box.left + margin);
    const int32 arrowLeft = centre - (t >> 1);
    mBoxRect = box;
    mFrameRect = frame;
    mArrowRect = {arrowLeft, arrowTop, arrowLeft + t, arrowTop + 2 * s};
}

// ---------------------------------------------------------------------------
// The frame: the framed box, its arrow and the text block, composed once.

void cVQMWinCalloutBox::ComposeFrame()
{
    cIHBBuffer* frame = LockedBufferOfSize(mpFrameBuffer, mFrameRect.Width(), mFrameRect.Height());
    if (!frame)
        return;
    // A reused buffer still holds the previous frame, and 0 is the value set as see-through, so
    // this clears everything around the box and its arrow.
    frame->Fill(0, nullptr);
    const cJXRect box = Moved(mBoxRect, -mFrameRect.left, -mFrameRect.top);
    if (Atlas())
    {
        DrawFrameTiles(box);
        // Drawn after the tiles, because the arrow's base lies half a tile over the box's edge and
        // has to cover it there.
        frame->Blt(mpBackground, ArrowPiece(), Moved(mArrowRect, -mFrameRect.left, -mFrameRect.top), nullptr);
    }
    if (mpTextBuffer)
    {
        const int32 x = box.left + mIconReserve + mMarginX;
        const int32 y = box.top + (box.Height() - mBlockHeight) / 2;
        frame->Blt(mpTextBuffer, mpTextBuffer->GetBufferArea(), {x, y, x + mBlockWidth, y + mBlockHeight},
                   nullptr);
    }
    frame->Unlock(kDrawLock);
}

// Atlas columns 0, 1 and 3 give left edge, fill and right edge; rows 0 to 3 give top edge, title
// band, body and bottom edge. The bands must go first: with a band height of 6 and tiles of 16 the
// body starts at row 6, and the top row drawn later goes over rows 0 to 15. A title band no higher
// than the top row draws nothing.
void cVQMWinCalloutBox::DrawFrameTiles(const cJXRect& box)
{
    const int32 t = TileWidth();
    const int32 s = TileHeight();
    cIHBBuffer& frame = *mpFrameBuffer;
    if (mTitleBandHeight != s)
        DrawFrameRow(box.top + s, box.top + mTitleBandHeight, 1, box);
    DrawFrameRow(box.top + mTitleBandHeight, box.bottom - s, 2, box);
    frame.Blt(mpBackground, Tile(0, 0), {box.left, box.top, box.left + t, box.top + s}, nullptr);
    frame.Blt(mpBackground, Tile(3, 0), {box.right - t, box.top, box.right, box.top + s}, nullptr);
    frame.Blt(mpBackground, Tile(0, 3), {box.left, box.bottom - s, box.left + t, box.bottom}, nullptr);
    frame.Blt(mpBackground, Tile(3, 3), {box.right - t, box.bottom - s, box.right, box.bottom}, nullptr);
    Tiled(frame, mpBackground, Tile(1, 0), {box.left + t, box.top, box.right - t, box.top + s});
    Tiled(frame, mpBackground, Tile(1, 3), {box.left + t, box.bottom - s, box.right - t, box.bottom});
}

// One band of the box: its left edge, right edge and fill tiles of that row.
void cVQMWinCalloutBox::DrawFrameRow(int32 top, int32 bottom, int32 row, const cJXRect& box)
{
    const int32 t = TileWidth();
    cIHBBuffer& frame = *mpFrameBuffer;
    Tiled(frame, mpBackground, Tile(0, row), {box.left, top, box.left + t, bottom});
    Tiled(frame, mpBackground, Tile(3, row), {box.right - t, top, box.right, bottom});
    Tiled(frame, mpBackground, Tile(1, row), {box.left + t, top, box.right - t, bottom});
}

// Piece sizes match mArrowRect, two tiles by one beside the point and one by two above or below
// it, so the blit keeps its scale. The default case serves the side below.
cJXRect cVQMWinCalloutBox::ArrowPiece() const
{
    switch (mSide)
    {
    case kSideLeft:
        return Tile(2, 4, 2, 1);
    case kSideAbove:
        return Tile(4, 2, 1, 2);
    case kSideRight:
        return Tile(0, 4, 2, 1);
    default:
        return Tile(4, 0, 1, 2);
    }
}

// ---------------------------------------------------------------------------
// Painting

bool cVQMWinCalloutBox::HBPaint()
{
    // Each test reads mDirty afresh, since Layout and Place add bits for the passes after them. In
    // another order those bits would be cleared unused.
    if (mDirty & kDirtyLayout)
        Layout();
    if (mDirty & kDirtyPlacement)
        Place();
    if (mDirty & kDirtyFrame)
        ComposeFrame();
    mDirty = 0;
    cHBWinSurface surface(*this, GetDrawArea());
    // Screen positions to the surface's coordinates.
    const cJXRect& screen = GetAreaAbsolute();
    const cJXPoint origin{surface.Area().left - screen.left, surface.Area().top - screen.top};
    BltCached(surface, origin);
    BltMeter(surface, origin);
    return true;
}

void cVQMWinCalloutBox::BltCached(cHBWinSurface& surface, const cJXPoint& origin)
{
    if (mpFrameBuffer)
        surface.Blt(mpFrameBuffer, mpFrameBuffer->GetBufferArea(), Moved(mFrameRect, origin.x, origin.y));
    if (mpIcon)
    {
        const int32 x = mBoxRect.left + mMarginX + origin.x;
        const int32 y = mBoxRect.top + (mBoxRect.Height() - int32(mpIcon->Height())) / 2 + origin.y;
        surface.Blt(mpIcon, mpIcon->GetBufferArea(),
                    {x, y, x + int32(mpIcon->Width()), y + int32(mpIcon->Height())});
    }
}

// The empty pictures across the meter, then the full ones over its filled
// part.
void cVQMWinCalloutBox::BltMeter(cHBWinSurface& surface, const cJXPoint& origin)
{
    // Also guards the tiled blits below, which have no area check of their own: a picture of no
    // width gives an empty meter rectangle.
    if (!mpMeterImage || !HasArea(mMeterRect))
        return;
    const int32 width = int32(mpMeterImage->Width());
    const int32 half = int32(mpMeterImage->Height() / 2);
    cJXRect meter = Moved(mMeterRect, mBoxRect.left + mIconReserve + mMarginX + origin.x,
                          mBoxRect.top + mMarginX + origin.y);
    const int32 height = meter.Height();
    BltTiledOnWindow(*this, surface.Area(), mpMeterImage, {0, half, width, half + height}, meter);
    // The cut may fall inside a picture: 80 pixels at 0.5 fill 40, two and a half pictures of 16.
    // At 0 the rectangle is empty, hence the test. The fraction is read in each paint, so no
    // cached pass depends on it.
    meter.right = meter.left + int32(float(meter.Width()) * mMeterFraction);
    if (HasArea(meter))
        BltTiledOnWindow(*this, surface.Area(), mpMeterImage, {0, 0, width, height}, meter);
}
