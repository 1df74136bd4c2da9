/*
 * Checks cQ3DShapeFile on files that ShapeFileBuilder assembles in memory. TwoEntries gives a good
 * file, and the tests either read it back from memory and from a record, or damage one field
 * through its byte position and expect a refusal. Together they show when each fault is noticed:
 * damage to the header or the first block stops Open, a bad later entry fails only when it is
 * selected, and a bad palette or link only when the palette is asked for. Information-only opening
 * is checked last, with its smaller set of bytes held.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace nShapeFileBuilder;

// Takes the bytes by value, so passing a named vector copies it and the test can go on using its
// own.
cJXAutoRefCount<cMemoryRecord> Record(std::vector<uint8> bytes)
{
    return cJXAutoRefCount<cMemoryRecord>(
        new cMemoryRecord(cHBPersistResourceKey(0x7AB50E44, 1, 2), nullptr, std::move(bytes)));
}

// Two entries: an 8 × 4 DXT1 one with position -1 and mipmap count 2, and a
// 2 × 2 8888 one.
std::vector<uint8> TwoEntries()
{
    cEntry first{0x41424344, Texels(0x60, 8, 4, 24, 2), {}};
    // The position is the low 12 bits read as a signed number, so all ones mean -1. Setting them
    // with an OR leaves the mipmap count in the higher bits as built.
    first.mBlock.mPositionWord |= 0xFFF;
    return Build({first, {0x31323334, Texels(0x7D, 2, 2, 16, 0, 7), {}}});
}

// The directory follows the 16-byte header with 8 bytes per entry, name first, so the offset of
// entry 0 is at byte 20 and that of entry 1 at 28. Only its low two bytes are read, which is
// enough for files below 64 KiB.
size_t EntryOffset(const std::vector<uint8>& bytes, size_t index)
{
    return bytes[20 + 8 * index] | bytes[21 + 8 * index] << 8;
}

cEntry Palettised(std::vector<cBlock> attached)
{
    return cEntry{0, Texels(0x7B, 4, 4, 16), std::move(attached)};
}
} // namespace

TEST(ShapeFile, ReadsEntriesFromMemoryAndFromRecords)
{
    const std::vector<uint8> bytes = TwoEntries();
    auto record = Record(bytes);
    cQ3DShapeFile fromMemory;
    cQ3DShapeFile fromRecord;
    ASSERT_TRUE(fromMemory.Open(bytes.data(), uint32(bytes.size())));
    ASSERT_TRUE(fromRecord.Open(record));
    for (cQ3DShapeFile* file : {&fromMemory, &fromRecord})
    {
        EXPECT_EQ(file->GetNumFrames(), 2u);
        EXPECT_EQ(file->GetCurrentFrameIndex(), 0);
        cQ3DShapeFile::cFrameInfo info;
        ASSERT_TRUE(file->GetCurrentFrameInfo(info));
        EXPECT_EQ(info.mCode, 0x60u);
        EXPECT_EQ(info.mWidth, 8);
        EXPECT_EQ(info.mHeight, 4);
        EXPECT_EQ(info.mName, 0x41424344u);
        EXPECT_EQ(info.mPosition, -1);
        EXPECT_EQ(info.mMipmapCount, 2u);
        EXPECT_EQ(info.mpTexels[0], 1);
        // The texel bytes run to the end of the copy, past the second entry's block, and not to
        // the end of this entry. The 16 is the block header. The extent below is what stops at the
        // next entry.
        EXPECT_EQ(info.mTexelBytes, bytes.size() - EntryOffset(bytes, 0) - 16);
        cQ3DShapeFile::cFrameExtent extent;
        ASSERT_TRUE(file->GetCurrentFrameExtent(extent));
        EXPECT_EQ(extent.mOffset, EntryOffset(bytes, 0));
        EXPECT_EQ(extent.mSize, EntryOffset(bytes, 1) - EntryOffset(bytes, 0));

        ASSERT_TRUE(file->SetCurrentFrameByIndex(1));
        ASSERT_TRUE(file->GetCurrentFrameInfo(info));
        EXPECT_EQ(info.mCode, 0x7Du);
        EXPECT_EQ(info.mName, 0x31323334u);
        EXPECT_EQ(info.mpTexels[0], 7);
        ASSERT_TRUE(file->GetCurrentFrameExtent(extent));
        EXPECT_EQ(extent.mOffset + extent.mSize, bytes.size());
        // A refused index must leave the earlier selection in place, as the index check after
        // these two calls shows.
        EXPECT_FALSE(file->SetCurrentFrameByIndex(2));
        EXPECT_FALSE(file->SetCurrentFrameByIndex(-1));
        EXPECT_EQ(file->GetCurrentFrameIndex(), 1);

        // An open file is not replaced: Close has to come before another Open, and after it the
        // entry queries fail.
        EXPECT_FALSE(file->Open(bytes.data(), uint32(bytes.size()))) << "already open";
        EXPECT_TRUE(file->Close());
        EXPECT_FALSE(file->GetCurrentFrameInfo(info));
    }
}

TEST(ShapeFile, FindsThePaletteAlongTheChainOfPalettisedEntriesOnly)
{
    // The first case puts a block that is no palette in front, so the search has to follow the
    // chain past it. The last has a real palette attached, but its texel code 0x7D takes none, so
    // it must not be reported.
    const struct
    {
        const char* mCase;
        cEntry mEntry;
        bool mHasPalette;
    } cases[] = {
        {"after a comment block", Palettised({cBlock{0x6F, 0, 0, 0, 0, {1, 2, 3}}, Palette(0x24, 256, 3)}),
         true},
        {"no attached block", Palettised({}), false},
        {"no palette code on the chain", Palettised({cBlock{0x6F, 0, 0, 0, 0, {1}}}), false},
        {"not a palettised code", {0, Texels(0x7D, 1, 1, 4), {Palette(0x2A, 16, 4)}}, false},
    };
    for (const auto& c : cases)
    {
        const std::vector<uint8> bytes = Build({c.mEntry});
        cQ3DShapeFile file;
        ASSERT_TRUE(file.Open(bytes.data(), uint32(bytes.size()))) << c.mCase;
        cQ3DShapeFile::cPaletteInfo palette;
        ASSERT_EQ(file.GetCurrentFramePaletteInfo(palette), c.mHasPalette) << c.mCase;
        if (c.mHasPalette)
        {
            EXPECT_EQ(palette.mCode, 0x24u);
            EXPECT_EQ(palette.mWidth, 256u);
            EXPECT_EQ(palette.mHeight, 1u);
            EXPECT_EQ(palette.mpData[0], 0x5A);
            // 256 colours of 3 bytes are 768. The palette is the last block, so the bytes up to
            // the end of the copy are exactly its colours.
            EXPECT_EQ(palette.mDataBytes, 768u);
        }
    }
}

TEST(ShapeFile, RefusesPalettesAndLinksThatLeaveTheFile)
{
    // The palette claims more colours than the file holds.
    cEntry shortPalette = Palettised({Palette(0x2A, 16, 4)});
    // 17 colours of 4 bytes need 68 bytes, but the block was built with 16 * 4 = 64.
    shortPalette.mAttached[0].mWidth = 17;
    // The link from the texel block points past the end.
    std::vector<uint8> farLink = Build({Palettised({Palette(0x24, 256, 3)})});
    // The link lies right after the code byte, low byte first, so these two bytes make it at least
    // 0xFFF0 = 65520.
    farLink[EntryOffset(farLink, 0) + 1] = 0xF0;
    farLink[EntryOffset(farLink, 0) + 2] = 0xFF;

    for (const std::vector<uint8>& bytes : {Build({shortPalette}), farLink})
    {
        cQ3DShapeFile file;
        // Opening still succeeds, because the attached blocks are looked at only when the palette
        // is asked for.
        ASSERT_TRUE(file.Open(bytes.data(), uint32(bytes.size())));
        cQ3DShapeFile::cPaletteInfo palette;
        EXPECT_FALSE(file.GetCurrentFramePaletteInfo(palette));
    }
}

TEST(ShapeFile, BrokenFilesFailToOpenAndKeepNothing)
{
    // Each case damages one field of a fresh good file: the length is at byte 4, the entry count
    // at 8 and the first entry's offset at 20. An offset of size - 8 leaves half of the 16-byte
    // block header inside. Width and height are signed 16-bit values at bytes 4 and 6 of the
    // block, so 0xFFF8 is -8 and 0x8000 is -32768.
    const struct
    {
        const char* mCase;
        std::function<void(std::vector<uint8>&)> mBreak;
    } cases[] = {
        {"length field one more", [](auto& b) { PutUint32(b, 4, uint32(b.size() + 1)); }},
        {"length field one less", [](auto& b) { PutUint32(b, 4, uint32(b.size() - 1)); }},
        {"other magic", [](auto& b) { b[3] = 'X'; }},
        {"directory longer than the file", [](auto& b) { PutUint32(b, 8, 0x10000000); }},
        {"no entries", [](auto& b) { PutUint32(b, 8, 0); }},
        {"first block beyond the end", [](auto& b) { PutUint32(b, 20, uint32(b.size())); }},
        {"first block header across the end", [](auto& b) { PutUint32(b, 20, uint32(b.size() - 8)); }},
        {"negative width", [](auto& b) { PutUint16(b, EntryOffset(b, 0) + 4, 0xFFF8); }},
        {"negative height", [](auto& b) { PutUint16(b, EntryOffset(b, 0) + 6, 0x8000); }},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8> bytes = TwoEntries();
        c.mBreak(bytes);
        cQ3DShapeFile file;
        EXPECT_FALSE(file.Open(bytes.data(), uint32(bytes.size()))) << c.mCase;
        EXPECT_FALSE(file.IsOpen()) << c.mCase;
        EXPECT_EQ(file.GetNumFrames(), 0u) << c.mCase;
    }

    // A record shorter than its length field says.
    std::vector<uint8> bytes = TwoEntries();
    // The length field now asks for 16 bytes more than the record has. The same object serves the
    // calls below, which works because a failed Open leaves it closed.
    PutUint32(bytes, 4, uint32(bytes.size() + 16));
    cQ3DShapeFile file;
    EXPECT_FALSE(file.Open(Record(bytes)));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(nullptr, 4));
    EXPECT_FALSE(file.Open(bytes.data(), 0));
}

TEST(ShapeFile, ALaterEntryOutsideTheFileCannotBeSelected)
{
    std::vector<uint8> bytes = TwoEntries();
    // Byte 28 is the offset of entry 1. Adding the 16-byte block header to 0xFFFFFFF0 gives 0 in
    // 32 bits, so the range check has to be made in 64 bits to refuse it.
    PutUint32(bytes, 28, 0xFFFFFFF0);
    cQ3DShapeFile file;
    // Only entry 0 is selected on opening, so the bad offset goes unnoticed until entry 1 is
    // chosen.
    ASSERT_TRUE(file.Open(bytes.data(), uint32(bytes.size())));
    EXPECT_FALSE(file.SetCurrentFrameByIndex(1));
    EXPECT_EQ(file.GetCurrentFrameIndex(), 0);
}

TEST(ShapeFile, InformationOnlyReadsTheDirectoryAndTheFirstBlockHeader)
{
    // Three entries: 16 + 48 bytes are read, the first block starts at 40.
    const std::vector<uint8> bytes = Build(
        {{1, Texels(0x7D, 4, 4, 64), {}}, {2, Texels(0x7D, 4, 4, 64), {}}, {3, Texels(0x7D, 4, 4, 64), {}}});
    cQ3DShapeFile file;
    ASSERT_TRUE(file.OpenInfoOnly(Record(bytes)));
    EXPECT_EQ(file.GetNumFrames(), 3u);
    // Nothing is selected after an information-only open, so the caller has to choose an entry
    // before asking about it.
    EXPECT_EQ(file.GetCurrentFrameIndex(), -1);
    ASSERT_TRUE(file.SetCurrentFrameByIndex(0));
    cQ3DShapeFile::cFrameInfo info;
    ASSERT_TRUE(file.GetCurrentFrameInfo(info));
    EXPECT_EQ(info.mWidth, 4);
    // 64 bytes are held; the first block starts at 40 and its header takes 16, which leaves 8 of
    // the 64 texel bytes. A caller has to go by this count and not by the width and height.
    EXPECT_EQ(info.mTexelBytes, 8u);
    EXPECT_FALSE(file.SetCurrentFrameByIndex(1)) << "its block was not read";

    // A first block that lies beyond the bytes read.
    std::vector<uint8> far = bytes;
    // A header at 56 would end at 72, past the 64 bytes held, although the offset itself lies
    // inside them.
    PutUint32(far, 20, 56);
    cQ3DShapeFile farFile;
    EXPECT_FALSE(farFile.OpenInfoOnly(Record(far)));
    EXPECT_FALSE(farFile.IsOpen());
}
