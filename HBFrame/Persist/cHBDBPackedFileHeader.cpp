/*
 * Keeps the package header as an array of words and converts it to and from little-endian bytes.
 * Words without a name survive a read and write unchanged because the whole array is carried
 * through. IsValid compares the index and hole tables with the real file length, and should pass
 * before their positions and counts are used.
 */
#include "HBFrame/Persist/cHBDBPackedFileHeader.h"

cHBDBPackedFileHeader cHBDBPackedFileHeader::MakeNew(uint32 userMajor, uint32 userMinor, uint32 now)
{
    // Words not set below stay zero, so both tables start out empty.
    cHBDBPackedFileHeader header;
    header.Set(kWordMagic, kPackedFileHeaderFileIdentifier);
    header.Set(kWordMajorVersion, kMajorVersion);
    header.Set(kWordUserMajor, userMajor);
    header.Set(kWordUserMinor, userMinor);
    header.Set(kWordCreated, now);
    header.Set(kWordModified, now);
    header.Set(kWordIndexVersion, kIndexVersion);
    return header;
}

void cHBDBPackedFileHeader::SetTable(eWord countWord, uint32 count, uint32 position, uint32 size)
{
    mWords[countWord] = count;
    // Relies on each table's position and size words directly following its count word in eWord.
    mWords[countWord + 1] = position;
    mWords[countWord + 2] = size;
}

void cHBDBPackedFileHeader::FromBytes(const uint8* bytes)
{
    for (uint32 i = 0; i < mWords.size(); ++i, bytes += 4)
        mWords[i] = bytes[0] | (uint32(bytes[1]) << 8) | (uint32(bytes[2]) << 16) | (uint32(bytes[3]) << 24);
}

void cHBDBPackedFileHeader::ToBytes(uint8* bytes) const
{
    for (uint32 word : mWords)
        for (int shift = 0; shift < 32; shift += 8)
            *bytes++ = uint8(word >> shift);
}

void cHBDBPackedFileHeader::ToRewriteBytes(uint8* bytes, uint32 userMinor, uint32 now) const
{
    cHBDBPackedFileHeader copy = *this;
    copy.Set(kWordMagic, kPackedFileHeaderFileIdentifier);
    copy.Set(kWordMajorVersion, kMajorVersion);
    copy.Set(kWordMinorVersion, 0);
    copy.Set(kWordUserMinor, userMinor);
    copy.Set(kWordModified, now);
    copy.ToBytes(bytes);
}

bool cHBDBPackedFileHeader::IsValid(uint64 fileLength) const
{
    const auto tableFits = [&](eWord countWord, uint32 entrySize)
    {
        // The words are widened to 64 bits so that the sums below cannot wrap: position 0xFFFFFFF0
        // plus size 0x20 stays above the file length instead of becoming 0x10.
        const uint64 count = Get(countWord);
        const uint64 position = mWords[countWord + 1];
        const uint64 size = mWords[countWord + 2];
        if (count >= kTableCountLimit || position >= fileLength)
            return false;
        // The entries themselves must lie inside the file, whatever the size
        // word says, so nothing is allocated for bytes that are not there.
        return position + size <= fileLength && position + count * entrySize <= fileLength;
    };
    const uint32 holePosition = Get(kWordHolePosition);
    return Get(kWordMagic) == kPackedFileHeaderFileIdentifier && Get(kWordMajorVersion) <= kMajorVersion &&
           tableFits(kWordIndexCount, kIndexEntrySize) && tableFits(kWordHoleCount, kHoleEntrySize) &&
           (holePosition == 0 || holePosition >= kSize) &&
           Get(kWordHoleCount) == Get(kWordHoleSize) / kHoleEntrySize;
}
