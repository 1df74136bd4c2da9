#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/tVQMPlaylistEntry.h"

#include <list>
#include <vector>

class cIKZPropertyHolder;

// The songs of one audio mode: the playlist its exemplar lists, the folder
// their files live in, and the file names of the enabled songs last handed
// to the radio. An entry's position indexes the mode's song flags.
class cVQMAudioModePlaylist
{
public:
    static constexpr uint32 kSlotCount = 30;
    static constexpr uint32 kFirstSlotProperty = 0x8A5E7B50;
    static constexpr uint32 kTextGroup = 0x8A635D24;

    explicit cVQMAudioModePlaylist(uint32 exemplarInstance);

    uint32 GetExemplarInstance() const { return mExemplarInstance; }
    void SetMusicFolder(const cJXString& folder) { mMusicFolder = folder; }
    const cJXString& GetMusicFolder() const { return mMusicFolder; }

    // From the mode's exemplar in the game's resources; none gives no songs.
    void Read();
    // From the slots of the properties given, in order, after any songs
    // already read.
    void Read(const cIKZPropertyHolder* slots);

    const std::vector<tVQMPlaylistEntry>& GetEntries() const { return mEntries; }
    // The music folder followed by the song's file name.
    cJXString GetFullPath(const tVQMPlaylistEntry& entry) const;
    bool FileExists(const tVQMPlaylistEntry& entry) const;
    // The position of the last song whose full path is path, whatever the
    // case; -1 when none is.
    int32 FindLastSong(const cIHBString& path) const;

    // The file names of the songs whose flag at their position is set.
    const std::list<cJXString>& RebuildEnabledSongs(const uint8 (&flags)[kSlotCount]);
    const std::list<cJXString>& GetEnabledSongs() const { return mEnabledSongs; }

    // The file name text of a song in the current language, empty when
    // there is none.
    static cJXString LoadFileName(uint32 stringID);
    // Whether a file name stays inside the music folder.
    static bool IsPlainFileName(const cIHBString& name);

private:
    void ReadSlot(const cIKZPropertyHolder& slots, uint32 property);

    uint32 mExemplarInstance;
    std::vector<tVQMPlaylistEntry> mEntries;
    std::list<cJXString> mEnabledSongs;
    cJXString mMusicFolder;
};
