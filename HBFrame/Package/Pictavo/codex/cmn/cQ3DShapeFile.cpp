/*
 * Loads a shape file into one buffer, checks its header and directory against the bytes at hand,
 * and then answers questions about one selected frame by following offsets into that buffer. Both
 * Open calls select frame 0, while OpenInfoOnly loads just the start and leaves the selection to
 * the caller. The buffer, frame count, selection and palette offset belong together, so Forget
 * resets them as one on failure and on Close. The info structures point into the buffer and lose
 * their data when it is released.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32 kDirectoryEntrySize = 8;

struct cFileHeader
{
    uint32 mLength = 0;
    uint32 mNumFrames = 0;
};

// The magic and the two counts of the first 16 bytes.
bool ReadFileHeader(const std::vector<uint8>& bytes, cFileHeader& header)
{
    if (bytes.size() < cQ3DShapeFile::kHeaderSize || std::memcmp(bytes.data(), "SHPI", 4) != 0)
        return false;
    cJXMemIStream stream(bytes.data() + 4, 8);
    return stream.GetUint32(header.mLength) && stream.GetUint32(header.mNumFrames);
}

// Computed in 64 bits because 0x20000000 entries of 8 bytes would wrap to 0 in 32.
uint64 DirectoryEnd(uint32 numFrames)
{
    return cQ3DShapeFile::kHeaderSize + uint64(numFrames) * kDirectoryEntrySize;
}

bool IsPalettised(uint32 code)
{
    return code == 0x7A || code == 0x7B;
}
} // namespace

bool cQ3DShapeFile::Open(cIHBPersistDBSerialRecord* record)
{
    if (IsOpen() || !record || !ReadRecordBytes(*record, kHeaderSize, mBytes))
        return false;
    cFileHeader header;
    // The length must cover the header, or the subtraction would wrap, and must not exceed what
    // the record still holds. Testing both before the resize keeps a bad length from causing a
    // huge allocation.
    if (!ReadFileHeader(mBytes, header) || header.mLength < kHeaderSize ||
        header.mLength - kHeaderSize > RecordBytesLeft(*record))
    {
        Forget();
        return false;
    }
    mBytes.resize(header.mLength);
    const uint32 rest = header.mLength - kHeaderSize;
    // A file of just a header skips the read, as there is nothing left to fetch.
    if ((rest != 0 && !record->GetFieldVoid(mBytes.data() + kHeaderSize, rest)) ||
        !AdoptHeader(header.mLength))
    {
        Forget();
        return false;
    }
    return SelectFirstFrame();
}

bool cQ3DShapeFile::Open(const void* bytes, uint32 length)
{
    if (!bytes || length == 0 || IsOpen())
        return false;
    const auto* first = static_cast<const uint8*>(bytes);
    // Takes a copy, so the caller's memory may go away afterwards. The length in the header must
    // equal the given one exactly.
    mBytes.assign(first, first + length);
    if (!AdoptHeader(length))
        return false;
    return SelectFirstFrame();
}

bool cQ3DShapeFile::OpenInfoOnly(cIHBPersistDBSerialRecord* record)
{
    if (IsOpen() || !record || !ReadRecordBytes(*record, kHeaderSize, mBytes))
        return false;
    cFileHeader header;
    if (!ReadFileHeader(mBytes, header))
    {
        Forget();
        return false;
    }
    // The directory and the start of what follows; a small file may end sooner.
    const uint64 wanted = std::min((uint64(header.mNumFrames) * kDirectoryEntrySize + 31) & ~uint64(15),
                                   RecordBytesLeft(*record));
    // The requested size is the directory rounded up to 16 bytes plus 16 more for a block header:
    // three entries take 24, rounded to 32, so 48.
    mBytes.resize(size_t(kHeaderSize + wanted));
    // Passing the header's own length makes the length comparison hold, since the buffer is
    // deliberately shorter than the file. The directory and the first frame's block header must
    // still lie within the loaded bytes.
    if ((wanted != 0 && !record->GetFieldVoid(mBytes.data() + kHeaderSize, uint32(wanted))) ||
        !AdoptHeader(header.mLength) || mNumFrames == 0 ||
        uint64(EntryOffset(0)) + kBlockHeaderSize > mBytes.size())
    {
        Forget();
        return false;
    }
    return true;
}

bool cQ3DShapeFile::AdoptHeader(uint64 requiredLength)
{
    cFileHeader header;
    // An unreadable header gives the largest possible directory end, which fails the comparison
    // below.
    const uint64 directoryEnd = ReadFileHeader(mBytes, header) ? DirectoryEnd(header.mNumFrames) : ~uint64(0);
    if (header.mLength != requiredLength || directoryEnd > header.mLength || directoryEnd > mBytes.size())
    {
        Forget();
        return false;
    }
    mNumFrames = header.mNumFrames;
    return true;
}

// A file without frames, or whose first frame cannot be read, does not stay open.
bool cQ3DShapeFile::SelectFirstFrame()
{
    if (SetCurrentFrameByIndex(0))
        return true;
    Forget();
    return false;
}

bool cQ3DShapeFile::Close()
{
    Forget();
    return true;
}

void cQ3DShapeFile::Forget()
{
    mBytes.clear();
    // Clearing alone would keep the capacity; this asks for the memory to be given back.
    mBytes.shrink_to_fit();
    mNumFrames = 0;
    mCurrentFrame = -1;
    mPaletteOffset = -1;
}

bool cQ3DShapeFile::SetCurrentFrameByIndex(int32 index)
{
    if (index >= 0 && index == mCurrentFrame)
        return true;
    if (index < 0 || uint32(index) >= mNumFrames)
        return false;
    const uint32 offset = EntryOffset(uint32(index));
    cBlockHeader header;
    // Members change after the checks, so a failed call leaves the previous frame selected.
    if (!ReadBlockHeader(offset, header) || header.mWidth < 0 || header.mHeight < 0)
        return false;
    mCurrentFrame = index;
    // A palettised frame without a usable palette is still selected; its palette offset is then
    // -1.
    mPaletteOffset = IsPalettised(header.mCode) ? FindPalette(offset, header.mNextOffset) : -1;
    return true;
}

int64 cQ3DShapeFile::FindPalette(uint64 offset, uint32 nextOffset) const
{
    // Each link moves forward by at least one byte, so the walk ends.
    cBlockHeader header;
    // Each distance counts from the start of the block that holds it: a frame at 0x20 with
    // distance 0x30 leads to the block at 0x50. A distance of 0 ends the chain.
    for (uint64 block = offset + nextOffset; nextOffset != 0; block += nextOffset)
    {
        if (!ReadBlockHeader(block, header))
            return -1;
        // The first palette in the chain decides, even if its colours run past the buffer and it
        // is refused.
        if (PaletteColorBytes(header.mCode) != 0)
            return PaletteFits(block, header) ? int64(block) : -1;
        nextOffset = header.mNextOffset;
    }
    return -1;
}

bool cQ3DShapeFile::PaletteFits(uint64 offset, const cBlockHeader& header) const
{
    // The sizes are read as unsigned here, so a stored 0xFFFF means 65535 and not -1.
    const uint64 colours = uint64(uint16(header.mWidth)) * uint16(header.mHeight);
    return offset + kBlockHeaderSize + colours * PaletteColorBytes(header.mCode) <= mBytes.size();
}

bool cQ3DShapeFile::GetCurrentFrameInfo(cFrameInfo& info) const
{
    cBlockHeader header;
    if (mCurrentFrame < 0)
        return false;
    const uint32 offset = EntryOffset(uint32(mCurrentFrame));
    if (!ReadBlockHeader(offset, header))
        return false;
    info.mCode = header.mCode;
    info.mWidth = header.mWidth;
    info.mHeight = header.mHeight;
    info.mName = EntryName(uint32(mCurrentFrame));
    info.mReserved = 0;
    info.mpTexels = mBytes.data() + offset + kBlockHeaderSize;
    // Counts to the end of the buffer, not to the end of this frame, so it is an upper limit. The
    // header read above succeeded, so the subtraction cannot wrap.
    info.mTexelBytes = mBytes.size() - (uint64(offset) + kBlockHeaderSize);
    // The low 12 bits hold a signed value.
    info.mPosition = int32(header.mPositionWord << 20) >> 20;
    // The top four bits give 0 to 15.
    info.mMipmapCount = header.mPositionWord >> 28;
    return true;
}

bool cQ3DShapeFile::GetCurrentFramePaletteInfo(cPaletteInfo& info) const
{
    cBlockHeader header;
    if (mCurrentFrame < 0 || mPaletteOffset < 0 || !ReadBlockHeader(uint64(mPaletteOffset), header))
        return false;
    info.mCode = header.mCode;
    info.mWidth = uint16(header.mWidth);
    info.mHeight = uint16(header.mHeight);
    info.mField10 = header.mField10;
    info.mpData = mBytes.data() + mPaletteOffset + kBlockHeaderSize;
    info.mDataBytes = mBytes.size() - (uint64(mPaletteOffset) + kBlockHeaderSize);
    return true;
}

bool cQ3DShapeFile::GetCurrentFrameExtent(cFrameExtent& extent) const
{
    if (mCurrentFrame < 0)
        return false;
    const uint32 offset = EntryOffset(uint32(mCurrentFrame));
    // The extent ends at the nearest higher offset in the directory, or at the buffer's end.
    // Entries need no order: with offsets 0x20, 0x80, 0x50 and 0x100 bytes, the first frame gets
    // 0x30 and the second 0x80. Attached blocks before the next frame are included.
    uint64 end = mBytes.size();
    for (uint32 i = 0; i < mNumFrames; ++i)
    {
        const uint32 other = EntryOffset(i);
        if (other > offset && other < end)
            end = other;
    }
    extent.mOffset = offset;
    extent.mSize = end - offset;
    return true;
}

bool cQ3DShapeFile::ReadBlockHeader(uint64 offset, cBlockHeader& header) const
{
    if (offset + kBlockHeaderSize > mBytes.size())
        return false;
    cJXMemIStream stream(mBytes.data() + offset, kBlockHeaderSize);
    uint32 first = 0;
    uint16 width = 0;
    uint16 height = 0;
    stream.GetUint32(first);
    stream.GetUint16(width);
    stream.GetUint16(height);
    stream.Skip(2);
    stream.GetUint16(header.mField10);
    stream.GetUint32(header.mPositionWord);
    // The low byte is the code and the 24 bits above it the distance to the next block.
    header.mCode = first & 0xFF;
    header.mNextOffset = first >> 8;
    // Signed, so that frame selection can refuse negative sizes.
    header.mWidth = int16(width);
    header.mHeight = int16(height);
    return !stream.GetError();
}

uint32 cQ3DShapeFile::EntryOffset(uint32 index) const
{
    return ReadUint32At(kHeaderSize + uint64(index) * kDirectoryEntrySize + 4);
}

uint32 cQ3DShapeFile::EntryName(uint32 index) const
{
    return ReadUint32At(kHeaderSize + uint64(index) * kDirectoryEntrySize);
}

// Gives 0 when the position cannot be reached.
uint32 cQ3DShapeFile::ReadUint32At(uint64 position) const
{
    uint32 value = 0;
    cJXMemIStream stream(mBytes.data(), mBytes.size());
    if (stream.SetPosition(position))
        stream.GetUint32(value);
    return value;
}

// Bytes per pixel doubled, so that half-byte pixels stay whole numbers: a row of 8 pixels at 1
// takes 4 bytes. Unknown codes give 0.
uint32 cQ3DShapeFile::PixelWidthMul2(uint32 code)
{
    switch (code)
    {
    case 0x60:
    case 0x7A:
        return 1;
    case 0x61:
    case 0x62:
    case 0x64:
    case 0x7B:
        return 2;
    case 0x65:
    case 0x6D:
    case 0x78:
    case 0x7E:
        return 4;
    case 0x7F:
        return 6;
    case 0x7D:
        return 8;
    default:
        return 0;
    }
}

// The 0 for other codes also serves the palette search as the sign that a block is no palette.
uint32 cQ3DShapeFile::PaletteColorBytes(uint32 code)
{
    switch (code)
    {
    case 0x29:
    case 0x2D:
        return 2;
    case 0x24:
        return 3;
    case 0x2A:
        return 4;
    default:
        return 0;
    }
}
