/*
 * Plays short synthetic samples through the software mixer and compares the output frame by frame.
 * A voice is prepared with MIX_playinit, adjusted through its setters and started with MIX_play,
 * after which Mix pulls the requested number of frames through the voice's chain of filters.
 * Successive Mix calls continue where the last one stopped, so the order and length of the calls
 * are part of what a test expects. Some tests look into sndmix.voices to check the state of a
 * voice or the stages of its chain.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"
#include "HBFrame/Package/VEVaz/tests/cSndMixerFixture.h"

#include <cmath>
#include <limits>

namespace
{
using SndMixer = cSndMixerFixture;

int16 Rounded(float value)
{
    // Rounds ties to even in the default rounding mode, as the mixer's output does. It does not
    // clamp, so the value must fit an int16.
    return static_cast<int16>(std::nearbyint(value));
}
} // namespace

TEST_F(SndMixer, GainsSetBeforePlayApplyAtOnceAndLaterChangesRampOverSixteenFrames)
{
    Create();
    const MIXPLAYPARAMS params = Pcm16(std::vector<int16>(64, 1700), 0, 63);
    ASSERT_EQ(MIX_playinit(0, params), 0);
    // Set between playinit and play, so the first frame already has half gain: 1700 * 0.5 = 850.
    SNDMIX_setdrygain(0, 0, 0.5f);
    MIX_play(0);
    const std::vector<int16> first = Mix(32)[0];
    EXPECT_EQ(first, std::vector<int16>(32, 850));

    SNDMIX_setdrygain(0, 0, 1.0f);
    const std::vector<int16> second = Mix(32)[0];
    for (int32 i = 0; i < 16; ++i)
        EXPECT_EQ(second[i], Rounded(1700.0f * (0.5f + 0.5f * static_cast<float>(i + 1) / 17.0f))) << i;
    for (int32 i = 16; i < 32; ++i)
        EXPECT_EQ(second[i], 1700) << i;
}

TEST_F(SndMixer, StoppingFadesTheLastSampleOutOverSixteenFrames)
{
    Create();
    ASSERT_EQ(MIX_playinit(0, Pcm16(std::vector<int16>(64, 1000), 0, 63)), 0);
    SNDMIX_setdrygain(0, 0, 0.5f);
    MIX_play(0);
    Mix(16);
    MIX_stop(0);
    const std::vector<int16> tail = Mix(32)[0];
    // The held level of 500 falls in 17 steps too, from 471 at the first frame to 29 at the
    // sixteenth, so the stop makes no hard edge.
    for (int32 i = 0; i < 16; ++i)
        EXPECT_EQ(tail[i], Rounded(500.0f * static_cast<float>(16 - i) / 17.0f)) << i;
    for (int32 i = 16; i < 32; ++i)
        EXPECT_EQ(tail[i], 0) << i;
    // An explicit stop is not reported as an end; that is kept for samples that run out.
    EXPECT_TRUE(Ended().empty());
}

TEST_F(SndMixer, EightBitOneShotDeliversItsFramesThenClearsThenEndsTheVoiceOnce)
{
    Create();
    std::vector<uint8>& bytes = mSamples.emplace_back(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8>(i % 100 + 1);
    const MIXPLAYPARAMS params{9, SNDFEED_MEMORY, bytes.data(), 300, 0, nullptr, 0, 300, 0, 0, 0};
    ASSERT_EQ(MIX_playinit(0, params), 0);
    // With no other stage set, the head of the chain is the unpacker itself, and calling it
    // directly shows its block results before mixing.
    SFILTER* unpacker = sndmix.voices[0].head;
    std::vector<float> a(SFILTER_MAXFRAMES);
    std::vector<float> b(SFILTER_MAXFRAMES);
    EXPECT_EQ(unpacker->process(unpacker, 256, a.data(), b.data(), 0), 256);
    // 8-bit samples are scaled by 256 to the 16-bit range: frame 255 holds 56, which gives 14336.
    EXPECT_EQ(b[255], (255 % 100 + 1) * 256.0f);
    EXPECT_EQ(unpacker->process(unpacker, 256, a.data(), b.data(), 0), 256);
    // The second block has 44 frames left, 256 to 299. It still reports 256 with the rest cleared,
    // and the end comes on the call after it.
    EXPECT_EQ(b[43], (299 % 100 + 1) * 256.0f);
    for (int32 i = 44; i < 256; ++i)
        ASSERT_EQ(b[i], 0.0f) << i;
    EXPECT_EQ(unpacker->process(unpacker, 256, a.data(), b.data(), 0), SFILTER_END);

    // Played, the end stops the voice and reports it once.
    Play(params, 1);
    Mix(1024);
    EXPECT_EQ(Ended(), std::vector<int32>{1});
    EXPECT_EQ(sndmix.voices[1].state, SNDMIXVOICE_IDLE);
}

TEST_F(SndMixer, LoopingSampleRepeatsItsLoopAfterTheFirstPass)
{
    Create();
    // Loops over frames 100 to 199, both included. Frames 0 to 199 are heard once, then those 100
    // repeat, and frames 200 to 299 are not reached.
    Play(Pcm16(Ramp(300), 100, 199));
    const std::vector<int16> out = Mix(500)[0];
    for (int32 i = 0; i < 200; ++i)
        ASSERT_EQ(out[i], i) << i;
    for (int32 i = 200; i < 500; ++i)
        ASSERT_EQ(out[i], 100 + (i - 200) % 100) << i;
    EXPECT_EQ(MIX_getframe(0), 100 + 300 % 100);
}

TEST_F(SndMixer, PitchStepsAreCappedAtFourTimes)
{
    Create();
    Play(Pcm16(Ramp(4000)));
    // Pitch is 16.16 fixed point, so this asks for five times the rate and gets four.
    MIX_setpitch(0, 0x50000);
    const std::vector<int16> out = Mix(200)[0];
    for (int32 i = 0; i < 200; ++i)
        ASSERT_EQ(out[i], 4 * i) << i;
}

TEST_F(SndMixer, ResamplerInterpolatesBetweenFramesAndPassesThroughAtUnity)
{
    for (int32 quality : {25, 50})
    {
        Create();
        MIX_setresamplequality(quality);
        Play(Pcm16(Ramp(4000)));
        // Half speed: output frame i falls at position i / 2, and odd frames lie between two
        // samples.
        MIX_setpitch(0, 0x8000);
        std::vector<int16> out = Mix(256)[0];
        // A ramp is a straight line to both interpolators.
        for (int32 i = 8; i < 256; ++i)
            ASSERT_EQ(out[i], Rounded(static_cast<float>(i) / 2.0f)) << quality << " " << i;
        MIX_setpitch(0, 0x10000);
        out = Mix(64)[0];
        // Compares neighbouring frames, since the start value depends on how far the slowed part
        // had read.
        for (int32 i = 1; i < 64; ++i)
            ASSERT_EQ(out[i] - out[i - 1], 1) << quality << " " << i;
        MIX_destroy();
    }
}

TEST_F(SndMixer, OutputRoundsTiesToEvenAndClamps)
{
    const struct
    {
        float in;
        // A value that is not a number comes out as the lowest sample, and infinities clamp like
        // other values out of range.
        int16 out;
    } cases[] = {
        {40000.0f, 32767}, {-40000.0f, -32768}, {2.5f, 2},  {3.5f, 4},
        {-2.5f, -2},       {32767.4f, 32767},   {-0.4f, 0}, {std::numeric_limits<float>::quiet_NaN(), -32768},
        {INFINITY, 32767}, {-INFINITY, -32768}};
    for (const auto& test : cases)
        EXPECT_EQ(SFILTER_tos16(test.in), test.out) << test.in;
}

TEST_F(SndMixer, InterleavedFramesStartWithTheLeftSpeaker)
{
    Create(2, true);
    Play(Pcm16(std::vector<int16>(64, 1000), 0, 63));
    // Gain 0 is silent and gain 1 is full, yet the sound appears in the even samples: index 1 is
    // the left speaker, which comes first in each pair.
    SNDMIX_setdrygain(0, 0, 0.0f);
    SNDMIX_setdrygain(0, 1, 1.0f);
    MIX_play(0);
    const std::vector<int16> out = Mix(32)[0];
    for (int32 frame = 0; frame < 32; ++frame)
    {
        EXPECT_EQ(out[2 * frame], 1000) << frame;
        EXPECT_EQ(out[2 * frame + 1], 0) << frame;
    }
}

TEST_F(SndMixer, FormatsWithoutAnUnpackerDoNotStart)
{
    Create();
    for (int32 format : {14, 15, 16, 20, 64})
    {
        MIXPLAYPARAMS params = Pcm16(std::vector<int16>(16, 1));
        params.format = format;
        EXPECT_EQ(MIX_playinit(0, params), SNDERR_NOVOICE) << format;
        // A refused start leaves the voice idle, and its frame reads as -1.
        EXPECT_EQ(sndmix.voices[0].state, SNDMIXVOICE_IDLE) << format;
        EXPECT_EQ(MIX_getframe(0), -1) << format;
    }
    // Unknown codes play as 8-bit samples.
    MIXPLAYPARAMS params = Pcm16(std::vector<int16>(16, 1));
    params.format = 99;
    EXPECT_EQ(MIX_playinit(0, params), 0);
}

TEST_F(SndMixer, FiltersFollowTheirSetters)
{
    Create();
    std::vector<int16> alternating(2000);
    // The sign changes with each sample, which is the highest frequency the rate can carry.
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? 8000 : -8000;
    Play(Pcm16(alternating, 0, 1999), 1);
    Play(Pcm16(std::vector<int16>(2000, 8000), 0, 1999));
    // The high-pass is normalised to unit gain at half the rate and takes
    // most of a constant away.
    MIX_sethighpass(0, 2000);
    MIX_sethighpass(1, 2000);
    MIX_stop(0);
    // Lets the 16-frame fade of voice 0 pass, so that the next block holds voice 1 alone.
    Mix(16);
    std::vector<int16> out = Mix(256)[0];
    for (int32 i = 16; i < 256; ++i)
        ASSERT_NEAR(std::abs(out[i]), 8000, 2) << i;
    MIX_stop(1);
    Play(Pcm16(std::vector<int16>(2000, 8000), 0, 1999));
    MIX_sethighpass(0, 2000);
    out = Mix(256)[0];
    // The first 16 frames are skipped because they still contain the fade of voice 1.
    for (int32 i = 16; i < 256; ++i)
        ASSERT_LT(std::abs(out[i]), 8000 / 2) << i;
    // A cutoff of 0 takes the stage out of the chain, as a low-pass coefficient of 1 does further
    // down.
    MIX_sethighpass(0, 0);
    EXPECT_EQ(sndmix.voices[0].highpass, nullptr);
    // The one-pole low-pass passes a constant at full gain.
    MIX_setlowpass(0, 0.25f);
    ASSERT_NE(sndmix.voices[0].lowpass, nullptr);
    out = Mix(2000)[0];
    // Looks at the last frame, by which time the filter has settled on the constant.
    EXPECT_NEAR(out[1999], 8000, 2);
    MIX_setlowpass(0, 1.0f);
    EXPECT_EQ(sndmix.voices[0].lowpass, nullptr);
    // The chain keeps its order from the mixer's end.
    MIX_setpitch(0, 0x12000);
    MIX_setlowpass(0, 0.5f);
    MIX_sethighpass(0, 100);
    // The stages were set in another order than they stand in: from the head along in1 the
    // priorities rise, whichever setter was called first.
    const SFILTER* stage = sndmix.voices[0].head;
    std::vector<uint16> priorities;
    for (; stage != nullptr; stage = stage->in1)
        priorities.push_back(stage->priority);
    EXPECT_EQ(priorities, (std::vector<uint16>{40, 80, 160, 240}));
}
