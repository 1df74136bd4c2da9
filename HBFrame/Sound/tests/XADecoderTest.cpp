/*
 * Checks the decoder bit for bit, first on hand-built frames with worked-out samples, then on
 * random frames against a small float model of one channel. The frame tests feed one decoder
 * several frames in a row, because its last two samples carry over into the next frame. The stream
 * tests build a record in memory, leave it positioned past its 24-byte header, and read it through
 * cHBSndXAStream after Start. Samples are compared through SndPcmSampleAt, whose index counts
 * 16-bit samples and not bytes.
 */
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Sound/cHBSndXAFrameDecoder.h"
#include "HBFrame/Sound/cHBSndXAStream.h"
#include "HBFrame/Sound/tests/SndPcmSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<uint8> DecodeMono(cHBSndXAFrameDecoder& decoder, const std::vector<uint8>& frame)
{
    std::vector<uint8> pcm(cHBSndXAFrameDecoder::kMonoOutputBytes);
    decoder.DecodeMono(frame.data(), pcm.data());
    return pcm;
}

// Gives the header byte, with the filter in its high nibble and the shift in its low one, then the
// same two nibbles repeated through the frame. Fill 0x57 yields 5, 7, 5, 7 and so on.
std::vector<uint8> MonoFrame(uint8 header, uint8 fill)
{
    std::vector<uint8> frame(cHBSndXAFrameDecoder::kMonoFrameBytes, fill);
    frame[0] = header;
    return frame;
}

// A plain model of one channel: each nibble scaled by its shift, added to the
// two filtered samples before it, rounded half to even and wrapped to 16 bits.
class cChannelModel
{
public:
    // Must be called once for each sample in order, since each call moves the history on. With
    // header 0x08 and nibble 1 on a fresh model, the result is 1 x 2^(12-8) = 16.
    int16 Next(uint8 header, uint8 nibble)
    {
        // The filter indexes these four-entry tables directly, so a header given to the model must
        // have a high nibble of 0 to 3.
        static const float kFirst[] = {0.0f, 0.9375f, 1.796875f, 1.53125f};
        static const float kSecond[] = {0.0f, 0.0f, -0.8125f, -0.859375f};
        const int filter = header >> 4;
        const int shift = header & 0x0F;
        // The nibble is a signed 4-bit number: 7 stays 7, 8 becomes -8 and 15 becomes -1.
        const int value = nibble < 8 ? nibble : nibble - 16;
        const float scaled = shift > 12 ? 0.0f : std::ldexp(float(value), 12 - shift);
        // Float addition is not associative, so another grouping could change the last bit and
        // break the exact comparison.
        const float sample = (kFirst[filter] * mPrevious + scaled) + kSecond[filter] * mBeforePrevious;
        mBeforePrevious = mPrevious;
        // The history keeps the sample before rounding and wrapping. A sample of 32768 comes out
        // as -32768 but is filtered on as 32768.
        mPrevious = sample;
        return int16(uint16(int32(std::nearbyint(sample)) & 0xFFFF));
    }

private:
    // Zero history makes a new model start from silence.
    float mPrevious = 0;
    float mBeforePrevious = 0;
};
} // namespace

TEST(XAFrameDecoder, FilterZeroScalesEachNibbleAloneWhateverCameBefore)
{
    cHBSndXAFrameDecoder decoder;
    // Filter 2 over nibbles of 7 leaves a history that is not zero, which would show in the next
    // frame if filter 0 used it.
    std::vector<uint8> warmUp = MonoFrame(0x20, 0x77);
    DecodeMono(decoder, warmUp);
    std::vector<uint8> frame = MonoFrame(0x00, 0x7F);
    // Bytes 1 to 8 become 0x08, 0x19 up to 0x7F, so each of the sixteen nibble values appears
    // once.
    for (uint8 index = 0; index < 8; ++index)
        frame[1 + index] = uint8(index << 4 | (index + 8));
    const std::vector<uint8> pcm = DecodeMono(decoder, frame);
    EXPECT_EQ(SndPcmSampleAt(pcm, 0), 0);
    EXPECT_EQ(SndPcmSampleAt(pcm, 1), -8 * 4096);
    for (int nibble = 1; nibble < 8; ++nibble)
    {
        EXPECT_EQ(SndPcmSampleAt(pcm, 2 * nibble), nibble * 4096);
        EXPECT_EQ(SndPcmSampleAt(pcm, 2 * nibble + 1), (nibble + 8 - 16) * 4096);
    }
    // Samples 26 and 27 come from the last byte of the frame, still 0x7F: 7 x 4096 and -1 x 4096.
    EXPECT_EQ(SndPcmSampleAt(pcm, 26), 28672);
    EXPECT_EQ(SndPcmSampleAt(pcm, 27), -4096);
}

TEST(XAFrameDecoder, ShiftsPastTwelveLeaveThePredictorAlone)
{
    for (const uint8 shift : {13, 14, 15})
    {
        cHBSndXAFrameDecoder decoder;
        cChannelModel model;
        const std::vector<uint8> start = MonoFrame(0x00, 0x57);
        DecodeMono(decoder, start);
        // The model runs through the same 28 samples as the decoder, so both enter the next frame
        // with 28672 as their last sample.
        for (int index = 0; index < 28; ++index)
            model.Next(0x00, index % 2 ? 7 : 5);
        // Filter 1 only decays the last sample: 28672 x 0.9375, and so on.
        const std::vector<uint8> pcm = DecodeMono(decoder, MonoFrame(uint8(0x10 | shift), 0x7F));
        EXPECT_EQ(SndPcmSampleAt(pcm, 0), 26880) << int(shift);
        for (int index = 0; index < 28; ++index)
            EXPECT_EQ(SndPcmSampleAt(pcm, index), model.Next(0x10, 0)) << int(shift) << " sample " << index;
    }
}

TEST(XAFrameDecoder, StereoInterleavesLeftAndRightHighNibblesFirst)
{
    cHBSndXAFrameDecoder decoder;
    std::vector<uint8> frame(cHBSndXAFrameDecoder::kStereoFrameBytes, 0);
    // Bytes 0 and 1 are the two headers, so the data starts here, with left and right bytes taking
    // turns. Left 0x12 and right 0x34 give 1, 3, 2, 4.
    frame[2] = 0x12;
    frame[3] = 0x34;
    frame[4] = 0x56;
    frame[5] = 0x7F;
    std::vector<uint8> pcm(cHBSndXAFrameDecoder::kStereoOutputBytes);
    decoder.DecodeStereo(frame.data(), pcm.data());
    const int16 expected[] = {1, 3, 2, 4, 5, 7, 6, -1};
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(SndPcmSampleAt(pcm, index), expected[index] * 4096) << index;
    EXPECT_EQ(SndPcmSampleAt(pcm, 8), 0);
}

TEST(XAFrameDecoder, ValuesPastSixteenBitsWrap)
{
    cHBSndXAFrameDecoder decoder;
    // Ends on 8192 then 28672; filter 3 with -4096 then gives exactly 32768.
    std::vector<uint8> start = MonoFrame(0x00, 0x00);
    // The last byte sets the history: 2 x 4096 = 8192, then 7 x 4096 = 28672.
    start[14] = 0x27;
    DecodeMono(decoder, start);
    const std::vector<uint8> pcm = DecodeMono(decoder, MonoFrame(0x30, 0xF0));
    // 28672 x 1.53125 - 8192 x 0.859375 - 4096 = 43904 - 7040 - 4096 = 32768, one past the largest
    // int16. Clamping would give 32767 instead.
    EXPECT_EQ(SndPcmSampleAt(pcm, 0), -32768);
}

TEST(XAFrameDecoder, FiltersPastTheFourthGiveASilentChannelThatStartsOverFromSilence)
{
    cHBSndXAFrameDecoder decoder;
    DecodeMono(decoder, MonoFrame(0x00, 0x77));
    const std::vector<uint8> silent = DecodeMono(decoder, MonoFrame(0x40, 0x77));
    EXPECT_EQ(silent, std::vector<uint8>(cHBSndXAFrameDecoder::kMonoOutputBytes, 0));
    // Filter 1 with shift 12 exposes any leftover history. From silence, nibble 1 gives 1, then
    // nibble 0 gives 0.9375, which rounds to 1.
    const std::vector<uint8> after = DecodeMono(decoder, MonoFrame(0x1C, 0x10));
    EXPECT_EQ(SndPcmSampleAt(after, 0), 1);
    EXPECT_EQ(SndPcmSampleAt(after, 1), 1);

    std::vector<uint8> stereo(cHBSndXAFrameDecoder::kStereoFrameBytes, 0x11);
    // Only the left channel has a filter out of range; the right one must still decode its nibble
    // 1 to 4096.
    stereo[0] = 0xF0;
    stereo[1] = 0x00;
    std::vector<uint8> pcm(cHBSndXAFrameDecoder::kStereoOutputBytes);
    decoder.DecodeStereo(stereo.data(), pcm.data());
    EXPECT_EQ(SndPcmSampleAt(pcm, 0), 0);
    EXPECT_EQ(SndPcmSampleAt(pcm, 1), 4096);
}

TEST(XAFrameDecoder, RandomFramesMatchAPlainModelOfEachChannel)
{
    // The fixed seed gives the same frames on each run, so a failure can be repeated.
    std::mt19937 random(20261231);
    for (const uint32 channels : {1u, 2u})
    {
        cHBSndXAFrameDecoder decoder;
        cChannelModel models[2];
        const uint32 frameBytes = cHBSndXAFrameDecoder::FrameBytes(channels);
        std::vector<uint8> frame(frameBytes);
        std::vector<uint8> pcm(cHBSndXAFrameDecoder::FrameOutputBytes(channels));
        for (int count = 0; count < 200; ++count)
        {
            for (uint8& byte : frame)
                byte = uint8(random());
            // The headers are drawn again to keep the filter within the model's tables, while the
            // shift still covers 0 to 15.
            for (uint32 channel = 0; channel < channels; ++channel)
                frame[channel] = uint8((random() % 4) << 4 | (random() % 16));
            if (channels == 2)
                decoder.DecodeStereo(frame.data(), pcm.data());
            else
                decoder.DecodeMono(frame.data(), pcm.data());
            for (int index = 0; index < 28; ++index)
                for (uint32 channel = 0; channel < channels; ++channel)
                {
                    // For stereo sample 3 of the right channel this is byte 2 + 1 x 2 + 1 = 5, and
                    // the odd index picks its low nibble.
                    const uint8 byte = frame[channels + (index / 2) * channels + channel];
                    const uint8 nibble = index % 2 ? byte & 0x0F : byte >> 4;
                    ASSERT_EQ(SndPcmSampleAt(pcm, index * channels + channel),
                              models[channel].Next(frame[channel], nibble))
                        << channels << " channels, frame " << count << ", sample " << index;
                }
        }
    }
}

namespace
{
// A record of mono frames whose every sample is the frame's number times 16
// (filter 0, shift 8), after a 24-byte header.
cJXAutoRefCount<cMemoryRecord> NumberedFrames(uint32 frames, uint32 extraBytes)
{
    std::vector<uint8> bytes(24, 0xEE);
    for (uint32 index = 0; index < frames; ++index)
    {
        bytes.push_back(0x08);
        // The remainder keeps the nibble at 7 or less, as 8 and up would be negative. Frame 9
        // therefore holds 1s and decodes to 16.
        bytes.insert(bytes.end(), 14, uint8((index % 8) * 0x11));
    }
    // The tail is not zero, so decoding it as a frame would give sound where silence is expected.
    bytes.insert(bytes.end(), extraBytes, 0x11);
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, bytes));
    record->SeekAbsolute(24);
    return record;
}

// Goes round the list of sizes until total bytes are read, so the list needs at least one size
// above zero.
std::vector<uint8> ReadInPieces(cHBSndXAStream& stream, cMemoryRecord& record, uint32 total,
                                std::initializer_list<uint32> pieces)
{
    // The 0xAA fill makes bytes the stream leaves unwritten differ from silence.
    std::vector<uint8> pcm(total, 0xAA);
    uint32 done = 0;
    for (auto piece = pieces.begin(); done < total; ++piece)
    {
        if (piece == pieces.end())
            piece = pieces.begin();
        // The last piece is cut to fit: sizes 1, 7, 100 over 16912 bytes end with 1, 7, 56.
        const uint32 count = std::min(*piece, total - done);
        stream.Read(record, pcm.data() + done, count);
        done += count;
    }
    return pcm;
}
} // namespace

TEST(XAStream, ReadsAcrossBlocksInAnyPiecesAndGivesSilencePastTheLastWholeFrame)
{
    // 300 frames fill one 3840-byte block and part of a second; 7 bytes
    // after them are no frame.
    constexpr uint32 kFrames = 300;
    // A mono frame decodes to 56 bytes. Asking for two frames more than the record holds tests the
    // silence after the end.
    constexpr uint32 kTotal = (kFrames + 2) * 56;
    // Sizes 1, 7 and 3 stop in the middle of a sample, 56 matches a frame exactly, and kTotal
    // takes everything in one read.
    for (const auto& pieces : {std::initializer_list<uint32>{kTotal}, {1, 7, 100}, {56}, {3}})
    {
        cJXAutoRefCount<cMemoryRecord> record = NumberedFrames(kFrames, 7);
        cHBSndXAStream stream;
        stream.Start(1, 24, record->GetSize());
        const std::vector<uint8> pcm = ReadInPieces(stream, *record, kTotal, pieces);
        for (uint32 frame = 0; frame < kFrames + 2; ++frame)
        {
            const int16 expected = frame < kFrames ? int16((frame % 8) * 16) : 0;
            ASSERT_EQ(SndPcmSampleAt(pcm, frame * 28), expected) << "frame " << frame;
            ASSERT_EQ(SndPcmSampleAt(pcm, frame * 28 + 27), expected) << "frame " << frame;
        }
    }
}

TEST(XAStream, AStereoStreamTakesThirtyBytesAFrame)
{
    std::vector<uint8> bytes(24, 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Filter 0 with shift 12 makes each sample equal its nibble, so left reads as the frame
        // number and right as that plus 4.
        bytes.insert(bytes.end(), {0x0C, 0x0C});
        for (int pair = 0; pair < 14; ++pair)
            bytes.insert(bytes.end(), {uint8(0x11 * frame), uint8(0x11 * (frame + 4))});
    }
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, bytes));
    record->SeekAbsolute(24);
    cHBSndXAStream stream;
    stream.Start(2, 24, record->GetSize());
    // Room for four frames of 112 bytes, one more than the record holds.
    std::vector<uint8> pcm(4 * 112);
    stream.Read(*record, pcm.data(), uint32(pcm.size()));
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(SndPcmSampleAt(pcm, frame * 56), frame);
        EXPECT_EQ(SndPcmSampleAt(pcm, frame * 56 + 55), frame + 4);
    }
    EXPECT_EQ(SndPcmSampleAt(pcm, 3 * 56), 0);
}
