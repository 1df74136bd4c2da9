/*
 * Turns the numbered slot properties of an exemplar into playlist entries, resolving each slot's
 * text ID to a file name and dropping names that could lead out of the music folder. The surviving
 * entries are packed together, so an entry's position can differ from its slot number. Path
 * lookups and the list of enabled songs both work from these positions and from the folder set
 * beforehand.
 */
#include "VQMAudio/cVQMAudioModePlaylist.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"

namespace
{
constexpr uint32 kPlaylistGroup = 0xCA25875D;
// A slot lists the title, the file name and optionally the default.
constexpr size_t kSlotTitle = 0;
constexpr size_t kSlotFileName = 1;
constexpr size_t kSlotDefault = 2;
} // namespace

cVQMAudioModePlaylist::cVQMAudioModePlaylist(uint32 exemplarInstance) : mExemplarInstance(exemplarInstance) {}

void cVQMAudioModePlaylist::Read()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kVQMExemplarResourceType, kPlaylistGroup, mExemplarInstance});
    Read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMAudioModePlaylist::Read(const cIKZPropertyHolder* slots)
{
    if (!slots)
        return;
    for (uint32 slot = 0; slot < kSlotCount; ++slot)
        ReadSlot(*slots, kFirstSlotProperty + slot);
}

void cVQMAudioModePlaylist::ReadSlot(const cIKZPropertyHolder& slots, uint32 property)
{
    std::vector<uint32> values;
    // A slot needs at least a title and a file name. The cap covers repeated reads too, since they
    // append, and keeps each position within the 30 song flags.
    if (!cKZPropertyHelp::GetPropertyValue(&slots, property, values) || values.size() <= kSlotFileName ||
        mEntries.size() >= kSlotCount)
        return;
    tVQMPlaylistEntry entry;
    entry.mTitleID = values[kSlotTitle];
    entry.mFileNameID = values[kSlotFileName];
    // A slot with two values is enabled. With a third, only its lowest byte counts, so 0x100 means
    // disabled.
    entry.mbEnabledByDefault = values.size() <= kSlotDefault || uint8(values[kSlotDefault]) != 0;
    entry.mFileName = LoadFileName(entry.mFileNameID);
    // The names are texts anyone may supply; they must not reach outside the folder.
    if (IsPlainFileName(entry.mFileName))
        mEntries.push_back(entry);
}

cJXString cVQMAudioModePlaylist::LoadFileName(uint32 stringID)
{
    cJXString name;
    cJXAutoRefCount<cIHBString> text;
    if (VQMGetLocalizedText({kVQMTextResourceType, kTextGroup, stringID}, text) && text)
        name.FromChar(text->Data(), text->Strlen());
    return name;
}

bool cVQMAudioModePlaylist::IsPlainFileName(const cIHBString& name)
{
    // Any ".." is refused, even inside a name such as "a..b". An empty name passes, so its song is
    // listed but FileExists reports it as absent.
    return name.Find("/", 0, true) == cIHBString::kNotFound &&
           name.Find("..", 0, true) == cIHBString::kNotFound;
}

cJXString cVQMAudioModePlaylist::GetFullPath(const tVQMPlaylistEntry& entry) const
{
    // Nothing is inserted between the two parts, so the folder must already end with its
    // separator.
    cJXString path(mMusicFolder);
    path.Append(entry.mFileName);
    return path;
}

bool cVQMAudioModePlaylist::FileExists(const tVQMPlaylistEntry& entry) const
{
    // A song without a name would be its folder.
    return entry.mFileName.Strlen() != 0 && cJXFile::FileExists(GetFullPath(entry));
}

int32 cVQMAudioModePlaylist::FindLastSong(const cIHBString& path) const
{
    // The search runs to the end on purpose: with the same path at positions 2 and 5 the answer is
    // 5.
    int32 found = -1;
    for (size_t position = 0; position < mEntries.size(); ++position)
        if (GetFullPath(mEntries[position]).IsEqual(path, false))
            found = int32(position);
    return found;
}

const std::list<cJXString>& cVQMAudioModePlaylist::RebuildEnabledSongs(const uint8 (&flags)[kSlotCount])
{
    // The member list is refilled in place, so a reference returned earlier shows the new songs
    // after the next call.
    mEnabledSongs.clear();
    for (size_t position = 0; position < mEntries.size(); ++position)
        if (flags[position])
            mEnabledSongs.push_back(mEntries[position].mFileName);
    return mEnabledSongs;
}
