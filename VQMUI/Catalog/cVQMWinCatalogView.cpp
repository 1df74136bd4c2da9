/*
 * Draws the items as one column and turns mouse, wheel and message input into highlight, selection
 * and scroll changes. Painting, hit testing and tips all work from RowStep and mScrollPosition, so
 * no row shows or reacts until SetItemSize has given the items a size. The highlighted and
 * selected items are kept as indexes into mItems, with -1 for none, and looked up through GetItem.
 * Scroll changes go through SetScrollPosition, which clamps them and sets the parent frame's
 * arrows. Flash ticks and the frame's scroll requests both arrive in DoMessage.
 */
#include "VQMUI/Catalog/cVQMWinCatalogView.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/HBWinSounds.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Catalog/cIVQMWinTertiaryMenuFrame.h"

#include <algorithm>

namespace
{
constexpr uint32 kSoundEventType = 1;
constexpr uint32 kNoFlash = 0xFFFFFFFF;
// The tip points this far right of the column.
constexpr int32 kTipGap = 16;
// One wheel step.
constexpr int32 kWheelStep = 300;

enum ePictureState : int32
{
    kDisabledPicture = 0,
    kNormalPicture = 1,
    kSelectedPicture = 2,
    kHighlightedPicture = 3,
};
} // namespace

// Both constructors make the timer, because Shutdown, FlashItemByID and the destructor use it
// without a null check.
cVQMWinCatalogView::cVQMWinCatalogView() : mpFlashTimer(HBWinCallbackTimers::Make()) {}

cVQMWinCatalogView::cVQMWinCatalogView(cIHBWinMgr* manager, cIHBKeyboard* keyboard)
    : cJXAddedFaces(manager, keyboard), mpFlashTimer(HBWinCallbackTimers::Make())
{
}

cVQMWinCatalogView::~cVQMWinCatalogView()
{
    // Shutdown returns at once when Init never ran, so the steps after it repeat the clean-up for
    // that case. The timer holds a raw pointer to this view, so it must be stopped and its
    // callback cleared before the view goes.
    Shutdown();
    mpFlashTimer->Stop();
    mpFlashTimer->SetCallbackFunction(nullptr, nullptr);
    mItems.clear();
    mpFont = nullptr;
    mpCalloutBox = nullptr;
}

bool cVQMWinCatalogView::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    SetFlag(PBuff, false);
    SetFlag(AlphaBlend, true);
    cHBWin::Init();
    // A font style set before Init is kept; the default only fills the gap.
    if (!mpFont)
        SetTextFontStyle(kDefaultFontStyle);
    // This also sets the parent frame's arrows for the items added so far. AddItem leaves the
    // arrows alone, so items added later count from the next call of SetScrollPosition.
    SetScrollPosition(0);
    return true;
}

bool cVQMWinCatalogView::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mpFlashTimer->Stop();
    Clear();
    mpFont = nullptr;
    DropCalloutBox();
    return cHBWin::Shutdown();
}

void cVQMWinCatalogView::DropCalloutBox()
{
    // The box is also a child window of the view, so it is taken out of the children while the
    // pointer is still held.
    if (mpCalloutBox)
        ChildDelete(mpCalloutBox->AsIHBWin());
    mpCalloutBox = nullptr;
}

// ---------------------------------------------------------------------------
// Items

bool cVQMWinCatalogView::AddItem(cIVQMCatalogItem* item)
{
    if (!item)
        return false;
    mItems.emplace_back(item);
    return true;
}

cIVQMCatalogItem* cVQMWinCatalogView::GetItem(int32 index)
{
    // The range check lets callers pass -1 straight through: a failed IndexOf, no highlight and no
    // selection all come out as null.
    return index >= 0 && index < GetItemCount() ? static_cast<cIVQMCatalogItem*>(mItems[size_t(index)])
                                                : nullptr;
}

int32 cVQMWinCatalogView::IndexOf(uint32 id) const
{
    const auto found =
        std::find_if(mItems.begin(), mItems.end(), [&](const auto& item) { return item->GetItemID() == id; });
    return found == mItems.end() ? -1 : int32(found - mItems.begin());
}

cIVQMCatalogItem* cVQMWinCatalogView::GetItemByID(uint32 id)
{
    return GetItem(IndexOf(id));
}

uint32 cVQMWinCatalogView::GetSelectedItemID()
{
    cIVQMCatalogItem* selected = GetSelectedItem();
    return selected ? selected->GetItemID() : 0;
}

void cVQMWinCatalogView::Clear()
{
    mItems.clear();
}

bool cVQMWinCatalogView::SetEnabledAllItemsExceptItemWithID(uint32 id, bool enabled)
{
    // The item with the ID keeps whatever state it had. The others change even when no item has
    // the ID, which only the result tells.
    for (const auto& item : mItems)
        if (item->GetItemID() != id)
            item->SetEnabled(enabled);
    return IndexOf(id) >= 0;
}

// ---------------------------------------------------------------------------
// Size and scrolling

void cVQMWinCatalogView::SetItemSize(uint32 width, uint32 height, uint32 spacing)
{
    mItemWidth = width;
    mItemHeight = height;
    mSpacing = spacing;
}

cJXPoint cVQMWinCatalogView::CalcPreferredSize(uint32 rows)
{
    if (rows == 0 || RowStep() <= 0)
        return {int32(mItemWidth), 0};
    // The last row needs no gap below it. With height 50 and spacing 4 the step is 54, so four
    // rows take 4 * 54 - 4 = 212. The product is formed in 64 bits so that it cannot overflow
    // before the spacing comes off.
    return {int32(mItemWidth), int32(int64(rows) * RowStep() - int64(mSpacing))};
}

int32 cVQMWinCatalogView::VisibleRows()
{
    // Before the items have a size the view shows none.
    if (RowStep() <= 0)
        return 0;
    // Adding one spacing makes up for the gap the last row lacks, the reverse of
    // CalcPreferredSize: a height of 212 with a step of 54 gives 216 / 54 = 4 rows, where 212 / 54
    // would give 3. A partly visible row does not count.
    return (GetH() + int32(mSpacing)) / RowStep();
}

void cVQMWinCatalogView::SetScrollPosition(int32 position)
{
    // The position is the index of the top row. Ten items in four rows can scroll to 6 at most.
    // Three items in four rows give -1, so the lower bound of 0 must be applied last.
    const int32 last = GetItemCount() - VisibleRows();
    const int32 clamped = std::max(std::min(position, last), 0);
    if (clamped != mScrollPosition)
    {
        mScrollPosition = clamped;
        InvalidateSelfAndParents();
    }
    // The arrows are set even when the position stays the same, since the item count or the view's
    // height may have changed which ends can be reached. Any other kind of parent is left alone.
    cJXAutoRefCount<cIVQMWinTertiaryMenuFrame> frame;
    cIHBWin* parent = GetParentWin();
    if (parent && parent->QueryInterface(cIVQMWinTertiaryMenuFrame::kIID, frame.AsPPVoidParam()) && frame)
        frame->EnableScrollArrow(mScrollPosition > 0, mScrollPosition < last);
}

void cVQMWinCatalogView::ChangeScrollPos(int32 delta)
{
    const int32 before = mScrollPosition;
    SetScrollPosition(mScrollPosition + delta);
    // The position is compared after clamping, so a request at either end of the list makes no
    // sound.
    if (mScrollPosition != before)
        HBWinSounds::Play(kSoundEventType, kPickSound);
}

bool cVQMWinCatalogView::MakeItemVisible(uint32 id)
{
    const int32 index = IndexOf(id);
    if (index < 0)
        return false;
    const int32 rows = VisibleRows();
    // Scrolls no further than needed: an item above becomes the top row, one below the bottom row.
    // With four rows from position 0, index 6 moves the position to 6 + 1 - 4 = 3, which shows
    // items 3 to 6.
    if (index < mScrollPosition)
        SetScrollPosition(index);
    else if (index >= mScrollPosition + rows)
        SetScrollPosition(index + 1 - rows);
    return true;
}

cJXPoint cVQMWinCatalogView::TipPoint(int32 index) const
{
    // The point is level with the middle of the item's row. With height 50, step 54 and position
    // 3, item 5 gives 2 * 54 + 25 = 133. An item scrolled out of sight gives a point above or
    // below the view.
    return {int32(mItemWidth) + kTipGap, (index - mScrollPosition) * RowStep() + int32(mItemHeight / 2)};
}

bool cVQMWinCatalogView::GetItemPositionByID(uint32 id, int32& x, int32& y)
{
    const int32 index = IndexOf(id);
    if (index < 0)
        return false;
    const cJXPoint point = TipPoint(index);
    x = point.x;
    y = point.y;
    WindowToScreenCoordinates(x, y);
    return true;
}

// ---------------------------------------------------------------------------
// Tips

void cVQMWinCatalogView::SetTextFontStyle(uint32 style)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(int(style)) : nullptr;
    if (font != mpFont)
        mpFont = font;
}

void cVQMWinCatalogView::SetCalloutBox(cIVQMWinCalloutBox* box)
{
    if (mpCalloutBox)
        ChildDelete(mpCalloutBox->AsIHBWin());
    if (box != mpCalloutBox)
        mpCalloutBox = box;
    if (mpCalloutBox)
        ChildAdd(mpCalloutBox->AsIHBWin());
}

void cVQMWinCatalogView::SetHighlightedItem(int32 index)
{
    // Mouse moves within one item end here, so the tip is rebuilt only when the item changes.
    if (index == mHighlighted)
        return;
    mHighlighted = index;
    InvalidateSelfAndParents();
    if (!mpCalloutBox)
        return;
    if (index < 0)
        VQMWinCalloutBoxes::Show(mpCalloutBox, false);
    else
        ShowTip(index);
}

// The tip stays right of the column, pointing at the item's row.
void cVQMWinCatalogView::ShowTip(int32 index)
{
    // Uses mpCalloutBox unchecked; SetHighlightedItem calls this only when there is a box.
    cIVQMCatalogItem* item = GetItem(index);
    if (!item)
        return;
    cJXString title(item->GetName());
    // An item that costs nothing shows its name alone, without a zero price.
    if (item->GetCost() != 0 && mpFont)
    {
        cJXString cost;
        VQMMakeMoneyString(item->GetCost(), cost);
        title.Append(" - ", 3);
        title.Append(cost);
    }
    cJXPoint point = TipPoint(index);
    WindowToScreenCoordinates(point.x, point.y);
    // The box may stand only right of the column, never over it.
    cJXRect constraint = mpCalloutBox->GetConstraintRect();
    constraint.left = point.x;
    mpCalloutBox->SetTitle(title);
    mpCalloutBox->SetText(item->GetDescription());
    mpCalloutBox->SetPointOfInterest(point);
    mpCalloutBox->SetAvoidanceRect({});
    mpCalloutBox->SetConstraintRect(constraint);
    VQMWinCalloutBoxes::Show(mpCalloutBox, true);
}

// ---------------------------------------------------------------------------
// The mouse

bool cVQMWinCatalogView::HBOnMouseMove(int32, int32 y, uint32)
{
    // Stays -1 beyond the last item, which clears the highlight and hides the tip.
    int32 index = -1;
    if (RowStep() > 0)
    {
        const int32 row = (y - int32(mSpacing / 2)) / RowStep();
        if (row >= 0 && row + mScrollPosition < GetItemCount())
            index = row + mScrollPosition;
    }
    SetHighlightedItem(index);
    return true;
}

bool cVQMWinCatalogView::HBOnMouseExit(cIHBWin*)
{
    SetHighlightedItem(-1);
    return true;
}

bool cVQMWinCatalogView::HBOnMouseUpL(int32, int32, uint32)
{
    cIVQMCatalogItem* item = GetHighlightedItem();
    // A click counts for the highlighted item, as the last mouse move or exit left it, not for the
    // click's own coordinates.
    if (!item || !item->GetEnabled())
    {
        HBWinSounds::Play(kSoundEventType, kRefusalSound);
        return true;
    }
    PostMsg(GetNotificationTarget(), cHBMessage::Command, kPickCommand, item->GetItemType(),
            item->GetItemID());
    mSelected = mHighlighted;
    InvalidateSelfAndParents();
    HBWinSounds::Play(kSoundEventType, kPickSound);
    return true;
}

bool cVQMWinCatalogView::HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta)
{
    // The sign is turned round: a delta of 300 gives -1 and moves towards the first item. Integer
    // division drops anything below a full step.
    ChangeScrollPos(delta / -kWheelStep);
    // After scrolling, another item may lie under a mouse that has not moved, so the highlight and
    // tip are worked out again.
    return HBOnMouseMove(x, y, modifiers);
}

// ---------------------------------------------------------------------------
// Flashing

bool cVQMWinCatalogView::FlashItemByID(uint32 id, uint32 count, uint32 period)
{
    if (id == kNoFlash)
    {
        mpFlashTimer->Stop();
        mFlashIndex = 0;
        mFlashCounter = count;
        InvalidateSelfAndParents();
        return false;
    }
    const int32 index = IndexOf(id);
    if (index < 0)
        return false;
    mpFlashTimer->Stop();
    mFlashIndex = index;
    // An odd counter shows the highlighted picture and each tick takes one off. A count of 3 shows
    // highlighted, normal, highlighted, and then stays normal at 0.
    mFlashCounter = count;
    mpFlashTimer->SetCallbackFunction(FlashTimerCallback, this);
    mpFlashTimer->StartPeriodic(period, nullptr);
    return true;
}

void cVQMWinCatalogView::FlashTimerCallback(void* view)
{
    auto* self = static_cast<cVQMWinCatalogView*>(view);
    // Only posts a message; the counter and the repaint are left to DoMessage.
    self->PostMsg(self, kFlashTick, 0, 0, 0);
}

bool cVQMWinCatalogView::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cIVQMWinTertiaryMenuFrame::kScrollRequest:
        ChangeScrollPos(int32(uint32(message.mData1)));
        return true;
    case kFlashTick:
        // The check keeps the unsigned counter from wrapping when it starts at 0 or a tick arrives
        // after the last one.
        if (mFlashCounter != 0)
            --mFlashCounter;
        if (mFlashCounter == 0)
            mpFlashTimer->Stop();
        InvalidateSelfAndParents();
        return true;
    default:
        return cHBWin::DoMessage(message);
    }
}

// ---------------------------------------------------------------------------
// Painting

int32 cVQMWinCatalogView::PictureState(int32 index)
{
    // The order sets the priority: disabled hides every other state, and highlighted, by mouse or
    // flash, hides selected.
    if (!mItems[size_t(index)]->GetEnabled())
        return kDisabledPicture;
    if (index == mHighlighted || (index == mFlashIndex && (mFlashCounter & 1)))
        return kHighlightedPicture;
    return index == mSelected ? kSelectedPicture : kNormalPicture;
}

bool cVQMWinCatalogView::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    const int32 width = int32(mItemWidth);
    const int32 height = int32(mItemHeight);
    const int32 rows = VisibleRows();
    // Stops at the last whole row or the last item, whichever comes first, which also keeps the
    // unchecked mItems index in range.
    for (int32 row = 0; row < rows && mScrollPosition + row < GetItemCount(); ++row)
    {
        const int32 index = mScrollPosition + row;
        cIHBBuffer* icon = mItems[size_t(index)]->GetIcon();
        if (!icon)
            continue;
        // The state's value is its place in the strip: with items 40 wide, the selected picture
        // (2) is cut from 80 to 120.
        const int32 left = PictureState(index) * width;
        const int32 top = area.top + row * RowStep();
        surface.Blt(icon, {left, 0, left + width, height}, {area.left, top, area.left + width, top + height});
    }
    return true;
}
