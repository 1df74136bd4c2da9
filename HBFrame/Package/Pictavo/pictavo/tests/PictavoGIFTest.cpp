/*
 * Checks the GIF codec by encoding indexed images and animations, then decoding them or patching
 * single bytes to reach cases the encoder does not produce. Animation builds the files,
 * SetDisposal edits their control blocks, and DecodeFrame returns one frame as the composed
 * screen. Offsets in the tests follow the GIF layout: a 6-byte signature, a 7-byte screen
 * descriptor, then the colour table.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct sFrame
{
    int width, height, x, y;
    uint8 index;
};

GINFO IndexedRecord(int width, int height)
{
    GINFO record = MakeRecord(width, height, 8);
    record.fileBitsPerPixel = 8;
    record.paletteCount = 256;
    // Each index gets a distinct colour, with the three channels unlike each other so that swapped
    // channels show: entry 9 is 0xFF09F63F.
    for (uint32 i = 0; i < 256; ++i)
        record.palette[i] = 0xFF000000 | i << 16 | (255 - i) << 8 | (i * 7 & 0xFF);
    return record;
}

// An animation of solid frames, each with a frame rate so that each has a
// graphic-control block.
std::vector<uint8> Animation(const std::vector<sFrame>& frames)
{
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToWrite();
    PICTAVO_set(kPictavoGIF);
    GINSTANCE* instance = nullptr;
    // The frame count is announced up front, so it has to match the writes below.
    EXPECT_NE(PICTAVO_wopen(&instance, stream, nullptr, int(frames.size())), 0);
    for (const sFrame& f : frames)
    {
        GINFO record = IndexedRecord(f.width, f.height);
        record.x = f.x, record.y = f.y, record.frameRate = 10;
        std::vector<uint8> pixels(size_t(f.width * f.height), f.index);
        EXPECT_TRUE(PICTAVO_write(instance, &record, reinterpret_cast<char*>(pixels.data()), f.width));
    }
    EXPECT_TRUE(PICTAVO_wclose(instance));
    return file.Bytes();
}

// Sets the disposal method of the n-th graphic-control block.
void SetDisposal(std::vector<uint8>& gif, int n, uint8 method)
{
    // Looks for the block's introducer, label and size. The counter is last in the condition, so
    // it drops only on a real match.
    for (size_t i = 0; i + 3 < gif.size(); ++i)
        if (gif[i] == 0x21 && gif[i + 1] == 0xF9 && gif[i + 2] == 4 && n-- == 0)
        {
            // Replaces the whole packed byte: the method goes into bits 2 to 4, and the
            // transparency flag is cleared with the rest.
            gif[i + 3] = uint8(method << 2);
            return;
        }
    // FAIL returns from the function, which is why this helper has to be void.
    FAIL() << "no such block";
}

sDecodedFrame DecodeFrame(const std::vector<uint8>& bytes, int frame)
{
    sDecodedFrame decoded;
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToRead(bytes);
    PICTAVO_set(kPictavoGIF);
    GINSTANCE* instance = nullptr;
    // Opening returns the number of frames, so a missing frame skips the read and the instance is
    // still closed.
    if (PICTAVO_open(&instance, stream, nullptr, true) > frame)
        if (GINFO* info = PICTAVO_info(instance, frame))
        {
            decoded.info = *info;
            gfree(info);
            decoded.pixels.assign(size_t(decoded.info.width * decoded.info.height), 0xEE);
            decoded.ok = PICTAVO_read(instance, &decoded.info, reinterpret_cast<char*>(decoded.pixels.data()),
                                      decoded.info.width);
        }
    PICTAVO_close(instance);
    return decoded;
}
} // namespace

TEST(PictavoGIF, RoundTripsAnImageLongEnoughToFillTheCodeTable)
{
    const int width = 300, height = 200;
    GINFO record = IndexedRecord(width, height);
    std::vector<uint8> pixels(size_t(width * height));
    // 60,000 pixels with little repetition, far more than the 4,096 codes of a 12-bit table, so
    // encoder and decoder must agree on what happens when it is full.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8((i * i) >> 7 ^ i);
    const std::vector<uint8> gif = EncodeWith(kPictavoGIF, record, pixels);
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
    // The length is given because the sought bytes contain zeros, which would otherwise end the
    // string early: 11 letters and 5 bytes.
    EXPECT_NE(std::string(gif.begin(), gif.end()).find(std::string("NETSCAPE2.0\x03\x01\x00\x00\x00", 16)),
              std::string::npos);
    const sDecodedFrame frame = DecodeWith(kPictavoGIF, gif);
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.paletteCount, 256);
    EXPECT_EQ(frame.info.palette[9], record.palette[9]);
    EXPECT_EQ(frame.pixels, pixels);
}

TEST(PictavoGIF, ScreenGrowsToTheWidestFrame)
{
    // The widest frame is neither first nor last, so the screen width at bytes 6 and 7 must follow
    // the maximum; the 30-wide last frame decodes at 40 too.
    const std::vector<uint8> gif = Animation({{20, 5, 0, 0, 1}, {40, 5, 0, 0, 2}, {30, 5, 0, 0, 3}});
    EXPECT_EQ(gif[6] | gif[7] << 8, 40);
    EXPECT_EQ(DecodeFrame(gif, 2).info.width, 40);
}

TEST(PictavoGIF, DisposalDecidesWhatEarlierFramesLeave)
{
    // A 4 x 4 frame of 1s, a 2 x 2 of 2s in the top left corner and a single 3 at the bottom
    // right.
    std::vector<uint8> gif = Animation({{4, 4, 0, 0, 1}, {2, 2, 0, 0, 2}, {1, 1, 3, 3, 3}});
    // Method 1 leaves each frame in place, so the last one shows all three.
    for (int n = 0; n < 3; ++n)
        SetDisposal(gif, n, 1);
    const sDecodedFrame stacked = DecodeFrame(gif, 2);
    ASSERT_TRUE(stacked.ok);
    EXPECT_EQ(stacked.pixels, (std::vector<uint8>{2, 2, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3}));
    // Method 2 clears the second frame's rectangle before the third is drawn. Its corner becomes 0
    // instead of returning to the 1s beneath.
    SetDisposal(gif, 1, 2);
    const sDecodedFrame cleared = DecodeFrame(gif, 2);
    ASSERT_TRUE(cleared.ok);
    EXPECT_EQ(cleared.pixels, (std::vector<uint8>{0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3}));
}

TEST(PictavoGIF, FrameRatesBecomeDelays)
{
    // Delays are in hundredths of a second: 100 / 12.5 = 8. A rate of 0.001 would give 100,000,
    // too large for the 16-bit field, and is held to 6000.
    for (auto [rate, delay] : {std::pair{12.5f, 8}, std::pair{0.001f, 6000}})
    {
        GINFO record = IndexedRecord(1, 1);
        record.frameRate = rate;
        const std::vector<uint8> gif = EncodeWith(kPictavoGIF, record, {5});
        const size_t block = std::string(gif.begin(), gif.end()).find("\x21\xF9\x04");
        ASSERT_NE(block, std::string::npos);
        EXPECT_EQ(gif[block + 4] | gif[block + 5] << 8, delay) << rate;
    }
}

TEST(PictavoGIF, RefusesDeepRecordsAndBadData)
{
    EXPECT_TRUE(EncodeWith(kPictavoGIF, MakeRecord(2, 2, 32), std::vector<uint8>(16)).empty());

    const std::vector<uint8> gif = EncodeWith(kPictavoGIF, IndexedRecord(8, 8), std::vector<uint8>(64, 7));
    // The search starts behind the 13 header bytes and 256 * 3 palette bytes, since a palette byte
    // may equal a comma.
    const size_t descriptor = std::string(gif.begin(), gif.end()).find(',', 13 + 768);
    ASSERT_NE(descriptor, std::string::npos);
    std::vector<uint8> wideCodes = gif;
    // The descriptor takes 10 bytes, so this is the minimum code size. A value of 12 would make
    // the first codes 13 bits long, past the format's 12-bit limit.
    wideCodes[descriptor + 10] = 12;
    EXPECT_FALSE(DecodeWith(kPictavoGIF, wideCodes).ok);
    EXPECT_FALSE(DecodeWith(kPictavoGIF, std::vector<uint8>(gif.begin(), gif.end() - 8)).ok);
    std::vector<uint8> huge = gif;
    // Makes the screen 65,535 pixels in both directions, over four billion in all.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    EXPECT_FALSE(DecodeWith(kPictavoGIF, huge).ok);
}

TEST(PictavoGIF, AnImageWithoutColumnsAtTheRightEdgeWritesNothingOutsideTheScreen)
{
    // A 2 × 2 screen whose one image is 0 × 2, interlaced, placed past the
    // right edge: it used to write one byte past the canvas (the sanitizer
    // reports it).
    const std::vector<uint8> gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00,
                                    0x00, 0x2C, 0x00, 0x23, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0xC0, 0x00,
                                    0x00, 0x61, 0x02, 0x00, 0x00, 0x00, 0x02, 0x44, 0x01, 0x00, 0x3B};
    const sDecodedFrame decoded = DecodeWith(kPictavoGIF, gif);
    // Refusing the file and decoding it are both accepted; a decoded frame must report the
    // screen's width, not the image's 0.
    if (decoded.ok)
    {
        EXPECT_EQ(decoded.info.width, 2);
    }
}
