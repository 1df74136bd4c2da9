#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

class cIHBWin;
class cIHBWinGrid;
class cVQMAudioModePlaylist;

// The audio dialog's list of songs: a grid used as a one-row selection list,
// a title and a check box per song, the region's songs first and the
// mayor's after them.
class cVQMAudioMusicList
{
public:
    // A mode's songs as the list shows them: each box checked from its
    // flag, named by the mode's first box ID plus its position.
    struct tMode
    {
        const cVQMAudioModePlaylist* mpPlaylist = nullptr;
        const uint8* mpFlags = nullptr;
        uint32 mFirstBoxID = 0;
    };
    // Where a row's song is: in the mayor's playlist or the region's, at a
    // position.
    struct tSong
    {
        bool mbMayor = false;
        size_t mPosition = 0;
    };

    cVQMAudioMusicList();
    ~cVQMAudioMusicList();

    // The boxes notify target.
    void Attach(cIHBWinGrid* grid, cIHBWin* target);
    void Detach();
    cIHBWinGrid* GetGrid() const { return mpGrid; }

    // The songs of both modes, each box enabled only when its file exists.
    void Fill(const tMode& region, const tMode& mayor);
    // The one line that says the songs are played elsewhere.
    void FillUnavailable();
    void Enable(bool enable) const;

    // False for a row past both playlists.
    bool GetSongAt(int32 row, tSong& song) const;
    bool GetSelectedSong(tSong& song) const;
    // Whether the selected row's song can be played.
    bool IsSelectedSongPlayable() const;

private:
    void Reset(bool songs) const;
    void InsertMode(const tMode& mode, int32 firstRow) const;
    bool GetSelectedRow(int32& row) const;

    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    cIHBWin* mpTarget = nullptr;
    size_t mRegionCount = 0;
    size_t mMayorCount = 0;
};
