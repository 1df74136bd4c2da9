/*
 * Drives the voice table directly: allocation and stealing, handles, grouped voices, the pitch,
 * volume and pan arithmetic, and the fade and envelope steps. The tests write voice fields in
 * sndgs by hand and call the internal functions on a slot. Time is advanced by hand too, by
 * raising sndgs.ticks where the age of a voice matters and by calling SNDVOICEI_tick where its
 * levels should move. A slot is a plain index into the table, while a handle also tells one use of
 * a slot from the next.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndpan.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndtick.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/tests/cSndHeldLibraryFixture.h"

#include <cmath>

namespace
{
// Voices are changed by the service thread's ticks too.
class SndVoices : public cSndHeldLibraryFixture
{
protected:
    int32 Allocate(int32 priority, int32* handle = nullptr, int32 channels = 1)
    {
        // The allocator writes a handle through its pointer, so callers who do not want one still
        // need a place for it. The return value is the slot or a negative error.
        int32 ignored = 0;
        return SNDVOICEI_alloc(channels, priority, handle != nullptr ? handle : &ignored, 0, sndgs.numvoices);
    }

    // Returns void because the fatal assertion inside leaves the function with a plain return.
    void FillAll(int32 priority)
    {
        for (int32 slot = 0; slot < sndgs.numvoices; ++slot)
        {
            ASSERT_GE(Allocate(priority), 0);
            ++sndgs.ticks; // each younger than the last
        }
    }

    SNDVOICE& Voice(int32 slot) { return sndgs.voices[slot]; }
};

// A fixed play position of half a second at 22050, standing in for the driver's own answer.
int32 FramePlayed(void*, int32)
{
    return 11025;
}
} // namespace

TEST_F(SndVoices, ReallocatedSlotGetsANewHandle)
{
    int32 first = 0;
    const int32 slot = Allocate(10, &first);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(SNDVOICEI_get(first), slot);
    EXPECT_EQ(SNDover(first), 0);
    // Without this tick slot 0 would be as long free as the untouched slots, and the order of
    // reuse could not be told.
    ++sndgs.ticks;
    ASSERT_EQ(SNDstop(first), slot);
    EXPECT_EQ(SNDover(first), 1);
    // Slot 0 is now the youngest free voice; fill the rest to reach it again.
    for (int32 other = 1; other < sndgs.numvoices; ++other)
        Allocate(10);
    int32 second = 0;
    ASSERT_EQ(Allocate(10, &second), slot);
    EXPECT_EQ(second & 0xFF, first & 0xFF);
    // The low byte is the slot, and each allocation adds 256 above it. From the first handle to
    // this one there are as many allocations as voices; with 24 voices the distance is 6144.
    EXPECT_EQ(second - first, 256 * sndgs.numvoices);
    EXPECT_EQ(SNDVOICEI_get(first), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDstop(first), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDVOICEI_get(-5), SNDERR_BADHANDLE);
    // Its low byte names slot 255, which has no voice here.
    EXPECT_EQ(SNDVOICEI_get(0x1FF), SNDERR_BADHANDLE);
}

TEST_F(SndVoices, FreeVoicesGoLongestFreeFirst)
{
    int32 a = 0, b = 0;
    Allocate(10, &a);
    Allocate(10, &b);
    ++sndgs.ticks;
    SNDstop(b);
    ++sndgs.ticks;
    SNDstop(a);
    // Slots 2 and up have been free since the start.
    EXPECT_EQ(Allocate(10), 2);
}

TEST_F(SndVoices, StealingFollowsPriorityAndAge)
{
    FillAll(10);
    struct
    {
        int32 priority;
        uint8 equal;
        int32 slot;
    } const cases[] = {{10, 1, 0}, {10, 0, SNDERR_NOVOICE}, {5, 1, SNDERR_NOVOICE}, {11, 0, 0}};
    for (const auto& c : cases)
    {
        sndgs.options.settings.equalsteal = c.equal;
        EXPECT_EQ(Allocate(c.priority), c.slot) << c.priority << " " << int(c.equal);
        if (c.slot >= 0)
            Voice(c.slot).alloctime = 0; // the oldest again
    }
    sndgs.options.settings.equalsteal = 1;
    // Voices at priority 101 are not stolen, not even by a request of 127 with equalsteal on.
    for (int32 slot = 0; slot < sndgs.numvoices; ++slot)
        Voice(slot).priority = 101;
    EXPECT_EQ(Allocate(127), SNDERR_NOVOICE);
}

TEST_F(SndVoices, MultiChannelTimbreHasOneMaster)
{
    int32 handle = 0;
    const int32 master = Allocate(10, &handle, 3);
    ASSERT_EQ(master, 0);
    EXPECT_EQ(Voice(0).slaves[0], 1);
    EXPECT_EQ(Voice(0).slaves[1], 2);
    // The list of slaves ends with -1. A slave has no handle of its own and points back to its
    // master.
    EXPECT_EQ(Voice(0).slaves[2], -1);
    EXPECT_EQ(Voice(2).handle, -1);
    EXPECT_EQ(Voice(2).master, 0);
    ASSERT_EQ(SNDstop(handle), 0);
    // Stopping the master's handle frees the whole timbre.
    for (int32 slot = 0; slot < 3; ++slot)
        EXPECT_EQ(Voice(slot).state, SNDVOICE_FREE) << slot;
}

TEST_F(SndVoices, FlaggedLayerWaitsForTheOthers)
{
    int32 first = 0, second = 0;
    const int32 a = Allocate(10, &first);
    const int32 b = Allocate(10, &second);
    // The common key is what ties two separately allocated voices into one group.
    Voice(a).groupkey = Voice(b).groupkey = 7;
    Voice(a).lastflag = 1;
    // The flagged layer ending first only waits, keeping the handle alive.
    SNDVOICEI_free(a);
    EXPECT_EQ(Voice(a).state, SNDVOICE_WAITING);
    EXPECT_EQ(SNDVOICEI_get(first), a);
    // With its last companion gone, the waiting voice is freed by the same call.
    SNDVOICEI_free(b);
    EXPECT_EQ(Voice(a).state, SNDVOICE_FREE);
    EXPECT_EQ(Voice(b).state, SNDVOICE_FREE);
}

TEST_F(SndVoices, DetuneDoublesEveryOctave)
{
    struct
    {
        int32 cents, linear;
    } const cases[] = {{0, 4096}, {1200, 8192}, {-1200, 2048}, {2400, 16384}, {-1, 4088}, {600, 5792}};
    for (const auto& c : cases)
        EXPECT_EQ(iSNDdetunetolinear(c.cents), c.linear) << c.cents;
}

TEST_F(SndVoices, PitchAndVolumeCombineTheirParts)
{
    const int32 slot = Allocate(10);
    SNDVOICE& voice = Voice(slot);
    voice.detune = 1200;
    voice.pitchmult = 2048;
    voice.linearpitch = 0;
    // An octave up doubles 4096 to 8192, and the multiplier 2048 halves it again.
    EXPECT_EQ(iSNDcalcpitch(slot), 4096);
    // Fade and envelope levels keep 16 fraction bits below the 0 to 127 range, while the note and
    // master volumes are plain numbers.
    voice.fadelevel = 127 << 16;
    voice.envlevel = 127 << 16;
    voice.notevol = 127;
    sndgs.mastervol = 127;
    EXPECT_EQ(iSNDcalcvol(slot), 127);
    sndgs.mastervol = 64;
    EXPECT_EQ(iSNDcalcvol(slot), 64);
    voice.fxsend = 64;
    voice.patchfxlevel = 64;
    voice.rendermode = 0x24;
    sndgs.swbus.level = 2;
    EXPECT_EQ(SNDI_calcfxlevel(0, slot), 128);
}

TEST_F(SndVoices, PanAndSpeakerVolumes)
{
    EXPECT_EQ(SNDI_pantoazimuth(64), 0);
    // The azimuth to the left is negative as a signed value, hence the cast before comparing it
    // with 0xC000.
    EXPECT_EQ(static_cast<uint16>(SNDI_pantoazimuth(0)), 0xC000);
    EXPECT_EQ(SNDI_pantoazimuth(127), 0x3FFF);
    EXPECT_EQ(SNDI_equalpower(127), 127);
    // The middle gives 95 and not half of 127, so a centred sound does not sink in level.
    EXPECT_EQ(SNDI_equalpower(63), 95);
    struct
    {
        uint16 azimuth;
        int16 right, left;
    } const cases[] = {{0x4000, 127 * 258, 0}, {0x0000, 95 * 258, 95 * 258}, {0xC000, 0, 127 * 258}};
    for (const auto& c : cases)
    {
        int16 volumes[4] = {};
        ASSERT_EQ(SNDI_aztospkrvol(c.azimuth, volumes), 2);
        EXPECT_EQ(volumes[0], c.right) << c.azimuth;
        EXPECT_EQ(volumes[1], c.left) << c.azimuth;
    }
    float ahead[3];
    // Straight ahead lies along the third axis and a quarter turn along the first, with a length
    // of 65535.
    iSNDaetoxyz(0, 0, ahead);
    EXPECT_FLOAT_EQ(ahead[0], 0.0f);
    EXPECT_FLOAT_EQ(ahead[2], 65535.0f);
    iSNDaetoxyz(0x4000, 0, ahead);
    EXPECT_FLOAT_EQ(ahead[0], 65535.0f);
}

TEST_F(SndVoices, TimeRemainingSkipsLoopsAndStoppedClocks)
{
    int32 handle = 0;
    const int32 slot = Allocate(10, &handle);
    // A voice whose driver gives no current frame has no known end.
    EXPECT_EQ(SNDtimeremaining(handle), SNDERR_VOICEGONE);
    snddrv.voices[slot].ops.curframe = &FramePlayed;
    SNDVOICE& voice = Voice(slot);
    voice.length = 22050 * 3;
    voice.rate = 22050;
    voice.pitch = 4096;
    voice.timemult = 4096;
    // 66150 frames less the 11025 played leave 55125, or 2.5 seconds at 22050: the result is in
    // hundredths of a second.
    EXPECT_EQ(SNDtimeremaining(handle), 250);
    voice.timemult = 0;
    EXPECT_EQ(SNDtimeremaining(handle), 0x7FFFFFFF);
    voice.loopend = 100;
    // A loop end above zero marks a voice that does not run out, and this is decided even though
    // the clock is still stopped.
    EXPECT_EQ(SNDtimeremaining(handle), SNDERR_VOICEGONE);
    // The driver's table is global, so the stub is taken out again before the test ends.
    snddrv.voices[slot].ops.curframe = nullptr;
}

TEST_F(SndVoices, TicksStepFadesAndEnvelopes)
{
    int32 handle = 0;
    const int32 slot = Allocate(10, &handle);
    SNDVOICE& voice = Voice(slot);
    voice.envlevel = 127 << 16;
    voice.fadelevel = 2 << 16;
    voice.fadestep = -(1 << 16);
    // The fade goes from 2 to 1 to 0 and on toward a target below zero, which ends the voice on
    // the third tick.
    voice.fadetarget = -(1 << 16);
    SNDVOICEI_tick(slot);
    EXPECT_EQ(voice.fadelevel, 1 << 16);
    SNDVOICEI_tick(slot);
    SNDVOICEI_tick(slot);
    EXPECT_EQ(SNDover(handle), 1);

    // A point is a length in ticks and the level to reach. The voice starts on the first with one
    // tick left.
    const SNDENVPOINT points[] = {{1, 127}, {0, 0}, {4, 64}};
    const int32 again = Allocate(10, &handle);
    SNDVOICE& shaped = Voice(again);
    shaped.fadelevel = 127 << 16;
    shaped.fadestep = 0;
    shaped.envelope = points;
    shaped.envpoints = 3;
    shaped.envpoint = 0;
    shaped.envticks = 1;
    shaped.envstep = 0;
    shaped.envlevel = 127 << 16;
    SNDVOICEI_tick(again);
    // A point of no length takes one tick.
    EXPECT_EQ(shaped.envpoint, 1);
    EXPECT_EQ(shaped.envticks, 1);
    EXPECT_EQ(shaped.envstep, -(127 << 16));
    SNDVOICEI_tick(again);
    EXPECT_EQ(shaped.envlevel, 0);
    // The last point begins in the same tick that finished the one before; after its 4 ticks no
    // points remain and the voice ends.
    EXPECT_EQ(shaped.envticks, 4);
    for (int tick = 0; tick < 4; ++tick)
        SNDVOICEI_tick(again);
    EXPECT_EQ(SNDover(handle), 1);
    // points is a local array, so the voice must not keep its address beyond this test.
    shaped.envelope = nullptr;
}
