/*
 * Runs a pop-up menu whose items stand around a centre and are picked by label or by direction
 * from that centre. Popup chains PopupBegin, a modal loop and PopupEnd; PopupBegin lays the menu
 * out, fits it into the parent and starts following the mouse. Layout first works with the centre
 * at 0,0, then PlaceInWindow shifts everything to window coordinates, which the hit test and
 * painting read. Mouse moves pass through CalcItem to SetSelection, which notifies the target and,
 * when committing, may end the popup. mnPopupDownX and mnPopupDownY hold the menu's centre in the
 * parent's coordinates throughout.
 */
#include "HBFrame/HBWin/Controls/cHBWinPieMenu.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kPieSystemFontID = 0x68963C4C;
constexpr int kPieBackgroundImageID = int(0xA8963EE8);
constexpr uint32 kPieFontOwnColor = 0x8000000;
constexpr uint32 kPieKeyEscape = 27;
constexpr int32 kPieLabelPadding = 3;
// Free space PlaceInWindow leaves on each side of the content.
constexpr int32 kPieWindowMargin = 4;
// Used by Layout as the inactive radius when none is set and there is no background image to
// derive it from.
constexpr int32 kPieDeadZoneWithoutImage = 8;
// Directions are numbered in steps of 45 degrees, clockwise from 0 for straight up, so 2 is right,
// 4 is down and 6 is left.
constexpr int kPieDirections = 8;

// Grows the bounds, given as edges, to take in a rectangle given as corner and size.
void Join(cJXRect& bounds, int32 x, int32 y, int32 width, int32 height)
{
    bounds.left = std::min(bounds.left, x);
    bounds.top = std::min(bounds.top, y);
    bounds.right = std::max(bounds.right, x + width);
    bounds.bottom = std::max(bounds.bottom, y + height);
}
} // namespace

cHBWinPieMenu::~cHBWinPieMenu()
{
    // The qualified call names this class's own Shutdown, which is also what a virtual call would
    // reach inside a destructor. A menu that was never initialised skips it.
    if (GetFlag(Initialized))
        cHBWinPieMenu::Shutdown();
}

void cHBWinPieMenu::Notify(uint32 code, uint64 data)
{
    // Without a notification target the notice is dropped.
    if (cIHBWin* target = GetNotificationTarget())
        SendMsg(target, cHBMessage::Command, code, data, 0);
}

// ---------------------------------------------------------------------------
// Items and settings

bool cHBWinPieMenu::Clear()
{
    mItems.clear();
    mnCurrentItem = -1;
    return true;
}

bool cHBWinPieMenu::InsertString(const cIHBString& text, cIHBWinBtn* button)
{
    _PieMenuItem item;
    // Items are appended, so an item's index is its insertion order, and that order decides its
    // direction in PlaceItems. A null button makes it a text item.
    item.msText = text;
    item.mpButton = button;
    mItems.push_back(item);
    return true;
}

bool cHBWinPieMenu::EnableItem(int index, bool enable)
{
    // An index out of range is ignored, yet the call still returns true.
    if (index >= 0 && index < GetItemCount())
        mItems[size_t(index)].mbEnabled = enable;
    return true;
}

bool cHBWinPieMenu::GetItemRect(int index, cJXRect& rect)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    const _PieMenuItem& item = mItems[size_t(index)];
    // The rectangle is in window coordinates once Layout has run.
    rect = {item.mnX, item.mnY, item.mnX + item.mnWidth, item.mnY + item.mnHeight};
    return true;
}

int cHBWinPieMenu::GetCurItemCenterX()
{
    // Without a current item the centre is reported as 0.
    if (mnCurrentItem < 0 || mnCurrentItem >= GetItemCount())
        return 0;
    const _PieMenuItem& item = mItems[size_t(mnCurrentItem)];
    return item.mnX + item.mnWidth / 2;
}

int cHBWinPieMenu::GetCurItemCenterY()
{
    if (mnCurrentItem < 0 || mnCurrentItem >= GetItemCount())
        return 0;
    const _PieMenuItem& item = mItems[size_t(mnCurrentItem)];
    return item.mnY + item.mnHeight / 2;
}

bool cHBWinPieMenu::SetInactiveRadius(int radius)
{
    // A radius of 0 makes the next Layout choose one.
    mnInactiveRadius = radius;
    return true;
}

bool cHBWinPieMenu::SetMaxRadius(uint32 radius)
{
    // A radius of 0 means no outer limit, and it also turns automatic cancelling off.
    mnMaxRadius = radius;
    return true;
}

bool cHBWinPieMenu::SetAutoCancel(uint32 cancel)
{
    mnAutoCancel = cancel;
    return true;
}

bool cHBWinPieMenu::SetFirstDirection(uint32 direction)
{
    mnFirstDirection = direction;
    return true;
}

bool cHBWinPieMenu::SetSpokeRadius(uint32 radius)
{
    mnSpokeRadius = radius;
    return true;
}

bool cHBWinPieMenu::SetAbbreviated(uint32 abbreviated)
{
    mnAbbreviated = abbreviated;
    return true;
}

bool cHBWinPieMenu::SetRadii(int orthogonal, int diagonal)
{
    mnOrthogonalRadius = orthogonal;
    mnDiagonalOffset = diagonal;
    return true;
}

bool cHBWinPieMenu::SetTitle(const cIHBString& title)
{
    msTitle = title;
    return true;
}

bool cHBWinPieMenu::GetTitle(cIHBString& title)
{
    title.Copy(msTitle);
    return true;
}

bool cHBWinPieMenu::SetPopupBackgroundBuffer(cIHBBuffer* image)
{
    mpPopupBackground = image;
    return true;
}

bool cHBWinPieMenu::SetFont(cIHBFont* font)
{
    mpFont = font;
    return true;
}

bool cHBWinPieMenu::SetOwnerDraw(cIHBWinPieMenuOwnerDraw* ownerDraw)
{
    // The one reference on the replaced object goes with it.
    mpOwnerDraw = ownerDraw;
    return true;
}

bool cHBWinPieMenu::SetLowlightColor(uint32 native)
{
    mnLowlightColor = native;
    return true;
}

bool cHBWinPieMenu::SetHighlightColor(uint32 native)
{
    mnHighlightColor = native;
    return true;
}

bool cHBWinPieMenu::SetSelectedColor(uint32 native)
{
    mnSelectedColor = native;
    return true;
}

bool cHBWinPieMenu::SetLowlightColor(uint8 red, uint8 green, uint8 blue)
{
    return SetLowlightColor(MakeFillColor(red, green, blue));
}

bool cHBWinPieMenu::SetHighlightColor(uint8 red, uint8 green, uint8 blue)
{
    return SetHighlightColor(MakeFillColor(red, green, blue));
}

bool cHBWinPieMenu::SetSelectedColor(uint8 red, uint8 green, uint8 blue)
{
    return SetSelectedColor(MakeFillColor(red, green, blue));
}

bool cHBWinPieMenu::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    return cHBWin::SetArea(left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinPieMenu::Init()
{
    // Layout calls this on every run, so an initialised menu has to return early here.
    if (GetFlag(Initialized))
        return true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!mpFont && controls)
        mpFont = controls->SystemFont(kPieSystemFontID);
    // Only settings still at zero get a default, so whatever was set before Init stays. A colour
    // of exactly 0 therefore counts as unset.
    if (!mnLowlightColor)
        mnLowlightColor = MakeFillColor(185, 185, 208);
    if (!mnHighlightColor)
        mnHighlightColor = MakeFillColor(0, 255, 255);
    if (!mnSelectedColor)
        mnSelectedColor = MakeFillColor(255, 255, 255);
    if (!GetFillColorRGB())
        SetFillColor(MakeFillColor(118, 118, 118));
    if (!mpPopupBackground && controls)
        mpPopupBackground = controls->SystemBMP(kPieBackgroundImageID);
    return cHBWin::Init();
}

bool cHBWinPieMenu::Shutdown()
{
    mpPopupBackground = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Layout

cJXRect cHBWinPieMenu::TextExtent(const cIHBString& text)
{
    cJXRect area;
    if (mpFont)
        mpFont->TextArea(text.Data(), text.Strlen(), area);
    // Padding goes on both sides, so text measuring 40 by 12 gives an extent of 46 by 18.
    return {0, 0, area.Width() + 2 * kPieLabelPadding, area.Height() + 2 * kPieLabelPadding};
}

cJXRect cHBWinPieMenu::ItemExtent(int index)
{
    _PieMenuItem& item = mItems[size_t(index)];
    // A button's own size comes first, then the owner-draw object's measure, and the text extent
    // only if neither applies.
    if (item.mpButton)
    {
        cIHBWin* button = item.mpButton->AsIHBWin();
        return {0, 0, button->GetW(), button->GetH()};
    }
    cJXRect extent;
    if (mpOwnerDraw && mpOwnerDraw->MeasureItem(this, index, item.msText, extent))
        return extent;
    return TextExtent(item.msText);
}

bool cHBWinPieMenu::Layout()
{
    // Must come first: measuring needs the font, and the background's size needs the image, both
    // of which Init may supply.
    Init();
    const int32 width = mpPopupBackground ? int32(mpPopupBackground->Width()) : 0;
    const int32 height = mpPopupBackground ? int32(mpPopupBackground->Height()) : 0;
    mBackgroundRect = {-(width / 2), -(height / 2), width, height};
    // Computed once and then kept, because the result is at least 1 and later layouts no longer
    // find 0. A 100 by 60 image gives 50.
    if (mnInactiveRadius == 0)
        mnInactiveRadius =
            mpPopupBackground ? std::max(1, std::max(width, height) / 2) : kPieDeadZoneWithoutImage;
    const int32 spoke = int32(mnSpokeRadius);
    // Bounds around the centre at 0,0. The right side uses width - width / 2 so that an odd width
    // is not cut: 101 gives -50 to 51 before the spoke radius is added on each side.
    cJXRect bounds{-(width / 2) - spoke, -(height / 2) - spoke, width - width / 2 + spoke,
                   height - height / 2 + spoke};
    cJXRect title;
    if (!mpOwnerDraw || !mpOwnerDraw->MeasureTitle(this, msTitle, title))
        title = TextExtent(msTitle);
    mTitleRect = {-(title.Width() / 2), -(title.Height() / 2), title.Width(), title.Height()};
    Join(bounds, mTitleRect.x, mTitleRect.y, mTitleRect.width, mTitleRect.height);
    const int count = GetItemCount();
    // The count of directions is rounded up to 1, 2, 4 or 8: three items use four directions and
    // leave one empty, and five use eight.
    mnDirectionCount = count == 0 ? 1 : count <= 2 ? 2 : count <= 4 ? 4 : kPieDirections;
    PlaceItems();
    for (const _PieMenuItem& item : mItems)
        Join(bounds, item.mnX, item.mnY, item.mnWidth, item.mnHeight);
    // Comes last because it shifts coordinates that were all relative to the centre until now, and
    // needs the bounds of every item.
    PlaceInWindow(bounds);
    InvalidateSelfAndParents();
    return true;
}

void cHBWinPieMenu::PlaceItems()
{
    const int32 r = mnOrthogonalRadius;
    const int32 d = mnDiagonalOffset;
    for (int index = 0; index < GetItemCount(); ++index)
    {
        _PieMenuItem& item = mItems[size_t(index)];
        const cJXRect extent = ItemExtent(index);
        const int32 w = extent.Width(), h = extent.Height();
        item.mnWidth = w;
        item.mnHeight = h;
        // The first items, up to the number of directions, each get a direction of their own.
        if (index < mnDirectionCount)
        {
            // Spreads the items evenly over the eight directions. With four directions and first
            // direction 0, items 0 to 3 go to 0, 2, 4 and 6, which is up, right, down and left.
            const int direction =
                int((uint32(index) * kPieDirections / uint32(mnDirectionCount) + mnFirstDirection) %
                    kPieDirections);
            // The radii measure to the label's near edge or corner, not its middle. With w 40, h
            // 20, r 30 and d 25, the up item starts at (-20, -50), so its bottom edge is 30 above
            // the centre, and the up-right one at (25, -45) has its lower left corner at (25,
            // -25).
            const int32 xs[kPieDirections] = {-(w / 2), d, r, d, -(w / 2), -(d + w), -(r + w), -(d + w)};
            const int32 ys[kPieDirections] = {-(r + h), -(d + h), -(h / 2), d, r, d, -(h / 2), -(d + h)};
            item.mnX = xs[direction];
            item.mnY = ys[direction];
            continue;
        }
        // Beyond the eighth: stacked above the up item and below the down
        // item in turn.
        const int stacked = index - kPieDirections;
        // The reference always has a lower index, so its position is already known. With first
        // direction 0, item 8 stacks on item 0, item 9 on item 4, and item 10 on item 8.
        const int reference = stacked == 0   ? int(mnFirstDirection % kPieDirections)
                              : stacked == 1 ? int((mnFirstDirection + 4) % kPieDirections)
                                             : index - 2;
        const _PieMenuItem& below = mItems[size_t(reference)];
        item.mnX = -(w / 2);
        item.mnY = stacked % 2 == 0 ? below.mnY - h : below.mnY + below.mnHeight;
    }
}

void cHBWinPieMenu::PlaceInWindow(const cJXRect& bounds)
{
    // The centre lands where the leftmost and topmost content keeps the margin. Bounds from -70 to
    // 70 put it at 74 in a window 148 wide.
    mnPopupCenterX = kPieWindowMargin - bounds.left;
    mnPopupCenterY = kPieWindowMargin - bounds.top;
    mnPopupWidth = bounds.Width() + 2 * kPieWindowMargin;
    mnPopupHeight = bounds.Height() + 2 * kPieWindowMargin;
    for (tPieRect* rect : {&mBackgroundRect, &mTitleRect})
    {
        rect->x += mnPopupCenterX;
        rect->y += mnPopupCenterY;
    }
    for (_PieMenuItem& item : mItems)
    {
        item.mnX += mnPopupCenterX;
        item.mnY += mnPopupCenterY;
    }
}

bool cHBWinPieMenu::ReLayout()
{
    const bool laidOut = Layout();
    // Keeps the centre where it is in the parent and moves the window's corner around it, since a
    // new layout may have changed both the centre offset and the size.
    mnPopupX = mnPopupDownX - mnPopupCenterX;
    mnPopupY = mnPopupDownY - mnPopupCenterY;
    SetArea(mnPopupX, mnPopupY, mnPopupX + mnPopupWidth, mnPopupY + mnPopupHeight);
    return laidOut;
}

// ---------------------------------------------------------------------------
// Hit test

bool cHBWinPieMenu::Contains(const tPieRect& rect, int32 x, int32 y)
{
    // Right and bottom edges are excluded, so two labels that touch never both claim a pixel.
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

int cHBWinPieMenu::CalcItem(int x, int y)
{
    if (mItems.empty())
        return -1;
    // Converts the point to the parent's space and measures it from the menu's centre.
    const int64 dx = int64(x) + mnPopupX - mnPopupDownX;
    const int64 dy = int64(y) + mnPopupY - mnPopupDownY;
    // In doubles: the squares of two int64 distances overflow int64.
    mfDistance = float(std::hypot(double(dx), double(dy)));
    // Too close to the centre for a direction to mean anything.
    if (mfDistance < 1)
        return -1;
    // Swapping the usual arguments and negating dy makes 0 point up and angles grow clockwise:
    // right is a quarter turn, left is minus a quarter turn.
    mfDirection = std::atan2(float(dx), float(-dy));
    // Labels are tested before either radius, so one reaching into the dead zone or past the
    // maximum radius can still be picked. It is also the only way to reach items beyond the
    // eighth, which have no sector.
    for (int index = 0; index < GetItemCount(); ++index)
    {
        const _PieMenuItem& item = mItems[size_t(index)];
        if (item.mbEnabled && Contains({item.mnX, item.mnY, item.mnWidth, item.mnHeight}, x, y))
            return index;
    }
    if (mfDistance <= float(mnInactiveRadius))
    {
        mfDirection = 0;
        return -1;
    }
    if (mnMaxRadius && mfDistance > float(mnMaxRadius))
        return -1;
    // No sectors before the first layout.
    if (mnDirectionCount <= 0)
        return -1;
    const float n = float(mnDirectionCount);
    // Turns the angle into a sector number. The added half centres each sector on its item: with
    // four directions, straight right gives 1 + 0.5 = 1.5, which is item 1.
    float sector = (mfDirection - float(mnFirstDirection) * Pi() / 4) * n / (2 * Pi()) + 0.5f;
    sector = std::fmod(sector, n);
    // fmod keeps the sign, so angles left of the start come out negative. Straight left with four
    // directions gives -0.5, becomes 3.5 and picks item 3.
    if (sector < 0)
        sector += n;
    // Adding n to a tiny negative number can round up to n itself, which would be one sector too
    // many.
    const int index = std::min(int(sector), mnDirectionCount - 1);
    // A sector may have no item, as with five items in eight directions, and a disabled item
    // counts as no item.
    return index < GetItemCount() && mItems[size_t(index)].mbEnabled ? index : -1;
}

// ---------------------------------------------------------------------------
// The popup

int cHBWinPieMenu::Popup(int x, int y, int clickMode, int endMode)
{
    // The window has to be placed and tracking started before the modal loop, and PopupEnd
    // afterwards takes the item buttons out of the parent unless the end mode is negative.
    PopupBegin(x, y, clickMode, endMode);
    const int result = PopupEventLoop();
    PopupEnd();
    return result;
}

bool cHBWinPieMenu::PopupBegin(int x, int y, int clickMode, int endMode)
{
    mbInEventLoop = false;
    if (cIHBWinMgr* windows = GetWindowManager())
    {
        // Another window holding the mouse capture is made to release it before the menu takes it.
        cIHBWin* holder = windows->HBGetCapture();
        if (holder && holder != this)
            windows->HBReleaseCapture(holder);
    }
    HBSetCapture();
    BeginPopupWindow(x, y, clickMode, endMode);
    // The mouse move inside BeginPopupWindow reports a selection only if it differs from -1, so
    // this call makes sure the target gets a selection notice in either case.
    SetSelection(mnCurrentItem, false);
    return true;
}

bool cHBWinPieMenu::BeginPopupWindow(int x, int y, int clickMode, int endMode)
{
    // Tracking has to be on before the HBOnMouseMove call below, which otherwise returns at once.
    mbPoppedUp = mbTracking = true;
    mnPopupDownX = x;
    mnPopupDownY = y;
    mbClickMode = mbUseSelectedColor = clickMode != 0;
    mnEndMode = endMode;
    mbShiftedToFit = false;
    // Gives the centre offset and size that PositionInParent needs; PlaceButtons in turn needs the
    // corner that PositionInParent sets.
    Layout();
    ShowWindow();
    PositionInParent();
    PlaceButtons();
    // Clears the choice left from an earlier popup, then the simulated move selects whatever
    // already lies under the cursor.
    mnCurrentItem = -1;
    const cJXPoint cursor = CursorInMenu();
    HBOnMouseMove(cursor.x, cursor.y, 0);
    return true;
}

void cHBWinPieMenu::PositionInParent()
{
    mnPopupX = mnPopupDownX - mnPopupCenterX;
    mnPopupY = mnPopupDownY - mnPopupCenterY;
    cIHBWin* parent = GetParentWin();
    const int32 parentWidth = parent ? parent->GetW() : 0;
    const int32 parentHeight = parent ? parent->GetH() : 0;
    bool shifted = false;
    // Runs the same fitting once for x and once for y. In a parent 800 wide, a press at 790 with
    // centre offset 74 and width 148 gives corner 716; 716 + 148 passes 800, so the corner becomes
    // 652. Without a parent only negative corners are corrected.
    for (auto [corner, size, room] : {std::tuple{&mnPopupX, mnPopupWidth, parentWidth},
                                      std::tuple{&mnPopupY, mnPopupHeight, parentHeight}})
    {
        if (*corner < 0)
            *corner = 0;
        else if (parent && *corner + size >= room)
            *corner = room - size;
        else
            continue;
        shifted = true;
    }
    // The centre moves with the window, in the example above to 652 + 74 = 726, so that directions
    // and distances are still measured from the centre as drawn.
    if (shifted)
    {
        mbShiftedToFit = true;
        mnPopupDownX = mnPopupX + mnPopupCenterX;
        mnPopupDownY = mnPopupY + mnPopupCenterY;
    }
    SetArea(mnPopupX, mnPopupY, mnPopupX + mnPopupWidth, mnPopupY + mnPopupHeight);
}

void cHBWinPieMenu::PlaceButtons()
{
    cIHBWin* parent = GetParentWin();
    for (const _PieMenuItem& item : mItems)
    {
        if (!item.mpButton)
            continue;
        cIHBWin* button = item.mpButton->AsIHBWin();
        // Item buttons become children of the menu's parent, not of the menu, so the menu's corner
        // is added to their positions.
        const int32 left = item.mnX + mnPopupX;
        const int32 top = item.mnY + mnPopupY;
        button->SetArea(left, top, left + button->GetW(), top + button->GetH());
        button->SetFlag(Enabled, item.mbEnabled);
        if (parent)
            parent->ChildAdd(button);
    }
}

cJXPoint cHBWinPieMenu::CursorInMenu()
{
    int32 x = 0, y = 0;
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->GetCursorScreenPosition(x, y);
    // Screen to the parent's space, where the popup's corner is.
    if (cIHBWin* parent = GetParentWin())
        parent->ScreenToWindowCoordinates(x, y);
    // Subtracting the popup's corner leaves a point in menu coordinates, as CalcItem expects.
    return {x - mnPopupX, y - mnPopupY};
}

int cHBWinPieMenu::PopupEventLoop()
{
    mbInEventLoop = true;
    cIHBWinMgr* windows = GetWindowManager();
    // Blocks until the modal run ends. Without a window manager there is no loop and the result is
    // -1.
    const int result = windows ? int(int64(windows->DoModalWin(this))) : -1;
    mbInEventLoop = false;
    return result;
}

bool cHBWinPieMenu::EndPopup(int result)
{
    // Outside the modal loop there is nothing to stop, so the window is ended directly. Inside it
    // a message is posted, and Popup calls PopupEnd after the loop returns.
    if (!mbInEventLoop)
        return PopupEnd();
    // Widening through int64 keeps the sign of a negative result such as -1.
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBWinMsgPost(cHBMessage::DlgEnd, WindowData(), uint64(int64(result)));
    mbPoppedUp = mbTracking = false;
    return true;
}

bool cHBWinPieMenu::PopupEnd()
{
    // A negative end mode leaves the popup and its buttons in place.
    if (mnEndMode >= 0)
        EndPopupWindow();
    return true;
}

bool cHBWinPieMenu::EndPopupWindow()
{
    cIHBWin* parent = GetParentWin();
    // Only buttons that are still children of the parent are removed, since one may have been
    // taken out meanwhile.
    for (const _PieMenuItem& item : mItems)
        if (item.mpButton && parent && parent->ChildExists(item.mpButton->AsIHBWin()))
            parent->ChildRemove(item.mpButton->AsIHBWin());
    mbPoppedUp = false;
    return true;
}

bool cHBWinPieMenu::SetSelection(int index, bool commit)
{
    // -1 stands for no selection and passes through. Other values are clamped to the list, so 7 in
    // a menu of three becomes 2, and an empty menu always gives -1.
    if (index != -1)
        index = mItems.empty() ? -1 : std::clamp(index, 0, GetItemCount() - 1);
    mnCurrentItem = index;
    // The selection notice goes out for previews and commits alike; a commit then adds a chosen or
    // cancelled notice.
    Notify(kPieNoticeSelection, WindowData());
    if (!commit)
    {
        InvalidateSelfAndParents();
        return true;
    }
    Notify(mnCurrentItem == -1 ? kPieNoticeCancelled : kPieNoticeChosen, WindowData());
    // With end mode 0 the menu stays up after a commit.
    if (mnEndMode != 0)
        EndPopup();
    return true;
}

// ---------------------------------------------------------------------------
// Mouse and keys

bool cHBWinPieMenu::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!mbTracking)
        return true;
    // After the menu was moved to fit, the passed position is replaced by the cursor's current
    // one, taken relative to the new corner.
    if (mbShiftedToFit)
    {
        const cJXPoint cursor = CursorInMenu();
        x = cursor.x;
        y = cursor.y;
    }
    // CalcItem also refreshes mfDistance, which the cancel test below and HBOnMouseUpL rely on.
    const int item = CalcItem(x, y);
    if (item != mnCurrentItem)
        SetSelection(item, false);
    // Leaving the outer limit cancels the menu if asked for: with a maximum radius of 100, a
    // pointer 130 away and over no label ends it.
    if (mnAutoCancel && mnMaxRadius && mnCurrentItem == -1 && mfDistance > float(mnMaxRadius))
        SetSelection(-1, true);
    Notify(kPieNoticeMoved, WindowData());
    return true;
}

bool cHBWinPieMenu::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    mbUseSelectedColor = false;
    // In an abbreviated menu opened by a click, the next press already chooses, without waiting
    // for the release.
    if (mbClickMode && mnAbbreviated)
        return HBOnMouseUpL(x, y, modifiers);
    HBOnMouseMove(x, y, modifiers);
    // From now on the next release commits, wherever it happens.
    mbClickMode = true;
    return true;
}

bool cHBWinPieMenu::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    mbUseSelectedColor = false;
    // Brings the selection up to date first. The move can itself cancel and stop tracking, hence
    // the test after it.
    HBOnMouseMove(x, y, modifiers);
    if (mbTracking)
    {
        // In click mode any release commits. Otherwise it must lie beyond the inactive radius, as
        // after a drag, and the menu must not have been shifted, because then even an unmoved
        // pointer may be far from the centre. A release that fails this turns the menu into click
        // mode.
        if (mbClickMode || (!mbShiftedToFit && mfDistance > float(mnInactiveRadius)))
            SetSelection(mnCurrentItem, true);
        else
            mbClickMode = true;
    }
    // The shift matters only up to the first release; later moves use the position they are given.
    mbShiftedToFit = false;
    return true;
}

bool cHBWinPieMenu::HBOnMouseDownR(int32 x, int32 y, uint32 modifiers)
{
    return cHBWin::HBOnMouseDownR(x, y, modifiers);
}

bool cHBWinPieMenu::HBOnMouseUpR(int32 x, int32 y, uint32 modifiers)
{
    return cHBWin::HBOnMouseUpR(x, y, modifiers);
}

bool cHBWinPieMenu::HBOnKeyDown(uint32 key, uint32)
{
    // Other keys are passed to the target as a notice and reported as not handled.
    if (key != kPieKeyEscape)
    {
        Notify(kPieNoticeKey, key);
        return false;
    }
    mnCurrentItem = -1;
    // Escape sends the key code as data, where SetSelection sends the window data, so a target can
    // tell the two cancellations apart.
    Notify(kPieNoticeCancelled, kPieKeyEscape);
    EndPopup();
    return true;
}

bool cHBWinPieMenu::HBOnCharacter(char character)
{
    Notify(kPieNoticeCharacter, uint64(int64(character)));
    return cHBWin::HBOnCharacter(character);
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinPieMenu::HBPaint()
{
    const cJXRect origin = GetPaintArea();
    if (mpPopupBackground)
    {
        cHBWinSurface surface(*this, GetDrawArea());
        const int32 left = origin.left + mBackgroundRect.x, top = origin.top + mBackgroundRect.y;
        surface.Blt(mpPopupBackground, mpPopupBackground->GetBufferArea(),
                    {left, top, left + mBackgroundRect.width, top + mBackgroundRect.height});
    }
    DrawTitle();
    DrawItems();
    // Buttons are windows of their own and are invalidated after the menu has drawn, so that they
    // paint again on top of it.
    for (const _PieMenuItem& item : mItems)
        if (item.mpButton)
            item.mpButton->AsIHBWin()->InvalidateSelf();
    return true;
}

void cHBWinPieMenu::DrawTitle()
{
    const tPieRect& r = mTitleRect;
    const bool drawn = mpOwnerDraw && mpOwnerDraw->DrawTitle(this, msTitle, r.x, r.y, r.width, r.height,
                                                             mnSelectedColor, GetFillColor());
    if (!drawn && msTitle.Strlen())
        DrawFramedLabel(msTitle.Data(), -1, int(msTitle.Strlen()), mpFont, mnSelectedColor, GetFillColorRGB(),
                        r.x, r.y, r.width, r.height);
    // Runs whether the owner-draw object or the default drawing did the title, so extra decoration
    // can be added over either.
    if (mpOwnerDraw)
        mpOwnerDraw->PostDrawTitle(this, msTitle, r.x, r.y, r.width, r.height, mnSelectedColor,
                                   GetFillColor());
}

void cHBWinPieMenu::DrawItems()
{
    for (int index = 0; index < GetItemCount(); ++index)
    {
        const _PieMenuItem& item = mItems[size_t(index)];
        // Disabled items are left out entirely, though Layout still reserves their place; items
        // with a button are painted by the button.
        if (!item.mbEnabled || item.mpButton)
            continue;
        uint32 color = mnLowlightColor;
        // The selected colour replaces the highlight only while a menu opened in click mode has
        // seen no button press or release.
        if (index == mnCurrentItem)
            color = mbUseSelectedColor ? mnSelectedColor : mnHighlightColor;
        const bool drawn =
            mpOwnerDraw && mpOwnerDraw->DrawItem(this, index, msTitle, item.mnX, item.mnY, item.mnWidth,
                                                 item.mnHeight, color, GetFillColor());
        if (!drawn)
            DrawFramedLabel(item.msText.Data(), index, int(item.msText.Strlen()), mpFont, color,
                            GetFillColorRGB(), item.mnX, item.mnY, item.mnWidth, item.mnHeight);
        if (mpOwnerDraw)
            mpOwnerDraw->PostDrawItem(this, index, msTitle, item.mnX, item.mnY, item.mnWidth, item.mnHeight,
                                      color, GetFillColor());
    }
}

void cHBWinPieMenu::DrawLabelFrame(uint32 color, int x, int y, int width, int height)
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    const int32 left = area.left + x, top = area.top + y, right = left + width, bottom = top + height;
    // Nine strips that do not overlap form a rectangle with rounded corners. In a label 20 wide,
    // row 0 covers x 5 to 14, row 1 covers 3 to 16, row 2 covers 2 to 17, row 3 covers 1 to 18,
    // and from row 5 the full width is filled.
    const cJXRect pieces[] = {
        {left + 2, top + 2, right - 2, bottom - 2},    {left + 3, top + 1, right - 3, top + 2},
        {left + 3, bottom - 2, right - 3, bottom - 1}, {left + 5, top, right - 5, top + 1},
        {left + 5, bottom - 1, right - 5, bottom},     {left + 1, top + 3, left + 2, bottom - 3},
        {right - 2, top + 3, right - 1, bottom - 3},   {left, top + 5, left + 1, bottom - 5},
        {right - 1, top + 5, right, bottom - 5},
    };
    // In a very small label some strips have no width or height left and are skipped.
    for (const cJXRect& piece : pieces)
        if (!piece.IsEmpty())
            surface.Fill(piece, color & 0xFFFFFF);
}

void cHBWinPieMenu::DrawFramedLabel(const char* text, int index, int length, cIHBFont* font, uint32 color,
                                    uint32 fillColor, int x, int y, int width, int height)
{
    // The frame is drawn before the checks, so a label without text or font still shows its
    // background.
    DrawLabelFrame(fillColor, x, y, width, height);
    if (!font || !text || length <= 0 || !GetBufferToDrawTo())
        return;
    // The font may be the shared system font, so its colour is saved here and put back after the
    // text is drawn.
    const uint32 saved = font->GetFontColor();
    font->SetFontColor(color, kPieFontOwnColor);
    // The padding is the starting offset, which the owner-draw object may change. An index of -1
    // means the title, any other an item.
    int dx = kPieLabelPadding, dy = kPieLabelPadding;
    if (mpOwnerDraw && index >= 0)
        mpOwnerDraw->GetItemTextOffset(this, index, mItems[size_t(index)].msText, dx, dy);
    else if (mpOwnerDraw)
        mpOwnerDraw->GetTitleTextOffset(this, msTitle, dx, dy);
    const cJXRect origin = GetPaintArea();
    font->DrawTextLine(GetBufferToDrawTo(), origin.left + x + dx, origin.top + y + dy, text, uint32(length),
                       kPieFontOwnColor, kPieFontOwnColor, nullptr, nullptr);
    font->SetFontColor(saved, kPieFontOwnColor);
}
