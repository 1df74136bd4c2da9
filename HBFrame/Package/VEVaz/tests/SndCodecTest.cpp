/*
 * Checks the XA and speech decoders, both directly and as the first stage of a mixer voice. A
 * decoder run separately over the same bytes usually supplies the expected samples, which must
 * match exactly. The mixer tests create the mixer, prepare voice 0 and pull frames from its head
 * stage by hand. Block sizes, loop points and packet edges are chosen so that the pulls cross
 * them.
 */
#include "HBFrame/Package/VEVaz/coda/COVXABLKDecf.h"
#include "HBFrame/Package/VEVaz/tests/cSndMixerFixture.h"
#include "HBFrame/Sound/cHBSndVChatDecoder.h"

#include <random>

namespace
{
using SndCodec = cSndMixerFixture;

// One XA block of 28 nibbles.
std::vector<uint8> Block(int32 filter, int32 shift, const std::vector<int32>& nibbles)
{
    // A header byte holds the filter above the shift, and 14 bytes hold 28 nibbles, high half
    // first. Filter 1 with shift 12 gives the header 0x1C; nibbles not supplied stay zero.
    std::vector<uint8> block(15, 0);
    block[0] = static_cast<uint8>((filter << 4) | shift);
    for (size_t i = 0; i < 28 && i < nibbles.size(); ++i)
        block[1 + i / 2] |= static_cast<uint8>((nibbles[i] & 0x0F) << (i % 2 == 0 ? 4 : 0));
    return block;
}

// Blocks of random nibbles over the four filters, at shifts that keep the
// predictor in range.
std::vector<uint8> RandomBlocks(int32 blocks, uint32 seed)
{
    // The standard fixes this generator's output, so a seed gives the same blocks on each
    // platform.
    std::mt19937 random(seed);
    std::vector<uint8> bytes;
    for (int32 index = 0; index < blocks; ++index)
    {
        std::vector<int32> nibbles(28);
        for (int32& nibble : nibbles)
            nibble = static_cast<int32>(random() % 16);
        const std::vector<uint8> block =
            Block(static_cast<int32>(random() % 4), 8 + static_cast<int32>(random() % 5), nibbles);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}

// Decodes all frames in one call from a fresh decoder, which makes the result a reference for
// split or looped decoding.
std::vector<float> DecodeAll(const std::vector<uint8>& bytes, int32 frames)
{
    SND::COVXABLKDecf decoder;
    EXPECT_EQ(decoder.Feed(bytes.data(), static_cast<uint32>(bytes.size()), frames), 0);
    std::vector<float> out(static_cast<size_t>(frames));
    float* at = out.data();
    EXPECT_EQ(decoder.Decode(&at, frames), frames);
    return out;
}

// The second buffer is the one returned. The frame count must not exceed SFILTER_MAXFRAMES, the
// size of both buffers.
std::vector<float> Pull(SFILTER* stage, int32 frames)
{
    std::vector<float> a(SFILTER_MAXFRAMES);
    std::vector<float> b(SFILTER_MAXFRAMES);
    EXPECT_EQ(stage->process(stage, frames, a.data(), b.data(), 0), frames);
    return {b.begin(), b.begin() + frames};
}
} // namespace

TEST_F(SndCodec, XaBlocksPredictFromTheLastTwoSamples)
{
    std::vector<int32> plain(28);
    for (int32 i = 0; i < 28; ++i)
        plain[static_cast<size_t>(i)] = i % 16;
    const std::vector<float> values = DecodeAll(Block(0, 12, plain), 28);
    // Filter 0 at shift 12 passes the signed nibble through unchanged: 7 stays 7 and 8 becomes -8.
    for (int32 i = 0; i < 28; ++i)
        EXPECT_EQ(values[static_cast<size_t>(i)], static_cast<float>(i % 16 >= 8 ? i % 16 - 16 : i % 16))
            << i;

    SND::COVXABLKDecf decoder;
    const std::vector<uint8> block = Block(1, 12, std::vector<int32>(28, 0));
    decoder.Feed(block.data(), 15, 28);
    decoder.SetState({1000.0f, 0.0f});
    float first[28];
    float* at = first;
    decoder.Decode(&at, 28);
    // With zero nibbles the output is pure prediction: filter 1 takes 15/16 of the previous
    // sample, and 1000 becomes 937.5.
    EXPECT_EQ(first[0], 937.5f);
    // The older of the two remembered samples is the last but one of the block.
    EXPECT_EQ(decoder.GetState().s2, first[26]);

    // Filters past the four defined ones predict nothing; shifts past 12
    // silence the nibbles.
    for (int32 filter : {0, 4, 9, 15})
    {
        SND::COVXABLKDecf odd;
        const std::vector<uint8> oddBlock = Block(filter, 13, plain);
        odd.Feed(oddBlock.data(), 15, 28);
        odd.SetState({500.0f, 250.0f});
        float out[28];
        float* cursor = out;
        odd.Decode(&cursor, 28);
        for (float value : out)
            EXPECT_EQ(value, 0.0f) << filter;
    }
}

TEST_F(SndCodec, XaDecodeKeepsThePartOfABlockItDidNotHandOut)
{
    std::vector<uint8> bytes = RandomBlocks(2, 7);
    const std::vector<float> reference = DecodeAll(bytes, 56);
    SND::COVXABLKDecf decoder;
    ASSERT_EQ(decoder.Feed(bytes.data(), 30, 56), 0);
    // New bytes are refused while the earlier feed still has frames to give.
    EXPECT_EQ(decoder.Feed(bytes.data(), 30, 56), -1);
    std::vector<float> out(56);
    float* at = out.data();
    // Thirty frames use the first block and 2 samples of the second, leaving 26 already decoded.
    EXPECT_EQ(decoder.Decode(&at, 30), 30);
    EXPECT_EQ(at, out.data() + 30);
    // The rest comes from the decoder's own block, not from the bytes.
    std::fill(bytes.begin(), bytes.end(), uint8{0x77});
    EXPECT_EQ(decoder.Decode(&at, 26), 26);
    EXPECT_EQ(out, reference);
    EXPECT_EQ(decoder.Decode(&at, 10), 0);
    EXPECT_EQ(decoder.Feed(nullptr, 30, 56), -1);

    // A length beyond the bytes ends at the last whole block.
    SND::COVXABLKDecf shortened;
    // Twenty-nine bytes hold one whole block and 14 bytes of another, so 28 frames come out
    // although 100 are asked for.
    ASSERT_EQ(shortened.Feed(bytes.data(), 29, 100), 0);
    std::vector<float> whole(100);
    float* cursor = whole.data();
    EXPECT_EQ(shortened.Decode(&cursor, 100), 28);
}

// The loop runs from frame 40 to 99 inclusive, 60 frames. Frame 40 is the 13th sample of the block
// that starts at 28, so jumping back means decoding that block again with the predictor state it
// first had. Output frame 100 must then equal reference frame 40, and so must frame 160.
TEST_F(SndCodec, LoopingXaRestoresThePredictorOfTheLoopStartsBlock)
{
    Create();
    const std::vector<uint8> bytes = RandomBlocks(4, 11);
    const std::vector<float> reference = DecodeAll(bytes, 100);
    const MIXPLAYPARAMS params{
        10, SNDFEED_MEMORY, bytes.data(), static_cast<uint32>(bytes.size()), 0, nullptr, 0, 112, 40, 99, 0};
    ASSERT_EQ(MIX_playinit(0, params), 0);
    const std::vector<float> out = Pull(sndmix.voices[0].head, 220);
    for (int32 i = 0; i < 100; ++i)
        ASSERT_EQ(out[static_cast<size_t>(i)], reference[static_cast<size_t>(i)]) << i;
    for (int32 i = 100; i < 220; ++i)
        ASSERT_EQ(out[static_cast<size_t>(i)], reference[static_cast<size_t>(40 + (i - 100) % 60)]) << i;
}

TEST_F(SndCodec, SpeechPacketsRestartOrContinueTheStream)
{
    std::mt19937 random(3);
    std::vector<uint8> first(200);
    std::vector<uint8> second(200);
    for (uint8& byte : first)
        byte = static_cast<uint8>(random());
    for (uint8& byte : second)
        byte = static_cast<uint8>(random());
    first[0] = 1;
    constexpr int32 kFrame = cHBSndVChatDecoder::kFrameLength;
    for (uint8 lead : {0, 1})
    {
        // A packet's first byte tells whether its stream starts afresh (1) or goes on from the
        // packet before (0). The remaining 199 bytes are speech data.
        second[0] = lead;
        Create();
        SNDPKTPLAYI_init(4);
        SNDPKTPACKET packets[2] = {{kFrame, 200, {first.data()}}, {kFrame, 200, {second.data()}}};
        // The handle is filled in by hand as though two packets had been queued, so their frame
        // total must agree with queued.
        SNDPKTHANDLE& handle = sndpkt.handles[0];
        handle.voice = 0;
        handle.ring = packets;
        handle.ringsize = 2;
        handle.pending[0] = 2;
        handle.more = 1;
        handle.queued = 2 * kFrame;
        const MIXPLAYPARAMS params{4, SNDFEED_PACKET, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0};
        ASSERT_EQ(MIX_playinit(0, params), 0);
        const std::vector<float> out = Pull(sndmix.voices[0].head, 2 * kFrame);

        cHBSndVChatDecoder reference;
        reference.StartPlain(first.data() + 1, 199);
        reference.DecodeFrame();
        for (int32 i = 0; i < kFrame; ++i)
            ASSERT_EQ(out[static_cast<size_t>(i)], reference.Frame()[i]) << i;
        if (lead == 0)
            reference.Continue(second.data() + 1, 199);
        else
            reference.StartPlain(second.data() + 1, 199);
        reference.DecodeFrame();
        for (int32 i = 0; i < kFrame; ++i)
            ASSERT_EQ(out[static_cast<size_t>(kFrame + i)], reference.Frame()[i]) << int(lead) << " " << i;
        // Nothing more is queued: the next pull has nothing to give.
        std::vector<float> a(SFILTER_MAXFRAMES);
        std::vector<float> b(SFILTER_MAXFRAMES);
        // An empty queue gives 0 frames, whereas a finished one-shot gives SFILTER_END.
        EXPECT_EQ(sndmix.voices[0].head->process(sndmix.voices[0].head, 16, a.data(), b.data(), 0), 0);
        // That pull handed back every frame the packets brought.
        EXPECT_EQ(SNDPKTPLAY_framesoutstanding(0), 0);
        // The mixer goes before the packets it was fed from leave scope, and the next round
        // creates a new one.
        MIX_destroy();
    }
}

TEST_F(SndCodec, SpeechOneShotServesItsLengthThenEnds)
{
    Create();
    std::vector<uint8> bytes(300, 0x5A);
    const MIXPLAYPARAMS params{4, SNDFEED_MEMORY, bytes.data(), 300, 0, nullptr, 0, 500, 0, 0, 0};
    ASSERT_EQ(MIX_playinit(0, params), 0);
    SFILTER* stage = sndmix.voices[0].head;
    Pull(stage, 256);
    const std::vector<float> rest = Pull(stage, 256);
    // The second pull covers frames 256 to 511 of a 500-frame sound, so it has 244 real frames and
    // 12 of silence.
    for (int32 i = 244; i < 256; ++i)
        ASSERT_EQ(rest[static_cast<size_t>(i)], 0.0f) << i;
    std::vector<float> a(SFILTER_MAXFRAMES);
    std::vector<float> b(SFILTER_MAXFRAMES);
    EXPECT_EQ(stage->process(stage, 16, a.data(), b.data(), 0), SFILTER_END);
    // The padding counts as played, so the position is 512 and not 500.
    EXPECT_EQ(MIX_getframe(0), 512);
}
