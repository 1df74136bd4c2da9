#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddrvmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddx.h"
#include "HBFrame/Package/VEVaz/tests/SndPcm16.h"
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// The driver's DirectSound side without its thread: each pass is the test's.
class SndDriver : public cSndLibraryFixture
{
protected:
    void SetUp() override
    {
        cSndLibraryFixture::SetUp();
        BeforeStart();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(SNDDX_start(), 0);
    }

    virtual void BeforeStart() {}

    void TearDown() override
    {
        SNDDX_stop();
        cSndLibraryFixture::TearDown();
    }

    void Pull(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mMixer.Mix(out.data(), frames);
    }
};

// The driver over the software mixer, its passes and the device's pulls
// both the test's, about 20 ms each.
class SndDriverMixing : public SndDriver
{
protected:
    static constexpr int32 kPassFrames = 882;

    void BeforeStart() override { ASSERT_TRUE(SNDMEMI_init(mPool.data(), kPoolBytes)); }

    void TearDown() override
    {
        SndDriver::TearDown();
        sndgs.heap = nullptr;
    }

    // Mixer voice 0 plays samples at full gain on both speakers, looping
    // over [loopstart, loopend].
    void PlayVoice(const std::vector<int16>& samples, uint32 loopstart, uint32 loopend)
    {
        const MIXPLAYPARAMS params = SndPcm16(mSample, samples, loopstart, loopend);
        ASSERT_EQ(MIX_playinit(0, params), 0);
        SNDMIX_setdrygain(0, 0, 1.0f);
        SNDMIX_setdrygain(0, 1, 1.0f);
        MIX_play(0);
    }

    // The left channel the device plays over that many passes, in 16-bit units.
    std::vector<float> Run(int passes)
    {
        std::vector<float> left;
        std::vector<float> out(kPassFrames * 2);
        for (int pass = 0; pass < passes; ++pass)
        {
            SNDDX_serve();
            std::fill(out.begin(), out.end(), 0.0f);
            mMixer.Mix(out.data(), kPassFrames);
            for (int frame = 0; frame < kPassFrames; ++frame)
                left.push_back(out[2 * static_cast<size_t>(frame)] * 32768.0f);
        }
        return left;
    }

    std::vector<uint8> mSample;
};
} // namespace

TEST_F(SndDriver, RingAndCountersStartFromTheRate)
{
    EXPECT_EQ(sndds.ring, 26448);
    EXPECT_EQ(sndds.played, 432);
    EXPECT_EQ(sndds.maxlead, 21152);
    EXPECT_EQ(sndds.numstreams, 1);
    EXPECT_EQ(sndds.emulated, 1);
    DWORD status = 0;
    sndds.streams[0]->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(SndDriver, PassesWriteWholeStepsUpToThePlayPosition)
{
    for (int pass = 0; pass < 40; ++pass)
    {
        const int32 before = sndds.written;
        SNDDX_serve();
        EXPECT_EQ((sndds.written - before) % 16, 0) << pass;
        EXPECT_EQ(sndds.writepos % 16, 0) << pass;
        EXPECT_LT(sndds.writepos, sndds.ring);
        Pull(441 * 4);
    }
    EXPECT_GT(sndds.written, 0);
    EXPECT_EQ(sndds.stalls, 0);
}

TEST_F(SndDriver, StillPlayPositionRestoresTheRing)
{
    SNDDX_serve();
    for (int pass = 0; pass < 100; ++pass)
        SNDDX_serve();
    EXPECT_EQ(sndds.stalls, 100);
    SNDDX_serve();
    EXPECT_EQ(sndds.stalls, 101);
    // The 102nd pass finds more than 100 still passes and restores.
    SNDDX_serve();
    EXPECT_EQ(sndds.stalls, 1);
}

TEST_F(SndDriver, SlicesAverageAHundredthOfASecond)
{
    std::vector<int16> region(22050 * 2);
    int16* regions[1] = {region.data()};
    const uint32 ticks = sndgs.ticks;
    std::set<int32> sizes;
    int32 total = 0;
    for (int part = 0; part < 22050 / 16; ++part)
    {
        const int32 before = sndds.slicetotal;
        SNDDRV_mixaudio(regions, 1, 2, 16);
        if (sndds.slicetotal != before)
            sizes.insert(sndds.slicetotal - before);
        total += 16;
    }
    EXPECT_EQ(sizes, (std::set<int32>{208, 224}));
    EXPECT_NEAR(static_cast<double>(sndgs.ticks - ticks), 100.0, 1.0);
    EXPECT_EQ(region[1000], 0);
}

TEST_F(SndDriver, UnderrunRaisesTheLeadByWholeSteps)
{
    struct
    {
        int32 lead, headroom, expected;
    } const cases[] = {{0, -100, 112}, {32, -100, 144}, {40, -16, 64}, {21000, -500, 21152}};
    for (const auto& c : cases)
    {
        sndds.lead = c.lead;
        sndds.written = 1000;
        sndds.played = 1000 - c.headroom;
        sndds.checks = 5;
        SNDDRV_checklatency();
        EXPECT_EQ(sndds.lead, c.expected) << c.lead << " " << c.headroom;
        EXPECT_EQ(sndds.checks, 0);
    }
}

TEST_F(SndDriver, SteadyHeadroomShrinksTheLeadAfterThreeThousandChecks)
{
    sndds.lead = 160;
    sndds.written = 5000;
    sndds.played = 4000;
    sndds.checks = 0;
    for (int check = 1; check < 3000; ++check)
        SNDDRV_checklatency();
    EXPECT_EQ(sndds.lead, 160);
    SNDDRV_checklatency();
    EXPECT_EQ(sndds.lead, 144);
    EXPECT_EQ(sndds.minheadroom, sndds.ring);
    for (int check = 0; check < 10; ++check)
        SNDDRV_checklatency();
    EXPECT_EQ(sndds.lead, 128);
    // Counters near their limit drop together.
    sndds.written = 0x11000001;
    sndds.played = 0x11000000;
    SNDDRV_checklatency();
    EXPECT_EQ(sndds.written, 0x01000001);
    EXPECT_EQ(sndds.played, 0x01000000);
}

// The device copies its ring out a chunk at a time, each ending on the write
// cursor; a frame a pass left unwritten before it plays what the ring held
// before: silence on the first lap, audio a lap old after that.
TEST_F(SndDriverMixing, ASteadyLevelPlaysWithoutGapsOverALapAndAHalf)
{
    SNDDX_serve();
    PlayVoice(std::vector<int16>(64, 8000), 0, 63);
    const std::vector<float> left = Run(90);
    const auto onset = std::find_if(left.begin(), left.end(), [](float v) { return v > 4000.0f; });
    ASSERT_NE(onset, left.end());
    // Past the resampler's ringing at the onset, the level holds.
    for (auto at = onset + 64; at != left.end(); ++at)
        ASSERT_NEAR(*at, 8000.0f, 80.0f) << at - onset;
}

// The ring's first chunk goes out as the ring starts, before any pass.
TEST_F(SndDriverMixing, AVoiceBegunBeforeTheFirstPassIsHeardWhole)
{
    std::vector<int16> samples(1000, 8000);
    samples.resize(1016, 0);
    PlayVoice(samples, 1000, 1015);
    const std::vector<float> left = Run(40);
    const auto loud = std::count_if(left.begin(), left.end(), [](float v) { return v > 4000.0f; });
    // A thousand frames at half the device's rate.
    EXPECT_NEAR(static_cast<double>(loud), 2000.0, 8.0);
}
