/*
 * Loads bitmaps and Targa images into image resources, from memory and from disk, and compares the
 * pixels with values worked out by hand. A test usually makes a resource of a given colour type
 * with NewImage, feeds it bytes through LoadsImage and reads the result through BufferOf and
 * PixelsOf. The refusal tests take a small image and change one thing in it. Dithering to 16 bits
 * is checked twice: by its effect on a flat grey, and against a plain second implementation.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/tests/FixedScreenGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/tests/ImageFixtures.h"
#include "HBFrame/Persist/cHBDither4444.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace
{
constexpr uint32 kGrey = 0x888888;

cHBBufferColorType ImageColorType(cHBBufferColorType::eColorType type)
{
    return ColorTypeWithDepth(type);
}

cJXAutoRefCount<cHBPersistBufferResource> NewImage(cHBBufferColorType::eColorType type)
{
    return cJXAutoRefCount<cHBPersistBufferResource>(new cHBPersistBufferResource(ImageColorType(type)));
}

// The holder owns the reference that GetBuffer hands out, so the buffer can be read even when the
// holder is a temporary within one expression.
cJXAutoRefCount<cIHBBuffer> BufferOf(cHBPersistBufferResource& resource)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    resource.GetBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam());
    return buffer;
}

// The record is a temporary that dies at the end of this statement, so the load has to take what
// it needs from the bytes before it returns.
bool LoadsImage(cHBPersistBufferResource& resource, std::vector<uint8> bytes)
{
    return resource.LoadFromRecord(*RecordOver(std::move(bytes)), false);
}

// A 4-bit bitmap of width 3: two palette colours in a checker.
cBitmapSpec FourBitChecker()
{
    cBitmapSpec spec{3, 2, 4};
    spec.palette.assign(64, 0);
    spec.palette[4] = 0xFF;  // entry 1 is blue
    spec.palette[10] = 0xFF; // entry 2 is red
    // Two pixels share a byte, high half first, and a row of 3 is padded from 2 bytes to 4. The
    // bottom row reads 1, 2, 1 and the top row 2, 1, 2, which is red, blue, red.
    spec.pixels = {0x12, 0x10, 0, 0, 0x21, 0x20, 0, 0};
    return spec;
}
} // namespace

TEST(ImageResource, AnswersItsBufferForThePixelBufferInterface)
{
    auto resource = NewImage(cHBBufferColorType::kColorType8888);
    cIHBBuffer* held = resource->GetBuffer();
    ASSERT_NE(held, nullptr);
    // AddRef returns the new count, so one less is the count before the call, and the Release
    // below restores it.
    const uint32 before = held->AddRef() - 1;
    held->Release();
    void* asked = nullptr;
    ASSERT_TRUE(resource->QueryInterface(cIHBBuffer::kIID, &asked));
    EXPECT_EQ(asked, static_cast<void*>(held));
    // The query must have added exactly one reference to the held buffer, which shows that the
    // answer is counted on the buffer and not on the resource.
    EXPECT_EQ(held->AddRef() - 1, before + 1);
    held->Release();
    held->Release();
    static_cast<cIHBBuffer*>(asked)->Release();

    void* self = nullptr;
    ASSERT_TRUE(resource->QueryInterface(cIHBPersistBufferResource::kIID, &self));
    EXPECT_EQ(self, static_cast<cIHBPersistBufferResource*>(resource));
    static_cast<cIHBPersistBufferResource*>(self)->Release();
    // The tag starts with other text to show that DebugClassTag replaces it and does not append.
    cJXString tag("old");
    EXPECT_TRUE(resource->DebugClassTag(tag));
    EXPECT_STREQ(tag.ToChar(), "cVQRBuffer : ");
}

TEST(ImageResource, Reads24BitBitmapsBottomUpPastRowPadding)
{
    // Three 24-bit pixels fill 9 of a row's 12 bytes, so a reader that missed the padding would
    // start the next row 3 bytes early. The file has no alpha, and the 32-bit buffer must get 0xFF
    // for it.
    auto resource = NewImage(cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(
        LoadsImage(*resource, Make24BitBitmap(3, 2, {0x010203, 0x040506, 0x070809, 0xA0B0C0, 0, 0xFFFFFF})));
    auto buffer = BufferOf(*resource);
    EXPECT_EQ(PixelsOf(*buffer),
              (std::vector<uint32>{0xFF010203, 0xFF040506, 0xFF070809, 0xFFA0B0C0, 0xFF000000, 0xFFFFFFFF}));
}

TEST(ImageResource, TranslatesPalettedBitmapsByBufferDepth)
{
    auto into16 = NewImage(cHBBufferColorType::kColorType565);
    ASSERT_TRUE(LoadsImage(*into16, MakeBitmap(FourBitChecker())));
    auto buffer = BufferOf(*into16);
    const uint32 blue = buffer->ConvertRGBValueToNative(0, 0, 255);
    const uint32 red = buffer->ConvertRGBValueToNative(255, 0, 0);
    EXPECT_EQ(PixelsOf(*buffer), (std::vector<uint32>{red, blue, red, blue, red, blue}));

    // The same 4-bit file that loads into a 16-bit buffer has to be refused for a 32-bit one.
    EXPECT_FALSE(LoadsImage(*NewImage(cHBBufferColorType::kColorType8888), MakeBitmap(FourBitChecker())));

    cBitmapSpec eightBit{2, 1, 8};
    // With two colours stated, the palette is 8 bytes long and the pixels follow it directly.
    // Entry 1 is stored blue first as 0x30, 0x20, 0x10 and so reads as 0x102030.
    eightBit.colorsUsed = 2;
    eightBit.palette = {0, 0, 0, 0, 0x30, 0x20, 0x10, 0};
    eightBit.pixels = {1, 0, 0, 0};
    auto into32 = NewImage(cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(LoadsImage(*into32, MakeBitmap(eightBit)));
    EXPECT_EQ(PixelsOf(*BufferOf(*into32)), (std::vector<uint32>{0xFF102030, 0xFF000000}));
    // An 8-bit buffer keeps the palette indices as they are, so the expected pixels are 1 and 0
    // and not colours.
    auto into8 = NewImage(cHBBufferColorType::kColorType8Bit);
    ASSERT_TRUE(LoadsImage(*into8, MakeBitmap(eightBit)));
    EXPECT_EQ(PixelsOf(*BufferOf(*into8)), (std::vector<uint32>{1, 0}));
}

TEST(ImageResource, ExpandsRunLengthBitmaps)
{
    cBitmapSpec spec{5, 3, 8, 1};
    spec.palette.assign(1024, 0);
    // Bottom row: a padded literal of 3 and a run of 2, end of line; a move
    // right two and up one, leaving the middle row; a run of 3; the end.
    spec.pixels = {0, 3, 8, 9, 5, 0, 2, 7, 0, 0, 0, 2, 2, 1, 3, 4, 0, 1};
    auto resource = NewImage(cHBBufferColorType::kColorType8Bit);
    ASSERT_TRUE(LoadsImage(*resource, MakeBitmap(spec)));
    // The move goes from the start of the middle row to column 2 of the top row. Pixels that no
    // run or literal reaches read as zero: the whole middle row and the first two of the top row.
    EXPECT_EQ(PixelsOf(*BufferOf(*resource)),
              (std::vector<uint32>{0, 0, 4, 4, 4, 0, 0, 0, 0, 0, 8, 9, 5, 7, 7}));
}

// Loads the bitmap from a disk file.
bool LoadsImageFile(const std::vector<uint8>& bytes)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qm-image-resource-file.bmp";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the factory opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    cJXAutoRefCount<cHBPersistBufferResourceFactory> factory(new cHBPersistBufferResourceFactory);
    cIHBBuffer* loaded = nullptr;
    const bool loads = factory->LoadFromFile(path.c_str(), &loaded, false,
                                             ImageColorType(cHBBufferColorType::kColorType8Bit), false);
    // A loaded buffer comes with a reference for the caller. Here just the result counts, so it is
    // given back at once; after a failure the pointer is still null.
    if (loaded)
        loaded->Release();
    std::filesystem::remove(path);
    return loads;
}

TEST(ImageResource, RunLengthBitmapsMustHoldDataForTheirRows)
{
    // A missing end of line or an early end of bitmap is accepted in the small images, where the
    // data still has two bytes or more for a row. The last case has 4096 zero bytes, which are
    // 2048 end-of-line codes for 4096 rows. Both huge images would need a buffer of 64 MiB, so a
    // few bytes must not be enough to ask for one.
    const struct
    {
        const char* what;
        int32 width;
        int32 height;
        std::vector<uint8> runs;
        bool loads;
    } cases[] = {
        {"every row ended", 2, 2, {2, 5, 0, 0, 2, 6, 0, 0}, true},
        {"the last row without its end", 2, 2, {2, 5, 0, 0, 2, 6}, true},
        {"the end of the bitmap after the first row", 2, 2, {2, 5, 0, 1}, true},
        {"data that stops before the last row", 2, 3, {2, 5, 0, 0}, false},
        {"a huge image from a few bytes", 16384, 4096, {0, 1, 0, 0}, false},
        {"a huge image from a few runs", 16384, 4096, std::vector<uint8>(4096, 0), false},
    };
    for (const auto& c : cases)
    {
        cBitmapSpec spec{c.width, c.height, 8, 1};
        spec.palette.assign(1024, 0);
        spec.pixels = c.runs;
        const std::vector<uint8> bytes = MakeBitmap(spec);
        // The resource and the file factory are separate ways in, and both must give the same
        // verdict on the same bytes.
        EXPECT_EQ(LoadsImage(*NewImage(cHBBufferColorType::kColorType8Bit), bytes), c.loads) << c.what;
        EXPECT_EQ(LoadsImageFile(bytes), c.loads) << c.what << " from a file";
    }
}

TEST(ImageResource, RefusesBitmapsWithImpossibleSizes)
{
    cBitmapSpec runPastRow{2, 1, 8, 1};
    runPastRow.palette.assign(1024, 0);
    // A run of 5 in a row of 2 pixels would write past the row's end.
    runPastRow.pixels = {5, 1, 0, 1};
    cBitmapSpec literalPastRow = runPastRow;
    // This is the same overrun by a literal: five bytes given one by one, then a zero that pads
    // the odd count.
    literalPastRow.pixels = {0, 5, 1, 2, 3, 4, 5, 0};
    cBitmapSpec negativeHeight = FourBitChecker();
    // In the bitmap format a negative height means rows stored top first, a layout this loader
    // does not accept.
    negativeHeight.height = -2;
    cBitmapSpec tooWide = FourBitChecker();
    tooWide.width = 16385;
    cBitmapSpec tooManyColors = FourBitChecker();
    // Four bits can name 16 colours, so a palette of 17 is impossible.
    tooManyColors.colorsUsed = 17;
    cBitmapSpec shortRows = FourBitChecker();
    // The two rows need 8 bytes and 7 remain; MakeBitmap states the shorter size too, so header
    // and data still agree with each other.
    shortRows.pixels.pop_back();
    cBitmapSpec compression2 = FourBitChecker();
    compression2.compression = 2;
    cBitmapSpec twoBits = FourBitChecker();
    twoBits.bitCount = 2;
    // The unspoilt checker loads into a 565 buffer, so for the specs copied from it the refusal
    // comes from the changed field and not from the choice of buffer.
    for (const cBitmapSpec& spec : {runPastRow, literalPastRow, negativeHeight, tooWide, tooManyColors,
                                    shortRows, compression2, twoBits})
        EXPECT_FALSE(LoadsImage(*NewImage(cHBBufferColorType::kColorType565), MakeBitmap(spec)))
            << spec.width << "x" << spec.height << " bits " << spec.bitCount;

    std::vector<uint8> lowOffset = MakeBitmap(FourBitChecker());
    // Byte 10 is the low byte of the pixel offset. It drops from 118 to 39, which would place the
    // pixels inside the 54 bytes of headers.
    lowOffset[10] = 39;
    EXPECT_FALSE(LoadsImage(*NewImage(cHBBufferColorType::kColorType565), lowOffset));
}

TEST(ImageResource, DithersOnlyWhenTheBufferChoseTheFormat)
{
    // The framework must be running with its 4444 screen before the image is made, since
    // kColorTypeScreen takes its real format from the screen.
    TestFramework framework;
    cJXAutoRefCount<cFixedScreenGraphicSystem> screen(
        new cFixedScreenGraphicSystem({cHBBufferColorType::kColorType4444, 16}));
    ASSERT_TRUE(framework.Start(screen));
    const std::vector<uint8> grey = Make24BitBitmap(8, 8, std::vector<uint32>(64, kGrey));

    auto chosen = NewImage(cHBBufferColorType::kColorTypeScreen);
    ASSERT_TRUE(LoadsImage(*chosen, grey));
    auto dithered = BufferOf(*chosen);
    ASSERT_EQ(dithered->GetColorType().type, cHBBufferColorType::kColorType4444);
    const std::vector<uint32> mixed = PixelsOf(*dithered);
    // The first pixel has no error carried into it yet, so 0x88 gives the plain digit 8 in each
    // colour.
    EXPECT_EQ(mixed[0], 0xF888u);
    // 0x88 lies halfway between two 4-bit steps, as 8 * 16 + 8, so the carried error lifts some
    // pixels to 9. The three colours are equal and move together, which leaves 0xF888 and 0xF999
    // as the possible values.
    EXPECT_GT(std::count(mixed.begin(), mixed.end(), 0xF999u), 0);
    EXPECT_EQ(std::count(mixed.begin(), mixed.end(), 0xF888u) +
                  std::count(mixed.begin(), mixed.end(), 0xF999u),
              64);

    // A resource that names 4444 itself gets the plain conversion, with the same value in all 64
    // pixels.
    auto named = NewImage(cHBBufferColorType::kColorType4444);
    ASSERT_TRUE(LoadsImage(*named, grey));
    auto exact = BufferOf(*named);
    EXPECT_EQ(PixelsOf(*exact), std::vector<uint32>(64, exact->ConvertRGBValueToNative(0x88, 0x88, 0x88)));
}

// The same diffusion with each channel's error held on its own.
std::vector<uint16> ReferenceDither(const std::vector<uint8>& bgra, uint32 width, uint32 height)
{
    // Two rows of errors are enough, the current one and the next. A spare slot at either end
    // takes the error pushed past the edges, so the loop needs no edge tests.
    std::vector<int> errors(size_t(width + 2) * 2 * 4, 0);
    std::vector<uint16> out(size_t(width) * height);
    // Rows alternate between the two halves by parity, so row y + 1 refers to the half that row y
    // - 1 used.
    auto at = [&](uint32 row, int64 slot, uint32 channel) -> int&
    { return errors[(size_t(row % 2) * (width + 2) + size_t(slot)) * 4 + channel]; };
    for (uint32 y = 0; y < height; ++y)
    {
        // Even rows run to the right and odd rows to the left, and step turns the spreading
        // pattern round with them.
        const bool leftToRight = y % 2 == 0;
        const int step = leftToRight ? 1 : -1;
        for (uint32 i = 0; i < width; ++i)
        {
            const uint32 x = leftToRight ? i : width - 1 - i;
            const int64 slot = int64(x) + 1;
            uint16 pixel = 0;
            for (uint32 c = 0; c < 4; ++c)
            {
                // Errors are held in sixteenths and are not negative, so just the upper end needs
                // a limit. A value of 136 gives digit 8 and error 8, which adds 56 to the next
                // pixel; that one reads 56 / 16 = 3 and becomes 139.
                const int value = std::min(bgra[(size_t(y) * width + x) * 4 + c] + at(y, slot, c) / 16, 255);
                const int error = value & 15;
                // Blue goes into the lowest four bits, then green, red and alpha above it.
                pixel = uint16(pixel | (value >> 4) << (4 * c));
                // The weights 7, 3, 5 and 1 add up to 16, so the whole error is passed on, apart
                // from what the division by 16 cuts off.
                at(y, slot + step, c) += error * 7;
                at(y + 1, slot - step, c) += error * 3;
                at(y + 1, slot, c) += error * 5;
                at(y + 1, slot + step, c) += error;
            }
            out[size_t(y) * width + x] = pixel;
        }
        // This half becomes the next row for row y + 1, so leftover errors would otherwise leak
        // into row y + 2.
        for (int64 slot = 0; slot < int64(width) + 2; ++slot)
            for (uint32 c = 0; c < 4; ++c)
                at(y, slot, c) = 0;
    }
    return out;
}

TEST(Dither4444, KeepsEachChannelsErrorApartAndSnakesAlongTheRows)
{
    constexpr uint32 width = 9;
    constexpr uint32 height = 6;
    // The fixed seed gives the same bytes on each run, so a mismatch can be repeated.
    std::mt19937 random(7);
    std::vector<uint8> bgra(width * height * 4);
    for (uint8& byte : bgra)
        byte = uint8(random());
    std::vector<uint16> out(width * height);
    cHBDither4444 dither;
    // Input pixels are 4 bytes and output pixels 2, hence the two strides. Six rows cover both
    // directions several times.
    dither.Dither(bgra.data(), width * 4, 4, width, height, reinterpret_cast<uint8*>(out.data()), width * 2);
    EXPECT_EQ(out, ReferenceDither(bgra, width, height));
}

TEST(ImageResource, ReadsTrueColourTargaImages)
{
    // Bottom-up, 32-bit: a repeated pair for the bottom row, then two
    // literal pixels.
    const std::vector<uint8> packets = {0x81, 1, 2, 3, 0xFF, 0x01, 4, 5, 6, 0x80, 7, 8, 9, 0x40};
    // A packet's top bit marks a run and its low seven bits hold the count less one: 0x81 repeats
    // one pixel twice, and 0x01 is followed by two literal pixels. Descriptor 0x08 gives 8 alpha
    // bits and leaves the rows bottom first.
    auto rle = NewImage(cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(LoadsImage(*rle, MakeTarga(10, 2, 2, 32, 0x08, packets)));
    EXPECT_EQ(PixelsOf(*BufferOf(*rle)),
              (std::vector<uint32>{0x80060504, 0x40090807, 0xFF030201, 0xFF030201}));

    // Descriptor bit 0x20 means top row first, so the first pixel in the data is also the first
    // one expected.
    auto topDown = NewImage(cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(LoadsImage(*topDown, MakeTarga(2, 1, 2, 24, 0x20, {1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(PixelsOf(*BufferOf(*topDown)), (std::vector<uint32>{0xFF030201, 0xFF060504}));

    // 1555 with alpha only when the descriptor gives alpha bits.
    auto withAlpha = NewImage(cHBBufferColorType::kColorType8888);
    // The pixel is 0x001F: full blue with the top bit clear. With one alpha bit declared that
    // means transparent; without it, in the next image, the bit is ignored and the pixel is
    // opaque. Blue widens from 31 to 255.
    ASSERT_TRUE(LoadsImage(*withAlpha, MakeTarga(2, 1, 1, 16, 0x01, {0x1F, 0x00})));
    EXPECT_EQ(PixelsOf(*BufferOf(*withAlpha)), (std::vector<uint32>{0x000000FF}));
    auto opaque = NewImage(cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(LoadsImage(*opaque, MakeTarga(2, 1, 1, 16, 0x00, {0x1F, 0x00})));
    EXPECT_EQ(PixelsOf(*BufferOf(*opaque)), (std::vector<uint32>{0xFF0000FF}));
}

TEST(ImageResource, RefusesTargaImagesItCannotRead)
{
    struct cCase
    {
        const char* name;
        std::vector<uint8> bytes;
    };
    // The sizes are just wrong enough: 0x82 repeats a pixel three times in an image of two, 0x01
    // promises two pixels where one follows, and two 24-bit pixels need 6 bytes where 5 are given.
    const cCase cases[] = {
        {"colour-mapped", MakeTarga(1, 1, 1, 8, 0, {0})},
        {"8-bit pixels", MakeTarga(2, 1, 1, 8, 0, {0})},
        {"run past the image", MakeTarga(10, 2, 1, 24, 0, {0x82, 1, 2, 3})},
        {"packets cut short", MakeTarga(10, 2, 1, 24, 0, {0x01, 1, 2, 3})},
        {"pixels cut short", MakeTarga(2, 2, 1, 24, 0, {1, 2, 3, 4, 5})},
        {"no width", MakeTarga(2, 0, 1, 24, 0, {})},
    };
    for (const cCase& c : cases)
        EXPECT_FALSE(LoadsImage(*NewImage(cHBBufferColorType::kColorType8888), c.bytes)) << c.name;
}

TEST(ImageResource, LoadsBitmapFiles)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qm-image-resource-test.bmp";
    const std::vector<uint8> bytes = MakeBitmap(FourBitChecker());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    cJXAutoRefCount<cHBPersistBufferResourceFactory> factory(new cHBPersistBufferResourceFactory);
    cIHBBuffer* loaded = nullptr;
    ASSERT_TRUE(factory->LoadFromFile(path.c_str(), &loaded, false,
                                      ImageColorType(cHBBufferColorType::kColorType565), false));
    cJXAutoRefCount<cIHBBuffer> buffer(loaded);
    // The holder took a reference of its own, so the one that came with the load is given back.
    loaded->Release();
    // Pixel (1, 0) is the middle of the top row, which is blue in the checker.
    EXPECT_EQ(buffer->GetPixel(1, 0), buffer->ConvertRGBValueToNative(0, 0, 255));
    EXPECT_FALSE(factory->LoadFromFile(path.c_str(), &loaded, false,
                                       ImageColorType(cHBBufferColorType::kColorType8888), false));
    EXPECT_FALSE(
        factory->LoadFromFile("", &loaded, false, ImageColorType(cHBBufferColorType::kColorType565), false));
    std::filesystem::remove(path);
}
