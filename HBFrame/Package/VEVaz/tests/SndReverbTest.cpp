/*
 * Builds reverbs from binary descriptions and single filter stages by hand, then checks what comes
 * out of them. The reverb tests create a mixer, pass a description to MIX_initreverb and read the
 * globals sndfb and sndmix, or mix a voice with its wet gain raised. The stage tests need no mixer
 * of their own and pull one block through a filter with PullThrough. TwoChannelGraph supplies the
 * valid modular description, which the refusal test then damages in one place per copy.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndgraph.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmodreverb.h"
#include "HBFrame/Package/VEVaz/tests/cSndMixerFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
using SndReverb = cSndMixerFixture;

// Pulls n frames from a stage whose input is a source over block.
std::vector<float> PullThrough(SFILTER* stage, std::vector<float> block)
{
    SFILTER* source = SFILTER_createSOURCE();
    // block is taken by value, so the samples given to the source stay alive until the pull below
    // is done. It must not be longer than SFILTER_MAXFRAMES, the size of the two buffers.
    SFILTER_initSOURCE(source, block.data(), static_cast<int32>(block.size()));
    EXPECT_EQ(SFILTER_connect(source, stage, 1, 1), 0);
    std::vector<float> a(SFILTER_MAXFRAMES);
    std::vector<float> b(SFILTER_MAXFRAMES);
    const int32 frames = static_cast<int32>(block.size());
    // The pull starts at the last stage, which asks its input for the frames. The result is read
    // from the second buffer, b.
    EXPECT_EQ(stage->process(stage, frames, a.data(), b.data(), 1), frames);
    return {b.begin(), b.begin() + frames};
}

// cycles counts per frame, not per second: 0.1 gives a wave that repeats every 10 frames, with a
// peak of 1000.
std::vector<float> Sine(float cycles, int32 frames)
{
    std::vector<float> wave(static_cast<size_t>(frames));
    for (int32 i = 0; i < frames; ++i)
        wave[static_cast<size_t>(i)] = 1000.0f * std::sin(6.2831853f * cycles * static_cast<float>(i));
    return wave;
}

// Stores the highest byte first, so 0x01020304 becomes 01 02 03 04. The four bytes must already
// exist in the vector.
void PutU32(std::vector<uint8>& bytes, size_t at, uint32 value)
{
    for (int32 shift = 24, index = 0; shift >= 0; shift -= 8, ++index)
        bytes[at + static_cast<size_t>(index)] = static_cast<uint8>(value >> shift);
}

// Configuration 2: a source split to two amplifiers, on file channels 1
// and 2.
std::vector<uint8> TwoChannelGraph()
{
    std::vector<uint8> bytes(56);
    bytes[2] = 10;
    // 4 and 3 are the numbers of module records and links appended below, and have to change with
    // them. The modules start at byte 56, four bytes each, and the links at byte 72, twelve bytes
    // each.
    PutU32(bytes, 8 + 4, 4);
    PutU32(bytes, 32 + 4, 3);
    const uint8 modules[] = {0, 0, 0, 0, 9, 0, 0, 0, 6, 1, 1, 0, 6, 2, 2, 0};
    bytes.insert(bytes.end(), std::begin(modules), std::end(modules));
    // The first two numbers of a link are module indices: 0 feeds the split at 1, which feeds the
    // amplifiers at 2 and 3. The third number tells the two outputs of the split apart.
    const uint32 links[3][4] = {{0, 1, 1, 1}, {1, 2, 1, 1}, {1, 3, 2, 1}};
    for (const auto& link : links)
    {
        const size_t at = bytes.size();
        bytes.resize(at + 12);
        PutU32(bytes, at, link[0]);
        PutU32(bytes, at + 4, link[1]);
        bytes[at + 8] = static_cast<uint8>(link[2]);
        bytes[at + 9] = static_cast<uint8>(link[3]);
    }
    return bytes;
}
} // namespace

// At 22050 frames a second the longest line, 2207, lasts just over 100 ms and the shortest, 751,
// about 34 ms. Prime lengths share no factor, which keeps the echoes of the four lines from
// falling together regularly.
TEST_F(SndReverb, DefaultReverbDelaysArePrimesAtItsModuleTimes)
{
    Create();
    ASSERT_EQ(MIX_initreverb(22050, fxdefault, sizeof(fxdefault)), 0);
    const int32 expected[] = {2207, 1543, 1087, 751};
    for (int32 index = 0; index < 4; ++index)
        EXPECT_EQ(sndfb.modules[index].length, expected[index]);
    EXPECT_EQ(sndfb.counts[0], 4);
    EXPECT_EQ(sndmix.fxmode[0], 2);
    // Wet sends are raised by half in this mode.
    SNDMIX_setwetgain(0, 0, 0.5f);
    EXPECT_FLOAT_EQ(sndmix.voices[0].targetwetgain, 0.75f);
    MIX_restorereverb();
    EXPECT_EQ(sndmix.fxmode[0], 0);
    EXPECT_EQ(sndmix.fxhook, nullptr);
}

// The voice lasts one slice of 16 frames, so the send is fed once. The loop runs to 3100 slices,
// past the expected 2999, to see the reverb stop as well.
TEST_F(SndReverb, OneSendKeepsTheReverbRunningFor2998MoreSlices)
{
    Create();
    ASSERT_EQ(MIX_initreverb(22050, fxdefault, sizeof(fxdefault)), 0);
    Play(Pcm16(std::vector<int16>(16, 3000)));
    SNDMIX_setdrygain(0, 0, 0.0f);
    SNDMIX_setwetgain(0, 0, 1.0f);
    MIX_play(0);
    int32 running = 0;
    for (int32 slice = 0; slice < 3100; ++slice)
    {
        // A write count that moved during the slice is the sign that the reverb ran.
        const int32 before = sndfb.modules[0].writecount;
        Mix(16);
        running += sndfb.modules[0].writecount != before ? 1 : 0;
    }
    EXPECT_EQ(running, 1 + 2998);
}

TEST_F(SndReverb, DescriptionsThatDoNotHoldWhatTheyAnnounceBuildNoReverb)
{
    Create();
    // The length, 8 bytes and twelve words of four, agrees with the 12 stored at byte 4, so this
    // case is not a short one.
    std::vector<uint8> twelve(8 + 12 * 4, 0);
    twelve[4] = 12;
    std::vector<uint8> shortClassic(fxdefault, fxdefault + sizeof(fxdefault) - 1);
    std::vector<uint8> modular = TwoChannelGraph();
    std::vector<uint8> badKind = modular;
    badKind[56 + 8] = 10;
    std::vector<uint8> badIndex = modular;
    // The second word of the first link is the index of the module it leads to; 7 is out of range
    // as the graph has modules 0 to 3.
    PutU32(badIndex, 56 + 16 + 4, 7);
    std::vector<uint8> truncated(modular.begin(), modular.end() - 1);
    // Cut at 40 bytes, this one ends before the module records at 56 begin.
    std::vector<uint8> header(modular.begin(), modular.begin() + 40);
    const std::vector<uint8>* cases[] = {&twelve, &shortClassic, &badKind, &badIndex, &truncated, &header};
    for (const std::vector<uint8>* description : cases)
    {
        // Each case gets a mixer of its own, so a hook left behind by one description cannot be
        // mistaken for the work of the next.
        Create(2);
        EXPECT_EQ(MIX_initreverb(22050, description->data(), static_cast<uint32>(description->size())),
                  SNDERR_BADHANDLE)
            << description - *cases;
        EXPECT_EQ(sndmix.fxhook, nullptr);
        MIX_destroy();
    }
}

TEST_F(SndReverb, ModularTwoChannelGraphOnFourOutputsFeedsSpeakersZeroAndTwo)
{
    const std::vector<uint8> description = TwoChannelGraph();
    Create(4);
    ASSERT_EQ(MIX_initreverb(22050, description.data(), static_cast<uint32>(description.size())), 0);
    EXPECT_EQ(sndmix.fxmode[0], 1);
    Play(Pcm16(std::vector<int16>(64, 1000), 0, 63));
    // With the dry gains at zero, what is heard on the speakers has come through the graph.
    for (int32 speaker = 0; speaker < 4; ++speaker)
        SNDMIX_setdrygain(0, speaker, 0.0f);
    SNDMIX_setwetgain(0, 0, 1.0f);
    MIX_play(0);
    const auto out = Mix(32);
    // Frame 20 lies in the second slice of 16. The source's 1000 arrives unchanged on speaker 0
    // and doubled on speaker 2.
    EXPECT_EQ(out[0][20], 1000);
    EXPECT_EQ(out[1][20], 0);
    EXPECT_EQ(out[2][20], 2000);
    EXPECT_EQ(out[3][20], 0);
    // File channel 2 maps to 3, which counted from one is the speaker at index 2 above. A channel
    // beyond the graph's two yields 0.
    EXPECT_EQ(SNDMIXI_mapchannel(2, 4, 2), 3);
    EXPECT_EQ(SNDMIXI_mapchannel(3, 4, 2), 0);
}

TEST_F(SndReverb, FirDesignsLimitTheirCutoffAndStaySilentWithoutGain)
{
    SFILTER* limited = SFILTER_createHPFFIR8();
    SFILTER* reference = SFILTER_createHPFFIR8();
    // w = 2 x cutoff / rate: 0.9 is held to 0.8.
    SFILTER_modifyHPFFIR8(limited, {9000 << 8, 20000 << 8});
    // 2 x 8000 / 20000 is exactly 0.8, so the limited design has to end up with the same
    // coefficients as this one.
    SFILTER_modifyHPFFIR8(reference, {8000 << 8, 20000 << 8});
    const auto* a = reinterpret_cast<const SNDFIRSTATE*>(limited);
    const auto* b = reinterpret_cast<const SNDFIRSTATE*>(reference);
    EXPECT_FLOAT_EQ(a->w1, 0.8f);
    for (int32 i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(a->c[i], b->c[i]) << i;

    SFILTER* empty = SFILTER_createBPFFIR8();
    // Both band edges lie at 3000, which leaves a band of no width and so nothing to let through.
    SFILTER_modifyBPFFIR8(empty, {3000 << 8, 3000 << 8, 22050 << 8});
    for (float sample : PullThrough(empty, Sine(0.1f, 64)))
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(SndReverb, ResonatorPassesItsInputOutsideItsRange)
{
    const struct
    {
        int32 centre;
        int32 bandwidth;
        bool passes;
    } cases[] = {
        {11025, 100, true}, {15000, 100, true}, {0, 100, true}, {1000, 20000, true}, {1000, 100, false}};
    const std::vector<float> input = Sine(0.05f, 64);
    for (const auto& test : cases)
    {
        SFILTER* resonator = SFILTER_createRESON();
        SFILTER_modifyRESON(resonator, {test.centre << 8, 22050 << 8, test.bandwidth << 8, 256});
        // Exact float equality is meant here: a stage that passes its input on must not alter one
        // bit of it.
        EXPECT_EQ(PullThrough(resonator, input) == input, test.passes)
            << test.centre << " " << test.bandwidth;
    }
}

TEST_F(SndReverb, AnUnwiredMixerIsSilentAndAnEchoDelaysBySixteenFrameSteps)
{
    // A mixer without its second input is silent.
    SFILTER* lonely = SFILTER_createMIX();
    // PullThrough wires input 1 and leaves the second one open.
    for (float sample : PullThrough(lonely, Sine(0.1f, 32)))
        ASSERT_EQ(sample, 0.0f);
    EXPECT_EQ(SFILTER_connect(lonely, SFILTER_createAMPLF(), 3, 1), -1);

    // An echo of feedback 0 delays by a multiple of 16 frames.
    SFILTER* echo = SFILTER_createECHO();
    ASSERT_TRUE(SFILTER_modifyECHO(echo, {0, 22050 << 8, 16 << 8}));
    std::vector<float> impulse(1024, 0.0f);
    impulse[0] = 1000.0f;
    const std::vector<float> out = PullThrough(echo, impulse);
    // The search skips frame 0, where the impulse itself went in, and takes the first sample above
    // half its height.
    const auto peak = std::find_if(out.begin() + 1, out.end(), [](float v) { return std::fabs(v) > 500.0f; });
    ASSERT_NE(peak, out.end());
    // 22050 x 16 / 1000 is 352.8 frames, and the next multiple of 16 above that is 368, or 16 x
    // 23.
    EXPECT_EQ(peak - out.begin(), 16 * 23);
}
