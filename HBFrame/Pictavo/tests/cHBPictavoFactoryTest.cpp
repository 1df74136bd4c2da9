/*
 * Checks the image factory by sending known pixels through it and comparing what comes out: files
 * loaded by path or open stream, single pixels translated to and from each buffer layout, and
 * resources written to and read from records. The fixture gives each of its tests a fresh folder
 * and factory. Its helpers make PNG input with libpng alone, so a load is not judged by the
 * project's own writer. Buffers handed out through a pointer, and those from GetBuffer, carry a
 * reference that the test must release. The last test stands outside the fixture because it starts
 * and stops the framework itself.
 */
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Pictavo/cHBPictavoReader.h"
#include "HBFrame/Pictavo/cHBPictavoWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
// A folder of its own, removed afterwards.
class PictavoFactory : public ::testing::Test
{
protected:
    // A fatal failure here skips the test body, but TearDown still runs, so it must cope with a
    // factory that was not made.
    void SetUp() override
    {
        // An empty TMPDIR counts as unset; otherwise the folder would land in the root directory.
        const char* tmp = std::getenv("TMPDIR");
        mFolder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qm_pictavo_factory_XXXXXX";
        // mkdtemp replaces the six X characters in place, so mFolder holds the real name
        // afterwards.
        ASSERT_NE(mkdtemp(mFolder.data()), nullptr);
        mFactory = new cHBPictavoFactory();
    }
    void TearDown() override
    {
        // The factory is dropped first, so it is released before the files it worked on disappear.
        mFactory = nullptr;
        std::system(("rm -rf '" + mFolder + "'").c_str());
    }

    std::string Path(const char* name) const { return mFolder + "/" + name; }

    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // before the caller opens the path again.
    static void WriteBytes(const std::string& path, const std::vector<uint8>& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    static std::vector<uint8> ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A PNG made by libpng alone from 0xAARRGGBB words.
    static std::vector<uint8> MakePNG(const std::vector<uint32>& words, uint32 width, uint32 height)
    {
        // libpng needs the fields it is not told about to be zero, hence the braces.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        // BGRA names the order of bytes in memory. On a little-endian machine the word 0xAARRGGBB
        // is stored as BB GG RR AA, so the words go in unchanged.
        image.format = PNG_FORMAT_BGRA;
        png_alloc_size_t size = 0;
        // This call has no target memory and only measures, so that the vector can be made large
        // enough for the second call. A row stride of 0 means tightly packed rows.
        EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, words.data(), 0, nullptr));
        std::vector<uint8> bytes(size);
        EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, words.data(), 0, nullptr));
        // The second call stores the number of bytes it really wrote in size, and the vector is
        // cut to that.
        bytes.resize(size);
        return bytes;
    }

    static cJXAutoRefCount<cIHBBuffer> NewBuffer(uint32 width, uint32 height,
                                                 cHBBufferColorType::eColorType type)
    {
        cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer());
        // Not an ASSERT, since those need a function that returns void. A failed Init is reported
        // and the buffer is returned all the same.
        EXPECT_TRUE(buffer->Init(width, height, ColorTypeWithDepth(type)));
        return buffer;
    }

    // Reads a raw pixel, not converted to another layout. It handles 16-bit buffers and takes any
    // other as four bytes a pixel, so a 24-bit buffer must be read with GetPixel instead.
    static uint32 Pixel(cIHBBuffer* buffer, uint32 x, uint32 y)
    {
        // Rows are stepped by the stride, which may be larger than the width times the pixel size.
        const uint8* row = buffer->GetColorSurfaceBits() + size_t(y) * buffer->GetColorSurfaceStride();
        if (buffer->GetBitsPerPixel() == 16)
            return uint32(row[2 * x]) | uint32(row[2 * x + 1]) << 8;
        uint32 word;
        // Copied rather than read through a cast pointer, which avoids alignment and aliasing
        // trouble.
        std::memcpy(&word, row + 4 * x, 4);
        return word;
    }

    // Translates one pixel of a buffer of the type to a codec word.
    uint32 SavedWord(cHBBufferColorType::eColorType type, uint32 native)
    {
        // A buffer of one pixel needs no stride arithmetic: the native value goes to the very
        // start of the surface. Types other than 8888 are taken as two bytes wide.
        cJXAutoRefCount<cIHBBuffer> buffer = NewBuffer(1, 1, type);
        std::memcpy(buffer->GetColorSurfaceBits(), &native,
                    type == cHBBufferColorType::kColorType8888 ? 4 : 2);
        cJXRect area{0, 0, 1, 1};
        cHBPictavoInfo info{};
        uint32 word = 0;
        EXPECT_TRUE(mFactory->TranslateHBBufferToPictavo(buffer, area, &info, &word));
        return word;
    }

    // Loads a 32-bit frame of the given words into a new buffer of the type.
    cJXAutoRefCount<cIHBBuffer> Loaded(const std::vector<uint32>& words, uint32 width, uint32 height,
                                       cHBBufferColorType::eColorType type)
    {
        WriteBytes(Path("image.png"), MakePNG(words, width, height));
        cIHBBuffer* loaded = nullptr;
        EXPECT_TRUE(mFactory->LoadFromFile(cJXString(Path("image.png").c_str()), &loaded, int(type)));
        // The load hands over one reference and the holder takes its own, so the first is released
        // here. After a failed load the pointer is null and the caller gets an empty holder.
        cJXAutoRefCount<cIHBBuffer> held(loaded);
        if (loaded != nullptr)
            loaded->Release();
        return held;
    }

    std::string mFolder;
    cJXAutoRefCount<cHBPictavoFactory> mFactory;
};
} // namespace

TEST_F(PictavoFactory, LoadsAPNGIntoAn8888BufferWordForWord)
{
    // The alpha values run from 0 to 0xFF with steps between, so a loader that multiplied colour
    // by alpha or forced pixels opaque would be caught.
    const std::vector<uint32> words = {0xFF102030, 0x80FF8040, 0x00000000,
                                       0xFFFFFFFF, 0x7F010203, 0xC0A0B0C0};
    cJXAutoRefCount<cIHBBuffer> buffer = Loaded(words, 3, 2, cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Width(), 3u);
    EXPECT_EQ(buffer->Height(), 2u);
    // The index runs row by row: with a width of 3, i = 4 is column 1 of row 1.
    for (uint32 i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(buffer, i % 3, i / 3), words[i]) << i;
}

TEST_F(PictavoFactory, TranslatesOnePixelIntoEachSixteenBitType)
{
    struct Case
    {
        cHBBufferColorType::eColorType type;
        uint32 expected;
    };
    // For 1555, alpha 0x80 gives the top bit, red 0xFF gives 31, green 0x80 gives 16 and blue 0x40
    // gives 8: 0x8000 + 0x7C00 + 0x0200 + 0x0008 = 0xFE08. In 565 green has six bits and gives 32,
    // so the sum is 0xF800 + 0x0400 + 0x0008 = 0xFC08. In 4444, 0x80 scales to 7.53 of 15 and 0x40
    // to 3.76; the dither at this pixel takes the lower neighbours, 7 and 3.
    const Case cases[] = {{cHBBufferColorType::kColorType1555, 0xFE08},
                          {cHBBufferColorType::kColorType555, 0xFE08},
                          {cHBBufferColorType::kColorType565, 0xFC08},
                          {cHBBufferColorType::kColorType4444, 0x7F73}}; // dithered
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cIHBBuffer> buffer = Loaded({0x80FF8040}, 1, 1, c.type);
        ASSERT_TRUE(buffer) << c.type;
        EXPECT_EQ(Pixel(buffer, 0, 0), c.expected) << c.type;
    }
}

TEST_F(PictavoFactory, DithersOpaqueGreyIntoMixedNibbles)
{
    // 0x80 scales to 128 * 15 / 255 = 7.53, between two nibble values, so dithering has to mix 7
    // and 8 over the area.
    const std::vector<uint32> grey(16 * 16, 0xFF808080);
    cJXAutoRefCount<cIHBBuffer> buffer = Loaded(grey, 16, 16, cHBBufferColorType::kColorType4444);
    ASSERT_TRUE(buffer);
    int sevens = 0, eights = 0;
    for (uint32 y = 0; y < 16; ++y)
        for (uint32 x = 0; x < 16; ++x)
        {
            const uint32 pixel = Pixel(buffer, x, y);
            // Full alpha falls exactly on 15 and must not be disturbed by the dither.
            EXPECT_EQ(pixel >> 12, 0xFu);
            // The shifts pick blue, green and red in turn.
            for (int shift : {0, 4, 8})
            {
                const uint32 nibble = (pixel >> shift) & 0xF;
                EXPECT_TRUE(nibble == 7 || nibble == 8) << std::hex << pixel;
                (nibble == 7 ? sevens : eights)++;
            }
        }
    // Plain rounding would give the same nibble everywhere and leave one of the counts at zero.
    EXPECT_GT(sevens, 0);
    EXPECT_GT(eights, 0);
}

TEST_F(PictavoFactory, SavedChannelsSpanTheFullRange)
{
    // The highest value of a narrow channel must become 0xFF and not 0xF8, which a bare shift of
    // 31 by three bits would give. A type without alpha is saved opaque, as the black pixel shows.
    EXPECT_EQ(SavedWord(cHBBufferColorType::kColorType565, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(SavedWord(cHBBufferColorType::kColorType565, 0x0000), 0xFF000000u);
    // Each nibble is repeated, which is a multiplication by 17: 8 becomes 0x88, F becomes 0xFF and
    // 4 becomes 0x44.
    EXPECT_EQ(SavedWord(cHBBufferColorType::kColorType4444, 0x8F84), 0x88FF8844u);
    // The alpha bit is clear, so alpha becomes 0 while red still reaches 0xFF.
    EXPECT_EQ(SavedWord(cHBBufferColorType::kColorType1555, 0x7C00), 0x00FF0000u);
    EXPECT_EQ(SavedWord(cHBBufferColorType::kColorType8888, 0x12345678), 0x12345678u);
}

TEST_F(PictavoFactory, TranslatesThreeBytePixelsBothWays)
{
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer());
    ASSERT_TRUE(buffer->Init(3, 2, {cHBBufferColorType::kColorType888, 24}));
    // The alpha values differ on purpose: the buffer has no room for them, so they must be gone
    // after the way back.
    std::vector<uint32> words = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0xFFD0E0F0, 0x01020304};
    cHBPictavoInfo info{};
    info.width = 3;
    info.height = 2;
    info.bitsPerPixel = 32;
    ASSERT_TRUE(mFactory->TranslatePictavoToHBBuffer(&info, words.data(), buffer));
    // GetPixel is used because the Pixel helper does not read three-byte pixels.
    for (uint32 i = 0; i < 6; ++i)
        EXPECT_EQ(buffer->GetPixel(i % 3, i / 3), words[i] & 0xFFFFFF) << i;

    // Saved from the second column on, every pixel opaque.
    cJXRect area{1, 0, 3, 2};
    // The right and bottom edges are exclusive, so the area covers columns 1 and 2 of both rows.
    // That makes four words, taken from words 1, 2, 4 and 5, packed without a gap for the skipped
    // column.
    std::vector<uint32> saved(4);
    ASSERT_TRUE(mFactory->TranslateHBBufferToPictavo(buffer, area, &info, saved.data()));
    EXPECT_EQ(saved, (std::vector<uint32>{0xFF405060, 0xFF708090, 0xFFD0E0F0, 0xFF020304}));
}

TEST_F(PictavoFactory, SavesAndLoadsBackThroughAPathAndChoosesByContentOnlyWhenAsked)
{
    cJXAutoRefCount<cIHBBuffer> source = NewBuffer(5, 3, cHBBufferColorType::kColorType8888);
    // Every pixel gets its own value, so swapped rows or columns would show: i = 1 gives
    // 0x81020304. The reference keeps the computed word alive until memcpy has read it.
    for (uint32 i = 0; i < 15; ++i)
        std::memcpy(source->GetColorSurfaceBits() + (i / 5) * source->GetColorSurfaceStride() + (i % 5) * 4,
                    &(const uint32&)(0x01020304u * i + 0x80000000u), 4);
    ASSERT_TRUE(mFactory->SaveToFile(cJXString(Path("saved.png").c_str()), source, 100));
    // The file is written under a known extension and then renamed, so its name no longer tells
    // the format to the load that follows.
    ASSERT_EQ(std::rename(Path("saved.png").c_str(), Path("saved.unknown").c_str()), 0);

    cIHBBuffer* loaded = nullptr;
    ASSERT_TRUE(mFactory->LoadFromFile(cJXString(Path("saved.unknown").c_str()), &loaded, 9));
    for (uint32 i = 0; i < 15; ++i)
        EXPECT_EQ(Pixel(loaded, i % 5, i / 5), Pixel(source, i % 5, i / 5)) << i;
    loaded->Release();

    // The same bytes that just loaded by path are now offered as an open stream with 49 as the
    // format argument, and must be refused.
    cJXAutoRefCount<cJXFile> file(new cJXFile(Path("saved.unknown").c_str()));
    ASSERT_TRUE(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    cJXAutoRefCount<cIHBBuffer> target = NewBuffer(1, 1, cHBBufferColorType::kColorType8888);
    EXPECT_FALSE(mFactory->LoadFromFile(file, 49, target, 9));
    EXPECT_FALSE(file->IsOpen()); // the reader closes its stream when released
}

TEST_F(PictavoFactory, FailuresLeaveNoBufferBehind)
{
    // The pointer starts out non-null, so the null check below proves that the failed load cleared
    // it.
    cIHBBuffer* loaded = reinterpret_cast<cIHBBuffer*>(1);
    EXPECT_FALSE(mFactory->LoadFromFile(cJXString(Path("missing.png").c_str()), &loaded, 9));
    EXPECT_EQ(loaded, nullptr);

    WriteBytes(Path("image.png"), MakePNG({0xFF000000, 0xFFFFFFFF}, 2, 1));
    cJXAutoRefCount<cIHBBuffer> target = NewBuffer(7, 7, cHBBufferColorType::kColorType8888);
    // The file is good; it is the requested type that is refused. The target has already lost its
    // 7 by 7 size by then, so a caller cannot count on its old content after a failure.
    EXPECT_FALSE(mFactory->LoadFromFile(cJXString(Path("image.png").c_str()), target, 2));
    EXPECT_EQ(target->Width(), 2u); // re-initialised before the translation refused

    cJXAutoRefCount<cIHBBuffer> eightBit = NewBuffer(2, 2, cHBBufferColorType::kColorType8Bit);
    EXPECT_FALSE(mFactory->SaveToFile(cJXString(Path("eight.png").c_str()), eightBit, 100));
    // The target is now 2 by 1, so this area runs past its right and bottom edges.
    cJXRect outside{1, 1, 3, 3};
    EXPECT_FALSE(mFactory->SaveToFile(cJXString(Path("outside.png").c_str()), target, outside, 100));
}

TEST_F(PictavoFactory, MakesOnlyImageResources)
{
    void* made = nullptr;
    // An unknown type is refused even though the interface asked for is a valid one.
    EXPECT_FALSE(mFactory->CreateInstance(0x12345678, cIHBPersistResource::kIID, &made));
    EXPECT_EQ(made, nullptr);
    ASSERT_TRUE(mFactory->CreateInstance(cHBPictavoFactory::kImageResourceType, cIHBPersistResource::kIID,
                                         &made, 9, nullptr));
    // The void pointer must first go back to the interface it was requested as. Casting it
    // straight to the concrete class would give a wrong address if that base did not sit at its
    // start.
    auto* resource = static_cast<cHBPersistBufferResource*>(static_cast<cIHBPersistResource*>(made));
    EXPECT_EQ(resource->GetType(), cHBPictavoFactory::kImageResourceType);
    EXPECT_EQ(resource->GetColorType(), cHBBufferColorType(cHBBufferColorType::kColorType8888, 32));
    cIHBBuffer* buffer = resource->GetBuffer();
    EXPECT_NE(buffer, nullptr);
    buffer->Release();
    resource->Release();
}

TEST_F(PictavoFactory, AGIFNamedWithAnUnknownExtensionLoadsOnlyWhenContentMayDecide)
{
    // One white pixel, with a transparent black at index 1.
    WriteBytes(Path("pixel.unknown"), {'G', 'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    255, 255,
                                       255, 0,   0,   0,   0x21, 0xF9, 4, 1, 0, 0,    1,    0, 0x2C, 0,   0,
                                       0,   0,   1,   0,   1,    0,    0, 2, 2, 0x44, 0x01, 0, 0x3B});
    cIHBBuffer* loaded = nullptr;
    ASSERT_TRUE(mFactory->LoadFromFile(cJXString(Path("pixel.unknown").c_str()), &loaded, 9));
    // Alpha is masked off, so the colour alone is compared.
    EXPECT_EQ(Pixel(loaded, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
    loaded->Release();

    // The file is opened afresh as a stream, where the format argument binds the factory and
    // content is not consulted.
    cJXAutoRefCount<cJXFile> file(new cJXFile(Path("pixel.unknown").c_str()));
    ASSERT_TRUE(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    cJXAutoRefCount<cIHBBuffer> target = NewBuffer(1, 1, cHBBufferColorType::kColorType8888);
    EXPECT_FALSE(mFactory->LoadFromFile(file, 49, target, 9));
}

TEST_F(PictavoFactory, ImageResourcesRoundTripThroughRecordsAsPNG)
{
    cJXAutoRefCount<cHBPersistBufferResource> written(
        new cHBPersistBufferResource(ColorTypeWithDepth(cHBBufferColorType::kColorType8888)));
    // This reference is kept until the end, because the buffer is compared with the decoded one.
    cIHBBuffer* buffer = written->GetBuffer();
    ASSERT_TRUE(buffer->Init(3, 2, ColorTypeWithDepth(cHBBufferColorType::kColorType8888)));
    // Multiples of one word give each pixel a distinct value in all four channels, for example
    // 0x22446688 for i = 1.
    for (uint32 i = 0; i < 6; ++i)
        std::memcpy(buffer->GetColorSurfaceBits() + (i / 3) * buffer->GetColorSurfaceStride() + (i % 3) * 4,
                    &(const uint32&)(0x11223344u * (i + 1)), 4);

    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord(cHBPersistResourceKey(0x856DDBAC, 1, 2), nullptr, {}));
    record->SetAccessFlags(3);
    ASSERT_TRUE(mFactory->SerialWrite(*written, *record));
    // A PNG signature is eight bytes long and has 'P' as its second byte, so a longer record with
    // that byte shows that the image was stored as PNG.
    ASSERT_GT(record->mBytes.size(), 8u);
    EXPECT_EQ(record->mBytes[1], 'P');

    cJXAutoRefCount<cHBPersistBufferResource> read(
        new cHBPersistBufferResource(ColorTypeWithDepth(cHBBufferColorType::kColorType8888)));
    record->SetAccessFlags(1);
    // Reading has to start at the first byte, and the write has moved the position.
    record->SeekAbsolute(0);
    ASSERT_TRUE(mFactory->SerialRead(*read, *record));
    cIHBBuffer* decoded = read->GetBuffer();
    for (uint32 i = 0; i < 6; ++i)
        EXPECT_EQ(Pixel(decoded, i % 3, i / 3), Pixel(buffer, i % 3, i / 3)) << i;
    decoded->Release();
    buffer->Release();
}

TEST_F(PictavoFactory, ReaderAndWriterRefuseWhatTheirStateForbids)
{
    WriteBytes(Path("image.png"), MakePNG({0xFF000000}, 1, 1));
    cJXAutoRefCount<cHBPictavoReader> reader(new cHBPictavoReader());
    cJXAutoRefCount<cJXFile> file(new cJXFile(Path("image.png").c_str()));
    uint32 frames = 0;
    EXPECT_FALSE(reader->BeginRead(48, frames)); // no stream yet
    ASSERT_TRUE(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    ASSERT_TRUE(reader->SetInput(file));
    ASSERT_TRUE(reader->BeginRead(48, frames));
    EXPECT_EQ(frames, 1u);
    // A second begin is refused while a read is under way, and below a second end is refused once
    // it is over.
    EXPECT_FALSE(reader->BeginRead(48, frames));
    EXPECT_TRUE(reader->EndRead());
    EXPECT_FALSE(reader->EndRead());

    cJXAutoRefCount<cHBPictavoWriter> writer(new cHBPictavoWriter());
    EXPECT_FALSE(writer->SetOutput(file)); // open for reading only
    cJXAutoRefCount<cJXFile> output(new cJXFile(Path("out.png").c_str()));
    ASSERT_TRUE(output->Open(cIHBFile::kAccessWrite, cIHBFile::kCreateAlways, 1));
    ASSERT_TRUE(writer->SetOutput(output));
    // The refused begin must leave the writer ready, since the next call on the same output has to
    // succeed.
    EXPECT_FALSE(writer->BeginWrite(48, 1));
    EXPECT_TRUE(writer->BeginWrite(49, 1));
    EXPECT_FALSE(writer->BeginWrite(49, 1));
    EXPECT_TRUE(writer->EndWrite());
}

// The lookups may keep a pointer they have found, but neither a null answer nor a pointer from a
// framework that has ended.
TEST(PictavoFactoryServices, AreLookedUpUntilFoundAndForgottenWithTheFramework)
{
    EXPECT_EQ(cHBPictavoFactory::GetResMan(), nullptr);
    EXPECT_EQ(cHBPictavoFactory::GetGraphicSystem(), nullptr);
    // The second round uses a new manager, so a pointer kept from the first round would fail the
    // comparison.
    for (int framework = 0; framework < 2; ++framework)
    {
        TestFramework running;
        // This early lookup finds nothing; the one after Start must try again rather than repeat
        // that answer.
        EXPECT_EQ(cHBPictavoFactory::GetResMan(), nullptr);
        // Declared after the framework, so this reference is dropped before the framework is torn
        // down at the end of each round.
        cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
        ASSERT_TRUE(running.Start(manager));
        EXPECT_EQ(cHBPictavoFactory::GetResMan(), static_cast<cIHBPersistResourceManager*>(manager));
    }
    EXPECT_EQ(cHBPictavoFactory::GetResMan(), nullptr);
}
