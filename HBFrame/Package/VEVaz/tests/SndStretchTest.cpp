/*
 * Checks the time-stretch stage, alone and inside a playing voice, and then the status queries of
 * streams and packets. Table writes the byte table that steers the stage; a voice receives it
 * through its play parameters, and MIX_settimemult changes the ratio while it plays. The query
 * test sets up a stream slot by hand in the global sndstrm and reads it back through the public
 * calls.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstretch.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstrm.h"
#include "HBFrame/Package/VEVaz/tests/cSndMixerFixture.h"

namespace
{
using SndStretch = cSndMixerFixture;

// A header of six bytes, with the frame count highest byte first, is followed by one action byte
// per block of 2 x half frames. With half 100, a sound of 1000 frames needs 5 actions.
std::vector<uint8> Table(uint8 half, uint32 frames, uint8 action, size_t actions)
{
    std::vector<uint8> table{0,
                             half,
                             static_cast<uint8>(frames >> 24),
                             static_cast<uint8>(frames >> 16),
                             static_cast<uint8>(frames >> 8),
                             static_cast<uint8>(frames)};
    table.insert(table.end(), actions, action);
    return table;
}

} // namespace

TEST_F(SndStretch, MultipliersAreHeldBetweenHalfAndDouble)
{
    const std::vector<uint8> table = Table(100, 1000, 0, 5);
    SFILTER* stage = SFILTER_timestretchcreate(table.data(), static_cast<uint32>(table.size()), -1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(SFILTER_timestretchratio(stage), 1.0f);
    const struct
    {
        int32 multiplier;
        float ratio;
    } cases[] = {{1000, 0.5f}, {10000, 2.0f}, {4096, 1.0f}, {6144, 1.5f}};
    for (const auto& test : cases)
    {
        SFILTER_timestretchsetratio(stage, test.multiplier);
        EXPECT_EQ(SFILTER_timestretchratio(stage), test.ratio) << test.multiplier;
    }
}

TEST_F(SndStretch, UnitRatioCopiesEveryBlockAndDoubleRepeatsPartOfEach)
{
    Create();
    const std::vector<uint8> table = Table(100, 1000, 20, 5);
    MIXPLAYPARAMS params = Pcm16(Ramp(1000));
    params.stretch = table.data();
    params.stretchbytes = static_cast<uint32>(table.size());
    Play(params);
    ASSERT_NE(sndmix.voices[0].stretch, nullptr);
    std::vector<int16> out = Mix(1000)[0];
    EXPECT_EQ(out, Ramp(1000));

    Play(params);
    MIX_settimemult(0, 8192);
    out = Mix(400)[0];
    // s = 100 + 20 frames pass unchanged, then the crossfade back, then
    // the next block starts from frame 200: 200 + s out for 200 in.
    constexpr int32 kShift = 120;
    for (int32 i = 0; i < kShift; ++i)
        ASSERT_EQ(out[static_cast<size_t>(i)], i) << i;
    EXPECT_EQ(out[kShift], kShift);
    // Input frame 200 comes out at 320. Between frame 120 and here the output is a blend, which is
    // not compared.
    EXPECT_EQ(out[200 + kShift], 200);
}

TEST_F(SndStretch, TablesThatDoNotHoldTheirBlocksPlayUnstretched)
{
    Create();
    // In turn: a half of zero, an action of 101 that exceeds the half of 100, four actions that
    // cover 800 of the 1000 frames, and a table shorter than its own header.
    const std::vector<uint8> cases[] = {Table(0, 1000, 0, 5), Table(100, 1000, 101, 5),
                                        Table(100, 1000, 0, 4), std::vector<uint8>{0, 100, 0}};
    for (const std::vector<uint8>& table : cases)
    {
        MIXPLAYPARAMS params = Pcm16(Ramp(1000));
        params.stretch = table.data();
        params.stretchbytes = static_cast<uint32>(table.size());
        // A refused table costs the voice its stretching, not its start.
        ASSERT_EQ(MIX_playinit(0, params), 0);
        EXPECT_EQ(sndmix.voices[0].stretch, nullptr) << &table - cases;
    }
}

TEST_F(SndStretch, StreamAndPacketQueriesRefuseWhatIsNotThere)
{
    SNDSTRMSTATUS status{1, 2, 3, 4};
    EXPECT_EQ(SNDSTRM_requeststatus(0, &status), SNDERR_NOTINITED);
    SNDSTRMI_init(4);
    SNDPKTPLAYI_init(4);
    // Filled with nonzero values so that the zeros expected below must have been written by the
    // failing call.
    status = {1, 2, 3, 4};
    EXPECT_EQ(SNDSTRM_requeststatus(2, &status), SNDERR_BADHANDLE);
    EXPECT_EQ(status.state, 0);
    EXPECT_EQ(status.position, 0);
    EXPECT_EQ(status.remaining, 0);
    EXPECT_EQ(status.third, 0);
    EXPECT_EQ(SNDSTRM_requeststatus(-1, &status), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDSTRM_purge(1), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDPKTPLAY_framesoutstanding(99), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDPKTPLAY_stop(-3), SNDERR_BADHANDLE);

    // A slot's current request reports its times in milliseconds.
    SNDSTRMSLOT& slot = sndstrm.slots[1];
    SNDSTRMREQUEST current{};
    // The low byte of a request picks the slot: 0x301 and 0x401 both lead to slot 1.
    current.request = 0x301;
    current.started = 1;
    current.played = 22050;
    current.toend = 11025;
    slot.used = 1;
    slot.current = &current;
    slot.rate = 22050;
    EXPECT_EQ(SNDSTRM_requeststatus(0x301, &status), 0);
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.position, 1000);
    EXPECT_EQ(status.remaining, 500);
    // This request names the same slot but is not its current one, which is reported as state 3.
    EXPECT_EQ(SNDSTRM_requeststatus(0x401, &status), 0);
    EXPECT_EQ(status.state, 3);
    EXPECT_EQ(SNDSTRM_purge(1), 0);
    // current is a local variable. The purge moves it to the slot's free list, so the restore has
    // to come before the test returns.
    EXPECT_EQ(slot.current, nullptr);
    EXPECT_EQ(slot.free.count, 1);
    SNDSTRMI_restore();
}
