/*
 * Runs a station from folders on disk and decides on idle calls what to play next. SetStation must
 * come first: it reads the call sign, fills one list for each kind of clip, expands playlists and
 * shuffles. OnIdle then waits out a gap after a sound, and either stays on music or takes a turn
 * through mCycle, the shuffled order of kinds. The chosen item is resolved to a path and handed to
 * the radio's PlaySong. Folder names are joined to file names without a separator, so they must
 * end in one.
 */
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Sound/KorRadioD/JXFileTimeSort.h"
#include "HBFrame/Sound/KorRadioD/cHBPlayList.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadio.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace
{
// The C library's generator drives every draw of the station, so that one
// seed replays a whole rotation.
template <class tItem> void ShuffleWithRand(std::vector<tItem>& items)
{
    // Fisher-Yates from the back: slot i - 1 swaps with a draw from 0 to i - 1. Lists of 0 or 1
    // items make no draw.
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[size_t(std::rand()) % i]);
}

std::vector<cJXString> SplitPatterns(const char* list)
{
    std::vector<cJXString> patterns;
    cJXString rest(list);
    cJXString one;
    while (rest.SplitTokenSeparated(',', one))
        patterns.push_back(one);
    return patterns;
}

// The file names in folder that match pattern, in listing order.
void AppendFiles(const cJXString& folder, const cJXString& pattern, std::list<cJXString>& names)
{
    if (folder.Strlen() == 0)
        return;
    cJXDirectory lister(folder);
    if (lister.SetNewDirectoryEntryFilter(pattern, true))
        lister.ReadDirectoryFileEntriesIntoStringList(names);
}

bool FirstNameWithoutExtension(const cJXString& folder, const char* pattern, cJXString& out)
{
    std::list<cJXString> names;
    AppendFiles(folder, cJXString(pattern), names);
    // Without a match out keeps its old value, so an earlier call sign survives a rescan.
    if (names.empty())
        return false;
    cJXFile::GetPathName(names.front(), out, false);
    return true;
}
} // namespace

cJXDiskRadioStation::cJXDiskRadioStation() : mCycle{kMusic, kDiscJockey, kCommercial, kJingle}
{
    ShuffleWithRand(mCycle);
    // A default-made list iterator may not be compared with end(), which MoveToNextPlaylistItem
    // does, so each position starts as its own list's end.
    for (tKind& kind : mKinds)
        kind.position = kind.items.end();
    mGapTimer.Start();
}

bool cJXDiskRadioStation::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBRadioStation::kIID && iid != 1)
        return false;
    *out = static_cast<cIHBRadioStation*>(this);
    AddRef();
    return true;
}

bool cJXDiskRadioStation::SetRadio(cIHBRadio* radio)
{
    // Null is accepted: the code that plays tests mpRadio first. Set it before SetStation, or the
    // welcome is skipped.
    mpRadio = radio;
    return true;
}

bool cJXDiskRadioStation::SetStation()
{
    ReadCallSignFromDisk();
    LoadAllPlaylists();
    // Moves the position of each non-empty list from end to begin, so it has to follow
    // LoadAllPlaylists.
    ShufflePlaylist(mShuffleStrategy);
    if (!mbWelcomePlayed)
        PlayWelcome();
    return true;
}

bool cJXDiskRadioStation::GetStationCallSign(char* out)
{
    // A call sign shorter than four characters reads as padded with zero bytes.
    for (uint32 i = 0; i < 4; ++i)
        out[i] = i < mCallSign.Strlen() ? mCallSign.Data()[i] : '\0';
    return true;
}

bool cJXDiskRadioStation::GetStationDescription(cIHBString* out)
{
    if (!out)
        return false;
    out->Copy(mDescription.Strlen() != 0 ? mDescription : mCallSign);
    return true;
}

bool cJXDiskRadioStation::SetPlaylistMode(ePlayListMode mode)
{
    mPlayListMode = mode;
    return true;
}

bool cJXDiskRadioStation::SetShuffleStrategy(eShuffleStrategy strategy)
{
    mShuffleStrategy = strategy;
    return true;
}

bool cJXDiskRadioStation::SetModifierList(const std::list<cJXString>* list)
{
    mModifierList.clear();
    if (list)
        mModifierList = *list;
    return true;
}

bool cJXDiskRadioStation::ReadCallSignFromDisk()
{
    FirstNameWithoutExtension(mStationFolder, "*.id", mCallSign);
    FirstNameWithoutExtension(mStationFolder, "*.txt", mDescription);
    return mCallSign.Strlen() != 0;
}

bool cJXDiskRadioStation::PlayWelcome()
{
    cJXString path(mStationFolder);
    path.Append(cJXString("Welcome.wav"));
    if (!mpRadio || !cJXFile::FileExists(path))
        return false;
    mpRadio->PlaySong(path);
    mbWaiting = false;
    // Set only once the file was found and a radio was there, so a failed try is repeated at the
    // next SetStation.
    mbWelcomePlayed = true;
    return true;
}

bool cJXDiskRadioStation::LoadAllPlaylists()
{
    for (tKind& kind : mKinds)
    {
        kind.items.clear();
        kind.position = kind.items.end();
    }
    for (const cJXString& pattern : SplitPatterns(kSoundPatterns))
        for (tKind& kind : mKinds)
            AppendFiles(kind.folder, pattern, kind.items);
    for (tKind& kind : mKinds)
    {
        ExpandPlayLists(kind.folder, kind.items);
        kind.position = kind.items.end();
    }
    return true;
}

bool cJXDiskRadioStation::IsPlayList(const cJXString& item)
{
    for (const cJXString& pattern : SplitPatterns(kPlayListPatterns))
    {
        // Drops the leading star, so a pattern like *.m3u is compared as the ending .m3u.
        const cJXString ending = pattern.Mid(1, cIHBString::kNotFound);
        if (item.Strlen() >= ending.Strlen() && item.Right(ending.Strlen()).IsEqual(ending, false))
            return true;
    }
    return false;
}

bool cJXDiskRadioStation::ExpandPlayLists(const cJXString& folder, std::list<cJXString>& items)
{
    // Playlists may name themselves or each other: each is read once per list.
    std::set<std::string> expanded;
    // Entries are pushed at the back of the list being walked, so nested playlists are reached
    // later in this same loop; list iterators stay valid meanwhile. With folder m/, the items
    // a.wav and p.m3u, where p names b.wav and itself, end as a.wav and m/b.wav.
    for (auto item = items.begin(); item != items.end();)
    {
        if (!IsPlayList(*item))
        {
            ++item;
            continue;
        }
        cJXString path(*item);
        if (!cJXFile::FileExists(path))
        {
            path = folder;
            path.Append(*item);
        }
        if (expanded.insert(path.ToChar()).second)
        {
            cHBPlayList list;
            if (list.Open(path))
                for (const cHBPlayListEntry& entry : list.mEntries)
                    items.push_back(entry.mPath);
        }
        // The playlist item goes even when it could not be opened or was read before, so no
        // playlist name is left in the rotation.
        item = items.erase(item);
    }
    return true;
}

bool cJXDiskRadioStation::ShuffleCycle()
{
    const int32 last = mCycle.back();
    ShuffleWithRand(mCycle);
    // The kind that closed the old cycle may not open the new one, music excepted. With last a
    // jingle and the new order jingle, music, commercial, disc jockey, the ends swap and the disc
    // jockey opens.
    if (last != kMusic && mCycle.front() == last)
        std::swap(mCycle.front(), mCycle.back());
    return true;
}

bool cJXDiskRadioStation::ShufflePlaylist(eShuffleStrategy strategy)
{
    for (tKind& kind : mKinds)
    {
        if (kind.items.empty())
            continue;
        const cJXString oldLast = kind.items.back();
        ShufflePlayList(kind.folder, kind.items, strategy);
        // A former last item does not play twice in a row across the reshuffle.
        if (kind.items.front().IsEqual(oldLast, true))
            std::swap(kind.items.front(), kind.items.back());
        // ShufflePlayList reassigns the list, which invalidates the old position.
        kind.position = kind.items.begin();
    }
    return true;
}

bool cJXDiskRadioStation::ShufflePlayList(const cJXString& folder, std::list<cJXString>& items,
                                          eShuffleStrategy strategy)
{
    std::vector<cJXString> array(items.begin(), items.end());
    if (strategy == kShuffleNewestFirst)
        std::sort(array.begin(), array.end(), JXFileTimeSort(folder));
    else
        ShuffleWithRand(array);
    items.assign(array.begin(), array.end());
    return true;
}

bool cJXDiskRadioStation::IsCycleTypePresent(int32 kind)
{
    if (kind < kMusic || kind >= kKindCount || mKinds[kind].items.empty())
        return false;
    if (kind == kMusic)
        return true;
    if (!mpRadio)
        return false;
    // Indexed by kind; the first entry only fills the place of music, which has returned above.
    static constexpr cIHBRadio::RadioOption kOptionOf[] = {
        cIHBRadio::kOptionDiscJockey, cIHBRadio::kOptionDiscJockey, cIHBRadio::kOptionCommercials,
        cIHBRadio::kOptionJingles};
    return mpRadio->GetOption(kOptionOf[kind]);
}

bool cJXDiskRadioStation::MoveToNextPlaylistItem(int32 kind)
{
    tKind& entry = mKinds[kind];
    if (entry.items.empty())
        return false;
    // Steps before playing and wraps: a single item goes to end and back to begin, so it repeats.
    if (entry.position != entry.items.end())
        ++entry.position;
    if (entry.position == entry.items.end())
        entry.position = entry.items.begin();
    return true;
}

cJXString cJXDiskRadioStation::PathOf(int32 kind, const cJXString& item) const
{
    if (cJXFile::FileExists(item))
        return item;
    cJXString path(mKinds[kind].folder);
    path.Append(item);
    return path;
}

bool cJXDiskRadioStation::StartPlayingNextSelectionOfGivenType(int32 kind)
{
    if (kind < kMusic || kind >= kKindCount)
        return false;
    // Skip-listed with an empty list excludes nothing, so it takes the plain path; only-listed
    // with an empty list goes in here and finds nothing to play.
    if (kind == kMusic && (mPlayListMode == kPlayListOnlyListed ||
                           (mPlayListMode == kPlayListSkipListed && !mModifierList.empty())))
    {
        PlayNextSelectionNotOnExclusionList();
        return true;
    }
    if (!MoveToNextPlaylistItem(kind) || !mpRadio)
        return true;
    mpRadio->PlaySong(PathOf(kind, *mKinds[kind].position));
    return true;
}

bool cJXDiskRadioStation::IsWanted(const cJXString& item) const
{
    const bool listed = std::any_of(mModifierList.begin(), mModifierList.end(),
                                    [&item](const cJXString& entry) { return entry.IsEqual(item, true); });
    return (mPlayListMode == kPlayListSkipListed ? !listed : listed) && DoesFileExist(item);
}

bool cJXDiskRadioStation::PlayNextSelectionNotOnExclusionList()
{
    tKind& music = mKinds[kMusic];
    if (music.items.empty())
        return false;
    // The starting item is tried last: with A, B, C and the position on B, the order is C, A, B,
    // and then the lists are reshuffled. If the position was end, wrapped stops the loop when the
    // end is reached again.
    const auto start = music.position;
    bool wrapped = false;
    for (;;)
    {
        if (music.position != music.items.end())
            ++music.position;
        if (music.position == music.items.end())
        {
            if (wrapped)
                return false;
            wrapped = true;
            music.position = music.items.begin();
        }
        if (IsWanted(*music.position))
        {
            if (mpRadio)
                mpRadio->PlaySong(PathOf(kMusic, *music.position));
            return true;
        }
        if (music.position == start)
        {
            ShufflePlaylist(mShuffleStrategy);
            return false;
        }
    }
}

bool cJXDiskRadioStation::DoesFileExist(const cIHBString& item) const
{
    const cJXString text(item);
    if (cJXFile::FileExists(text))
        return true;
    cJXString path(mKinds[kMusic].folder);
    path.Append(text);
    return cJXFile::FileExists(path);
}

bool cJXDiskRadioStation::OnIdle()
{
    if (!mbOnTheAir || !mpRadio || mpRadio->GetVolume() == 0 || mpRadio->IsPlaying())
        return true;
    // The first idle call after a sound ends only starts the gap; selections come on later calls
    // once kGapMs has passed.
    if (!mbWaiting)
    {
        mbWaiting = true;
        mGapTimer.Reset();
        mGapTimer.Start();
        return true;
    }
    if (mGapTimer.GetElapsedTime() < kGapMs)
        return true;
    // Music tends to follow music: three times in four the cycle stays put.
    if (mCycle[size_t(mCyclePosition)] == kMusic && IsCycleTypePresent(kMusic) && std::rand() % 100 <= 74)
    {
        // A draw of 0 to 74 gets here. Clearing the flag makes the next silence start a new gap.
        mbWaiting = false;
        StartPlayingNextSelectionOfGivenType(kMusic);
        return true;
    }
    PlayRotationTurn();
    return true;
}

bool cJXDiskRadioStation::PlayRotationTurn()
{
    if (++mCyclePosition >= int32(mCycle.size()))
    {
        ShuffleCycle();
        mCyclePosition = 0;
    }
    const int32 kind = mCycle[size_t(mCyclePosition)];
    static constexpr int32 kHighestDraw[] = {99, 49, 9, 9};
    // Draws of 0 to 49 let a disc jockey through, 0 to 9 a commercial or a jingle; music takes no
    // draw.
    const bool drawn = kind == kMusic || std::rand() % 100 <= kHighestDraw[kind];
    // mbWaiting stays true here, so the next idle call can try the following slot without another
    // gap.
    if (!drawn || !IsCycleTypePresent(kind))
        return false;
    mbWaiting = false;
    StartPlayingNextSelectionOfGivenType(kind);
    return true;
}
