/*
 * Holds a track's byte code and the map from entry point numbers to offsets in it. The bytes are
 * either borrowed through SetDataBlock or owned through AdoptData, and both set mpData and mSize,
 * which the readers use. ScanEntryPoints fills the map from a table inside the data, so the bytes
 * have to be set before it runs.
 */
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <cstring>

namespace
{
constexpr char kTableStart[] = "ENTP";
constexpr uint32 kWordBytes = 4;
// The longest name the block keeps, as the platform's path buffers hold.
constexpr unsigned long kNameBufferSize = 260;

// "EENT" read as a little-endian word.
constexpr uint32 kTableEndWord = 0x544E4545;
} // namespace

bool cCueTrackDataBlock::GetEntryPointOffset(uint32 entry, uint32& offset)
{
    // offset is left untouched when the entry is unknown.
    auto found = mEntryPoints.find(entry);
    if (found == mEntryPoints.end())
        return false;
    offset = found->second;
    return true;
}

bool cCueTrackDataBlock::GetFilename(cIHBString& out)
{
    out = mFilename;
    return true;
}

bool cCueTrackDataBlock::SetDataBlock(const uint8* data, uint32 size)
{
    // The new bytes are only pointed at, so the caller has to keep them alive as long as the block
    // uses them.
    mOwnedData.clear();
    mpData = data;
    mSize = size;
    return true;
}

bool cCueTrackDataBlock::AddEntryPoint(uint32 entry, uint32 offset)
{
    // A repeated entry number replaces the earlier offset.
    mEntryPoints[entry] = offset;
    return true;
}

void cCueTrackDataBlock::AdoptData(std::vector<uint8> bytes)
{
    mOwnedData = std::move(bytes);
    // The pointer is taken after the move, from the vector that now holds the bytes.
    mpData = mOwnedData.data();
    mSize = uint32(mOwnedData.size());
}

cJXString cCueTrackDataBlock::NormalisedName(const cIHBString& path, const cJXString& folder)
{
    char full[kNameBufferSize] = "";
    // A path that cannot be resolved (climbing out of the root, too long)
    // gives the empty name, as an unreadable one would.
    if (!Fullpath(full, path.ToChar(), sizeof full, folder.ToChar()))
        full[0] = '\0';
    cJXString name(full);
    name.MakeUpper();
    return name;
}

void cCueTrackDataBlock::SetFilename(const cIHBString& path)
{
    cJXString folder;
    JX::ADir(folder);
    mFilename = NormalisedName(path, folder);
}

void cCueTrackDataBlock::ScanEntryPoints()
{
    if (!mpData || mSize < kWordBytes)
        return;
    const uint8* end = mpData + mSize;
    const uint8* at = mpData;
    // The search moves one byte at a time, so the tag need not be aligned.
    while (at + kWordBytes <= end && std::memcmp(at, kTableStart, kWordBytes) != 0)
        ++at;
    if (at + kWordBytes > end)
        return;
    cJXMemIStream table(at + kWordBytes, uint64(end - at - kWordBytes));
    uint32 entry = 0;
    uint32 offset = 0;
    // With the tag at byte 100 of 120, 16 bytes remain: two pairs of entry and offset, and no end
    // word is needed.
    while (table.GetRemaining() >= 2 * kWordBytes && table.GetUint32(entry) && entry != kTableEndWord &&
           table.GetUint32(offset))
        if (offset < mSize)
            AddEntryPoint(entry, offset);
}
