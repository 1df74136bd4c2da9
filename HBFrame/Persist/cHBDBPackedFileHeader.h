#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// The 96-byte header of a package file, held as its 24 little-endian words.
// Words nobody rewrites keep the values they were read with.
class cHBDBPackedFileHeader
{
public:
    static constexpr uint32 kSize = 96;
    // "DBPF" read as a little-endian number.
    static constexpr uint32 kPackedFileHeaderFileIdentifier = 0x46504244;
    static constexpr uint32 kMajorVersion = 1;
    static constexpr uint32 kIndexVersion = 7;
    static constexpr uint32 kTableCountLimit = 0x07FFFFFF;
    static constexpr uint32 kIndexEntrySize = 20;
    static constexpr uint32 kHoleEntrySize = 8;

    enum eWord : uint32
    {
        kWordMagic = 0,
        kWordMajorVersion = 1,
        kWordMinorVersion = 2,
        kWordUserMajor = 3,
        kWordUserMinor = 4,
        kWordCreated = 6,
        kWordModified = 7,
        kWordIndexVersion = 8,
        kWordIndexCount = 9,
        kWordIndexPosition = 10,
        kWordIndexSize = 11,
        kWordHoleCount = 12,
        kWordHolePosition = 13,
        kWordHoleSize = 14,
    };

    // A header for a new, empty package.
    static cHBDBPackedFileHeader MakeNew(uint32 userMajor, uint32 userMinor, uint32 now);

    uint32 Get(eWord word) const { return mWords[word]; }
    void Set(eWord word, uint32 value) { mWords[word] = value; }
    // Sets count, position and size of the index (kWordIndexCount) or of the
    // hole table (kWordHoleCount).
    void SetTable(eWord countWord, uint32 count, uint32 position, uint32 size);

    void FromBytes(const uint8* bytes);
    void ToBytes(uint8* bytes) const;
    // The bytes written back on a rewrite: the fixed words renewed, the new
    // user-version minor and modification time; this header is left as it is.
    void ToRewriteBytes(uint8* bytes, uint32 userMinor, uint32 now) const;

    // The reader's checks against the whole file's length.
    bool IsValid(uint64 fileLength) const;

private:
    std::array<uint32, kSize / 4> mWords{};
};
