/*
 * Shows the conversions an input method offers as a two-column grid, number and text, in a small
 * window below the window that had the focus. Init remembers that focus window, builds the grid
 * and subscribes to the input-method server's two list announcements. Each announcement reaches
 * DoMessage with a candidate record, from which SetupWindow refills the grid, resizes the window
 * around it and moves it back inside the parent. Typed characters are passed on to the remembered
 * window, and Shutdown returns the focus to it and undoes the subscription.
 */
#include "HBFrame/HBWin/Input/cHBWinIMECandidateList.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Input/cHBIMECandidateListData.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kCandidateFontID = 0x68963C4C;
// The page the candidates' 16-bit units are converted from.
constexpr int32 kCandidateSourcePage = 16;
constexpr uint32 kCandidateGridFlags = 0x19BFF;
// Where the list sits without a focus window, and its distance below one.
constexpr int32 kCandidatePlainPosition = 32;
constexpr int32 kCandidateBelowFocus = 2;
constexpr int32 kCandidateGridOffset = 6;
// The window exceeds the grid by these amounts. With the grid at offset 6, that leaves 8 to its
// right and 6 below: a grid of 100 by 60 sits in a window of 114 by 72.
constexpr int32 kCandidateFrameWidth = 14;
constexpr int32 kCandidateFrameHeight = 12;
constexpr int32 kCandidateSmallestWidth = 12;
// Equals the smallest width plus the padding, 12 + 4, so an empty list is as wide as one with very
// short entries.
constexpr int32 kCandidateEmptyColumn = 16;
constexpr int32 kCandidateColumnPadding = 4;
constexpr uint32 kCandidateGenFlagsOn =
    cIHBWinGen::kMovable | 0x100 | 0x200 | 0x400 | cIHBWinGen::kNoTitleBar | cIHBWinGen::kNoFrame;
constexpr uint32 kCandidateGenFlagsOff = cIHBWinGen::kSizable | cIHBWinGen::kCloseOnEscape |
                                         cIHBWinGen::kCloseButton | 0x20 | 0x40 | cIHBWinGen::kNoBackground |
                                         cIHBWinGen::kPaintsNothing;
constexpr uint32 kListAnnouncements[] = {cIHBWinIMEServer::kCandidateListData,
                                         cIHBWinIMEServer::kCandidateListSelection};

// Counts the units before the terminating zero; the text must not be null.
uint32 CandidateUnits(const uint16* text)
{
    uint32 length = 0;
    while (text[length])
        ++length;
    return length;
}
} // namespace

cHBWinIMECandidateList::~cHBWinIMECandidateList() = default;

bool cHBWinIMECandidateList::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinIMECandidateList::kIID)
        return cHBWinGen::QueryInterface(iid, out);
    *out = static_cast<cIHBWinIMECandidateList*>(this);
    // The caller receives a counted reference and has to release it.
    AddRef();
    return true;
}

// A second call does nothing until Shutdown has cleared the flag. The focus window is fetched
// before the placement, which depends on it.
bool cHBWinIMECandidateList::Init()
{
    if (mbListInitialised)
        return true;
    mbListInitialised = true;
    cHBWin::SetArea(10, 10, 100, 100);
    cHBWin::SetFlag(PBuff, true);
    SetID(kWindowID);
    if (cIHBWinMgr* manager = GetWindowManager())
        mpFocusWin = manager->HBGetFocus();
    PlaceUnderFocusWindow();
    // Walks all 32 bits, ending when the shift drops the last one. Bits in neither mask keep the
    // state they had.
    for (uint32 bit = 1; bit != 0; bit <<= 1)
        if (bit & (kCandidateGenFlagsOn | kCandidateGenFlagsOff))
            SetWinGenFlag(int(bit), (bit & kCandidateGenFlagsOn) != 0);
    SetFillColor(uint8(128), uint8(128), uint8(128));
    SetGutters(uint8(16), uint8(16));
    cHBWinGen::Init();
    // A font given through SetFont beforehand is kept; the system font only fills the gap.
    if (!mpFont)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            mpFont = controls->SystemFont(kCandidateFontID);
    const uint32 black = MakeFillColor(0, 0, 0), white = MakeFillColor(255, 255, 255);
    mFontColors = {black, white, black, white, white, black};
    MakeGrid();
    // Comes last, so that no announcement arrives before there is a grid to fill.
    SetAnnouncements(true);
    return true;
}

void cHBWinIMECandidateList::PlaceUnderFocusWindow()
{
    if (!mpFocusWin)
    {
        HBWinMoveTo(kCandidatePlainPosition, kCandidatePlainPosition);
        return;
    }
    // The point starts in the focus window's own coordinates and is converted to the parent's. A
    // focus window 20 high at (50, 30) in the parent puts the list at (50, 52).
    int32 x = 0, y = mpFocusWin->GetH() + kCandidateBelowFocus;
    if (cIHBWin* parent = GetParentWin())
        mpFocusWin->WindowToWindowCoordinates(parent, x, y);
    HBWinMoveTo(x, y);
}

void cHBWinIMECandidateList::MakeGrid()
{
    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid(kCandidateGridFlags));
    // On failure mpGrid stays null, and SetupWindow then ignores every record.
    grid->QueryInterface(cIHBWinGrid::kIID, mpGrid.AsPPVoidParam());
    if (!mpGrid)
        return;
    if (mpFont)
        mpGrid->SetDefaultFont(mpFont);
    mpGrid->SetGutters(0, 0, 0, 0);
    mpGrid->ActLikeAListbox(2, 1, true);
    mpGrid->ClearFlag(cIHBWinGrid::kHorizontalScrollBar | cIHBWinGrid::kVerticalScrollBar |
                      cIHBWinGrid::kHorizontalLines | cIHBWinGrid::kFocusRepaints);
    mpGrid->SetFlag(cIHBWinGrid::kOutlineWindow | cIHBWinGrid::kVerticalLines |
                    cIHBWinGrid::kListboxOwnerFlag);
    cIHBWin* window = mpGrid->AsIHBWin();
    window->SetFlag(Enabled, false);
    window->SetFillColor(mFontColors[1]);
    for (int index = 0; index < kCandidateListFontColorCount; ++index)
        mpGrid->SetDefaultFontColor(mFontColors[size_t(index)], index);
    ChildAdd(window);
}

void cHBWinIMECandidateList::SetAnnouncements(bool on)
{
    cIHBMessageServer* server = JX::MS();
    // Asking for the current state changes nothing, so the list is never subscribed twice. Without
    // a server the flag is left alone, and a later call can still subscribe.
    if (!server || mbSubscribed == on)
        return;
    HBSetNotifications(*server, static_cast<cIHBMessageTarget*>(static_cast<cHBWin*>(this)),
                       kListAnnouncements, on);
    mbSubscribed = on;
}

bool cHBWinIMECandidateList::Shutdown()
{
    if (!mbListInitialised)
        return cHBWinGen::Shutdown();
    mbListInitialised = false;
    // Giving up the capture, the focus or the subscription could drop the last outside reference;
    // this one keeps the object alive to the end of the method.
    cJXAutoRefCount<cIHBWin> keep(this);
    if (cIHBWinMgr* manager = GetWindowManager())
    {
        if (manager->HBGetCapture() == AsIHBWin())
            manager->HBReleaseCapture(AsIHBWin());
        // Has to happen before the pointer is cleared below.
        if (mpFocusWin)
            manager->HBSetFocus(mpFocusWin);
    }
    mpFocusWin = nullptr;
    SetAnnouncements(false);
    mpGrid = nullptr;
    return cHBWinGen::Shutdown();
}

bool cHBWinIMECandidateList::SetFont(cIHBFont* font)
{
    mpFont = font;
    return true;
}

// An index out of range returns false and leaves the output untouched.
bool cHBWinIMECandidateList::GetCandidateListFontColor(int index, uint32& native)
{
    if (index < 0 || index >= kCandidateListFontColorCount)
        return false;
    native = mFontColors[size_t(index)];
    return true;
}

bool cHBWinIMECandidateList::SetCandidateListFontColor(int index, uint32 native)
{
    if (index < 0 || index >= kCandidateListFontColorCount)
        return false;
    mFontColors[size_t(index)] = native;
    return true;
}

bool cHBWinIMECandidateList::SetCandidateListFlag(int flag)
{
    if (IsCandidateListFlagSet(flag))
        return true;
    return SetCandidateListFlags(int(mnFlags | uint32(flag)));
}

bool cHBWinIMECandidateList::SetCandidateListFlags(int flags)
{
    mnFlags = uint32(flags);
    return true;
}

bool cHBWinIMECandidateList::ClearCandidateListFlag(int flag)
{
    if (!IsCandidateListFlagSet(flag))
        return true;
    // Clears just the given bits: flags 5 without flag 4 leave 1.
    return SetCandidateListFlags(int(mnFlags & ~uint32(flag)));
}

bool cHBWinIMECandidateList::DoMessage(cHBMessage& message)
{
    // The character goes to the window being typed into and skips this window's own handling.
    if (message.mType == cHBMessage::Character && mpFocusWin)
        return mpFocusWin->DoMessage(message);
    // The first data word is a record pointer only for the two announcements, so it must not be
    // read for other types. The record is used during the call and not kept.
    auto* record = reinterpret_cast<const cHBIMECandidateListData*>(message.mData1);
    if (message.mType == cIHBWinIMEServer::kCandidateListData)
        SetCandidateListData(record);
    else if (message.mType == cIHBWinIMEServer::kCandidateListSelection)
        SetCandidateListSelectionPosition(record);
    return cHBWinGen::DoMessage(message);
}

void cHBWinIMECandidateList::SetCandidateListData(const cHBIMECandidateListData* record)
{
    SetupWindow(record);
}

void cHBWinIMECandidateList::SetCandidateListSelectionPosition(const cHBIMECandidateListData* record)
{
    // A change of selection rebuilds all rows too, so its record must carry the full candidate
    // list and not just the new position.
    SetupWindow(record);
}

void cHBWinIMECandidateList::FillCells(const cHBIMECandidateListData& record, int32& labelWidth,
                                       int32& candidateWidth)
{
    labelWidth = kCandidateSmallestWidth;
    candidateWidth = kCandidateSmallestWidth;
    // Fills a row for each candidate, including those beyond the visible ones, which are reached
    // by scrolling. Labels count from 1 while rows count from 0.
    for (uint32 i = 0; i < record.count; ++i)
    {
        const std::string label = std::to_string(i + 1);
        cJXString candidate;
        // A null candidate leaves the string empty but still gets its row, so the numbering
        // matches the record.
        if (const uint16* text = record.candidates[i])
            ConvertStringEncoding(text, CandidateUnits(text), kCandidateSourcePage, candidate);
        mpGrid->SetCellTextValue(0, int32(i), label.data(), uint32(label.size()), 1, false);
        mpGrid->SetCellTextValue(1, int32(i), candidate.Data(), candidate.Strlen(), 1, false);
        if (!mpFont)
            continue;
        // Each column grows to its widest entry plus 2. A label measuring 8 gives 10 and stays at
        // the minimum of 12; one measuring 16 gives 18. Without a font both columns keep the
        // minimum.
        labelWidth =
            std::max(labelWidth, int32(mpFont->GetStringWidth(label.data(), uint32(label.size()))) + 2);
        candidateWidth =
            std::max(candidateWidth, int32(mpFont->GetStringWidth(candidate.Data(), candidate.Strlen())) + 2);
    }
}

void cHBWinIMECandidateList::SetupWindow(const cHBIMECandidateListData* record)
{
    if (!record || !mpGrid)
        return;
    const int32 height = mpFont ? mpFont->CharHeight(nullptr, 0) : 0;
    cJXRect used{};
    // The range's bottom is the index of the last used row, so the number of rows to delete is one
    // more: a bottom of 4 means 5 rows.
    if (mpGrid->GetCellUsedRange(used) && used.bottom >= used.top)
        mpGrid->DeleteRows(0, used.bottom + 1, 0);
    mpGrid->SetDefaultRowHeight(height);
    int32 labelWidth = kCandidateEmptyColumn, candidateWidth = kCandidateEmptyColumn, shown = 0;
    if (record->candidates && record->count)
    {
        FillCells(*record, labelWidth, candidateWidth);
        labelWidth += kCandidateColumnPadding;
        candidateWidth += kCandidateColumnPadding;
        // Caps the visible rows at kShownCandidates; shorter lists show all their rows.
        shown = int32(record->count > kShownCandidates - 1 ? kShownCandidates : record->count);
    }
    // Gutters follow the font. At height 16 the gutter is 2 and a row takes 20, so five candidates
    // make a grid 100 high and a window 112 high.
    const int32 gutter = height / 8;
    mpGrid->SetCellGutters(gutter, gutter, gutter, gutter);
    mpGrid->SetColumnWidth(0, 1, labelWidth + 2 * gutter);
    mpGrid->SetColumnWidth(1, 1, candidateWidth + 2 * gutter);
    cIHBWin* grid = mpGrid->AsIHBWin();
    grid->SetArea(kCandidateGridOffset, kCandidateGridOffset,
                  kCandidateGridOffset + labelWidth + candidateWidth + 2 * gutter,
                  kCandidateGridOffset + shown * (height + 2 * gutter));
    mpGrid->SetSelection(0, int32(record->selection));
    // The selected row may lie beyond the visible ones, so the grid is scrolled to it.
    mpGrid->MakeCellVisible(0, int32(record->selection));
    SetSize(grid->GetW() + kCandidateFrameWidth, grid->GetH() + kCandidateFrameHeight);
    // Must follow SetSize, since the right and bottom edges it checks depend on the new size.
    KeepInsideParent();
    InvalidateSelfAndParents();
}

// A left or top edge below 1 becomes 1; a right or bottom edge that reaches
// the parent's edge moves the window back to end one pixel inside.
void cHBWinIMECandidateList::KeepInsideParent()
{
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return;
    cJXRect area = GetArea();
    const cJXRect before = area;
    // Only this edge moves, so the window gets narrower: -5 to 50 becomes 1 to 50.
    area.left = std::max(area.left, 1);
    area.top = std::max(area.top, 1);
    if (area.right >= parent->GetW())
    {
        // Both edges move, so the width is kept. In a parent 100 wide, 60 to 120 shifts by 21 to
        // 39 to 99.
        const int32 shift = area.right - (parent->GetW() - 1);
        area.left -= shift;
        area.right -= shift;
    }
    if (area.bottom >= parent->GetH())
    {
        const int32 shift = area.bottom - (parent->GetH() - 1);
        area.top -= shift;
        area.bottom -= shift;
    }
    // The area is set only if an edge really changed.
    if (area.left != before.left || area.top != before.top || area.right != before.right ||
        area.bottom != before.bottom)
        cHBWin::SetArea(area);
}
