/*
 * Checks the shape-file codec through the public PICTAVO calls, reading containers built by
 * SHPIWriteFile and writing one that ParseShapeFile takes apart. Reads go into buffers of exact
 * size filled with 0xEE, so both overruns and bytes that should stay untouched show up. The codec
 * is selected with PICTAVO_set before an instance is opened, and each instance is closed before
 * its stream goes away.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/ShapeTestFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Left half red, right half blue, with green 4 added on odd rows. At 64 x 32 an aligned 4 x 4
// block holds just two colours, such as 0xFFF80000 and 0xFFF80400, and both survive the 565 format
// exactly, so DXT results can be compared for equality.
std::vector<uint32> Pattern(int width, int height)
{
    std::vector<uint32> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | uint32(x < width / 2 ? 0xF80000 : 0x0000F8) | uint32(y % 2) << 10);
    return pixels;
}

// A shape file open for reading through codec 1.
class cFSHFile
{
public:
    explicit cFSHFile(const std::vector<uint8>& bytes)
    {
        PICTAVO_set(kPictavoFSH);
        mFrames = PICTAVO_open(&mpInstance, mStream.OpenToRead(bytes), nullptr, true);
    }
    // The destructor's body runs before the members are destroyed, so the stream still exists
    // while the instance closes.
    ~cFSHFile() { PICTAVO_close(mpInstance); }

    int Frames() const { return mFrames; }

    // The caller owns the record through gfree; a null pointer reports a frame that cannot be
    // described.
    std::unique_ptr<GINFO, bool (*)(void*)> Info(int frame)
    {
        return {PICTAVO_info(mpInstance, frame), gfree};
    }

    // Reads into exactly bufferBytes, so ASan catches any write past them.
    bool Read(GINFO* info, std::vector<uint8>& pixels, size_t bufferBytes, int pitch)
    {
        // The filler lets a test tell bytes the codec left alone from bytes it wrote.
        pixels.assign(bufferBytes, 0xEE);
        return PICTAVO_read(mpInstance, info, reinterpret_cast<char*>(pixels.data()), pitch);
    }

private:
    cPictavoTestStream mStream;
    GINSTANCE* mpInstance = nullptr;
    int mFrames = 0;
};

// The word's bytes from low to high, as a pixel lies in the output buffer.
std::vector<uint8> Word(uint32 v)
{
    return {uint8(v), uint8(v >> 8), uint8(v >> 16), uint8(v >> 24)};
}
} // namespace

TEST(PictavoFSH, ReadsEachEntryType)
{
    const std::vector<uint32> wide = Pattern(64, 32);
    // Only indices 16 and 17 occur, matching the two colours placed from index 16 on.
    std::vector<uint8> indices(40 * 3);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint8(16 + i % 2);
    sSHPIEntry indexed = SHPIIndexedEntry(40, 3, "pal8", indices, {0x102030, 0x405060});
    indexed.firstIndex = 16;
    sSHPIEntry dxt1 = SHPIEntryFromPixels(0x60, 64, 32, "dxt1", wide.data());
    dxt1.position = -1;
    const std::vector<uint8> bytes =
        SHPIWriteFile({dxt1, SHPIEntryFromPixels(0x61, 64, 32, "dxt3", wide.data()),
                       SHPIEntryFromPixels(0x62, 64, 32, "dxt5", wide.data()), indexed,
                       SHPIEntryFromPixels(0x7F, 64, 32, "rgb ", wide.data()),
                       SHPIEntryFromPixels(0x7D, 64, 32, "argb", wide.data())});
    cFSHFile file(bytes);
    ASSERT_EQ(file.Frames(), 6);
    std::vector<uint8> pixels;

    for (int frame = 0; frame < 3; ++frame)
    {
        auto info = file.Info(frame);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->size, 10876);
        EXPECT_EQ(info->bitsPerPixel, 32);
        // Rows 1,000 bytes apart: the last row ends where the buffer does.
        ASSERT_TRUE(file.Read(info.get(), pixels, 31 * 1000 + 64 * 4, 1000)) << frame;
        EXPECT_EQ(std::vector<uint8>(pixels.begin(), pixels.begin() + 4), Word(wide[0]));
        EXPECT_EQ(pixels[64 * 4], 0xEE) << "between the rows";
        EXPECT_EQ(std::vector<uint8>(pixels.begin() + 1000, pixels.begin() + 1004), Word(wide[64]));
        EXPECT_EQ(std::vector<uint8>(pixels.end() - 4, pixels.end()), Word(wide.back()));
    }
    auto dxt1Info = file.Info(0);
    EXPECT_EQ(std::string(dxt1Info->name), "dxt1");
    EXPECT_EQ(dxt1Info->compression, 3);
    EXPECT_EQ(dxt1Info->alphaBits, 1);
    EXPECT_EQ(file.Info(1)->alphaBits, 0);

    auto palette = file.Info(3);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->bitsPerPixel, 8);
    // The two colours keep their place in the table: entries 16 and 17 are set, entry 15 stays 0,
    // and the reported count is 0 nonetheless.
    EXPECT_EQ(palette->firstPaletteIndex, 16);
    EXPECT_EQ(palette->paletteCount, 0);
    EXPECT_EQ(palette->palette[16], 0xFF102030u);
    EXPECT_EQ(palette->palette[17], 0xFF405060u);
    EXPECT_EQ(palette->palette[15], 0u);
    ASSERT_TRUE(file.Read(palette.get(), pixels, 120, 40));
    EXPECT_EQ(std::vector<uint8>(pixels.begin(), pixels.end()), indices);

    auto rgb = file.Info(4);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->fileBitsPerPixel, 24);
    // A pitch of 259 steps rows by 256 bytes.
    ASSERT_TRUE(file.Read(rgb.get(), pixels, 256 * 32, 259));
    // The entry stores no alpha, so its pixels must read as opaque.
    EXPECT_EQ(std::vector<uint8>(pixels.begin() + 256 * 31, pixels.begin() + 256 * 31 + 4),
              Word(wide[64 * 31] | 0xFF000000u));

    auto argb = file.Info(5);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->fileBitsPerPixel, 32);
    // Here the pitch is a multiple of 4 and is used as given, leaving 8 bytes between rows.
    ASSERT_TRUE(file.Read(argb.get(), pixels, 31 * 264 + 256, 264));
    EXPECT_EQ(std::vector<uint8>(pixels.begin() + 264, pixels.begin() + 268), Word(wide[64]));
    EXPECT_EQ(std::vector<uint8>(pixels.end() - 4, pixels.end()), Word(wide.back()));
}

TEST(PictavoFSH, EntriesItCannotReadFail)
{
    const std::vector<uint32> pixels = Pattern(4, 4);
    sSHPIEntry otherPalette = SHPIIndexedEntry(4, 4, "p", std::vector<uint8>(16, 0), {0x112233});
    sSHPIEntry pastIndex255 = otherPalette;
    // The palette has indices 0 to 255, so a first index of 256 leaves no room for even one
    // colour.
    pastIndex255.firstIndex = 256;
    sSHPIEntry shortDXT = SHPIEntryFromPixels(0x60, 8, 8, "s", Pattern(8, 8).data());
    // 8 x 8 in DXT1 is 4 blocks of 8 bytes; 16 bytes hold only half of them.
    shortDXT.texels.resize(16);
    sSHPIEntry shortARGB = SHPIEntryFromPixels(0x7D, 4, 4, "s32", pixels.data());
    // 4 x 4 words need 64 bytes, so 40 end inside the third row.
    shortARGB.texels.resize(40);
    std::vector<uint8> bytes = SHPIWriteFile({SHPIEntryFromPixels(0x6A, 4, 4, "xrgb", pixels.data()),
                                              otherPalette, pastIndex255, shortDXT, shortARGB});
    // Entry 1's palette block becomes code 0x2A.
    const size_t entry1 = bytes[28] | bytes[29] << 8;
    // The two bytes after an entry's code give the distance from the entry to its next block, here
    // the palette; the write replaces that block's code byte. Two bytes of the entry's offset are
    // enough in so small a file.
    bytes[entry1 + (bytes[entry1 + 1] | bytes[entry1 + 2] << 8)] = 0x2A;
    cFSHFile file(bytes);
    ASSERT_EQ(file.Frames(), 5);
    auto unknown = file.Info(0);
    // An unknown pixel code still yields a record, with a file depth of 0, and only the read
    // fails. The entries after it yield no record at all.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->fileBitsPerPixel, 0);
    std::vector<uint8> out;
    EXPECT_FALSE(file.Read(unknown.get(), out, 64, 16));
    for (int frame = 1; frame < 5; ++frame)
        EXPECT_EQ(file.Info(frame), nullptr) << frame;
    EXPECT_EQ(file.Info(5), nullptr);
}

TEST(PictavoFSH, WritesAShpFContainerOfTheAnnouncedFrames)
{
    cPictavoTestStream stream;
    PICTAVO_set(kPictavoFSH);
    GINSTANCE* instance = nullptr;
    ASSERT_NE(PICTAVO_wopen(&instance, stream.OpenToWrite(), nullptr, 3), 0);
    const sShapeTestFrame frame =
        MakeShapeFrame(4, 4, "f", 8, 32, [](int x, int) { return uint32(x) * 0x01010101u; });
    // A copy, because PICTAVO_write takes a pointer to non-const pixels.
    std::vector<uint8> pixels = frame.pixels;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PICTAVO_write(instance, &frame.info, reinterpret_cast<char*>(pixels.data()), 16));
    // Three frames were announced, so a fourth is refused, yet the file must still close properly
    // with three entries.
    EXPECT_FALSE(PICTAVO_write(instance, &frame.info, reinterpret_cast<char*>(pixels.data()), 16));
    EXPECT_TRUE(PICTAVO_wclose(instance));
    const std::vector<uint8> bytes = stream.Bytes();
    const sShapeTestFile file = ParseShapeFile(bytes);
    // The letters ShpF, high byte first.
    EXPECT_EQ(file.magic, 0x53687046u);
    EXPECT_EQ(file.entries.size(), 3u);

    GSTREAM* written = stream.OpenToRead(bytes);
    EXPECT_EQ(PICTAVO_is(written), 100);
    EXPECT_EQ(PICTAVO_find("fsh"), kPictavoFSH);
    EXPECT_EQ(PICTAVO_find(".newfsh"), kPictavoFSH);
}
