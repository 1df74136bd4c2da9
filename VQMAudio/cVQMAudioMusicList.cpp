/*
 * Fills a grid with one row per song and translates grid rows back into playlist positions. The
 * region's rows come first and the mayor's follow, so the two counts stored while filling are all
 * that the way back needs. A box's enabled state records whether the song's file was found when
 * the list was filled, and the later question whether the selection can be played reads that state
 * instead of the disk. Calls that need a grid do nothing, or answer false, until one is attached.
 */
#include "VQMAudio/cVQMAudioMusicList.h"

#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioModePlaylist.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>

namespace
{
constexpr uint32 kCheckBoxImageGroup = 0x46A006B0;
constexpr uint32 kCheckBoxImage = 0x14416244;
constexpr uint32 kClickSound = 0x8A5C324A;
constexpr uint32 kClearedGridFlags = cIHBWinGrid::kHorizontalScrollBar | cIHBWinGrid::kUnboundedColumns;
constexpr uint32 kSetGridFlags = cIHBWinGrid::kColumnRangeFixed | cIHBWinGrid::kTextBackgroundBox;
constexpr int32 kSelectRows = 2;
constexpr int32 kOneRowSelected = 1;
constexpr int32 kTitleWidth = 255;
constexpr int32 kTitleColumn = 0;
constexpr int32 kBoxColumn = 1;
// The grid's font colour states: the text's background, a selected row's
// text and a disabled row's text.
constexpr int32 kBackgroundState = 1;
constexpr int32 kSelectedState = 5;
constexpr int32 kDisabledState = 4;

struct tRGB
{
    uint8 red, green, blue;
};
constexpr tRGB kListBackground{237, 243, 240};
constexpr tRGB kSelectedText{0, 0, 255};
constexpr tRGB kWhite{255, 255, 255};
constexpr const char* kUnavailableText = "The songs are played by another music player";

// Colours go through the window, which turns the three components into the value the grid's colour
// calls take.
uint32 Native(cIHBWin& window, const tRGB& colour)
{
    return window.MakeFillColor(colour.red, colour.green, colour.blue);
}
} // namespace

cVQMAudioMusicList::cVQMAudioMusicList() = default;

cVQMAudioMusicList::~cVQMAudioMusicList() = default;

// The grid is held by a counted reference but the target by a plain pointer, so the target must
// outlive its use here or be dropped with Detach.
void cVQMAudioMusicList::Attach(cIHBWinGrid* grid, cIHBWin* target)
{
    mpGrid = grid;
    mpTarget = target;
}

void cVQMAudioMusicList::Detach()
{
    mpGrid = nullptr;
    mpTarget = nullptr;
    // With both counts at zero no row leads to a song any more.
    mRegionCount = 0;
    mMayorCount = 0;
}

// Uses the grid without testing it, so callers check for one first. Old cells are cleared here
// because a shorter new list would otherwise leave rows of the previous one below it.
void cVQMAudioMusicList::Reset(bool songs) const
{
    cIHBWin* window = mpGrid->AsIHBWin();
    mpGrid->ClearSelection();
    mpGrid->ClearAllCells();
    mpGrid->ClearFlag(kClearedGridFlags);
    mpGrid->SetFlag(kSetGridFlags);
    mpGrid->SetSelectionRules(kSelectRows, kOneRowSelected);
    window->SetFlag(cIHBWin::PBuffTrans, true);
    mpGrid->SetColumnWidth(kTitleColumn, 1, kTitleWidth);
    const tRGB& background = songs ? kListBackground : kWhite;
    mpGrid->SetBackgroundColor(Native(*window, background));
    mpGrid->SetDefaultFontColor(Native(*window, background), kBackgroundState);
    mpGrid->SetDefaultFontColor(Native(*window, songs ? kSelectedText : kWhite), kSelectedState);
    mpGrid->SetDefaultFontColor(Native(*window, kWhite), kDisabledState);
}

void cVQMAudioMusicList::Fill(const tMode& region, const tMode& mayor)
{
    if (!mpGrid)
        return;
    Reset(true);
    mRegionCount =
        std::min<size_t>(region.mpPlaylist->GetEntries().size(), cVQMAudioModePlaylist::kSlotCount);
    // Both counts must be set before rows are inserted, as the mayor's first row is the region's
    // count: after 12 region songs, mayor position 3 lands in row 15.
    mMayorCount = std::min<size_t>(mayor.mpPlaylist->GetEntries().size(), cVQMAudioModePlaylist::kSlotCount);
    InsertMode(region, 0);
    InsertMode(mayor, int32(mRegionCount));
}

void cVQMAudioMusicList::FillUnavailable()
{
    if (!mpGrid)
        return;
    Reset(false);
    // The message occupies row 0, and zero counts keep a selection of that row from being taken
    // for a song.
    mRegionCount = 0;
    mMayorCount = 0;
    mpGrid->SetCellTextValue(kTitleColumn, 0, kUnavailableText, uint32(-1), cIHBWinGrid::kShiftNone, false);
}

void cVQMAudioMusicList::InsertMode(const tMode& mode, int32 firstRow) const
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kCheckBoxImageGroup, kCheckBoxImage,
                    cHBBufferColorType::kColorTypeScreen, false);
    // Loaded once per mode and shared by the boxes of that mode.
    image.Load();
    const std::vector<tVQMPlaylistEntry>& songs = mode.mpPlaylist->GetEntries();
    for (size_t position = 0; position < songs.size() && position < cVQMAudioModePlaylist::kSlotCount;
         ++position)
    {
        const tVQMPlaylistEntry& song = songs[position];
        const int32 row = firstRow + int32(position);
        cJXString title;
        VQMLoadString(title, cVQMAudioModePlaylist::kTextGroup, song.mTitleID, nullptr);
        mpGrid->SetCellTextValue(kTitleColumn, row, title.ToChar(), uint32(title.Strlen()),
                                 cIHBWinGrid::kShiftNone, false);
        cJXAutoRefCount<cHBWinBtn> box(new cHBWinBtn);
        box->SetStyle(cIHBWinBtn::BtnStyleRadioCheck, image.GetBuffer(), nullptr);
        // The position is encoded in the ID, which lets the dialog find the song's flag from the
        // box's notification alone.
        box->SetID(mode.mFirstBoxID + uint32(position));
        box->SetChecked(mode.mpFlags[position] != 0);
        box->SetNotificationTarget(mpTarget);
        box->SetSoundID(cIHBWinBtn::BtnSndActivate, kClickSound);
        box->FitSizeToContent();
        // A song whose file is missing stays in the list with its check mark, so positions and
        // flags keep matching; only its box is disabled.
        box->SetFlag(cIHBWin::Enabled, mode.mpPlaylist->FileExists(song));
        mpGrid->SetCellWindow(kBoxColumn, row, box, false, false, cIHBWinGrid::kShiftNone);
    }
}

void cVQMAudioMusicList::Enable(bool enable) const
{
    if (mpGrid)
        mpGrid->AsIHBWin()->SetFlag(cIHBWin::Enabled, enable);
}

bool cVQMAudioMusicList::GetSongAt(int32 row, tSong& song) const
{
    if (row < 0)
        return false;
    const size_t at = size_t(row);
    // With 12 region and 5 mayor songs, row 14 is mayor position 2 and row 17 is no song. The
    // subtraction cannot wrap, because rows below the region's count were taken by the first
    // branch.
    if (at < mRegionCount)
        song = {false, at};
    else if (at - mRegionCount < mMayorCount)
        song = {true, at - mRegionCount};
    else
        return false;
    return true;
}

bool cVQMAudioMusicList::GetSelectedRow(int32& row) const
{
    int32 column = 0;
    return mpGrid && mpGrid->GetSelection(column, row);
}

bool cVQMAudioMusicList::GetSelectedSong(tSong& song) const
{
    int32 row = 0;
    return GetSelectedRow(row) && GetSongAt(row, song);
}

bool cVQMAudioMusicList::IsSelectedSongPlayable() const
{
    int32 row = 0;
    tSong song;
    cIHBWin* box = nullptr;
    // The order matters: a selected row implies that there is a grid, so the cell lookup after it
    // needs no test of its own.
    return GetSelectedRow(row) && GetSongAt(row, song) && mpGrid->GetCellWindow(kBoxColumn, row, box) &&
           box && box->GetFlag(cIHBWin::Enabled);
}
