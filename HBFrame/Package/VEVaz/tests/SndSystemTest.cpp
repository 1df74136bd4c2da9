/*
 * Covers the library's life cycle: options and their limits, start and restore, the effects buses,
 * the tick clients and the master volume. Results are mostly read from the globals sndgs and
 * snddrv, which the calls change in place. Start brings the library up; tests that leave it out,
 * or make calls before it, look at the state and the error codes of a library that is not running.
 * The options live in sndgs and outlast a restore.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"

#include <atomic>

namespace
{
class SndSystem : public cSndLibraryFixture
{
};

// Atomic because clients may also be called from the service thread's ticks. It is shared by the
// whole program, so a test must reset it before counting.
std::atomic<int> sClientCalls{0};

void CountingClient()
{
    ++sClientCalls;
}

// Fills client slots without being counted, and has an address of its own by which a slot can be
// recognised.
void OtherClient() {}
} // namespace

TEST_F(SndSystem, OptionsAreQueriedOnceWithTheirDefaults)
{
    SNDOPTIONS options{};
    ASSERT_EQ(SNDSYS_getopts(&options), 0);
    EXPECT_EQ(options.caps.minrate, 11025);
    EXPECT_EQ(options.caps.maxrate, 48000);
    EXPECT_EQ(options.caps.maxchannels, 2);
    EXPECT_EQ(options.caps.hw3dvoices, 2);
    EXPECT_EQ(options.caps.nummodes, 3);
    EXPECT_EQ(options.settings.bankslots, 16);
    EXPECT_EQ(options.settings.rate, 22050);
    EXPECT_EQ(options.settings.swvoices, 24);
    EXPECT_EQ(options.settings.halfperiod, 10);
    EXPECT_EQ(options.settings.quality, 25);
    EXPECT_EQ(options.settings.streamslots, 16);
    EXPECT_EQ(options.settings.channels, 2);
    EXPECT_EQ(options.settings.modes[0], 0x24);
    // A full turn is 0x10000, so 0x4000 is 90 degrees and 0xD555 about 300.
    EXPECT_EQ(options.settings.azimuths2[0], 0x4000);
    EXPECT_EQ(options.settings.azimuths3[2], 0xD555);
    // A second call hands back what the first found, without asking again.
    sndgs.options.caps.maxrate = 1234;
    ASSERT_EQ(SNDSYS_getopts(&options), 0);
    EXPECT_EQ(options.caps.maxrate, 1234);
}

TEST_F(SndSystem, SettingsAreClampedToWhatTheDeviceOffers)
{
    SNDCAPS& caps = sndgs.options.caps;
    caps.maxchannels = 4;
    caps.maxswvoices = 255;
    caps.hw3dvoices = 255;
    SNDSETTINGS& settings = sndgs.options.settings;
    settings.channels = 3;
    settings.swvoices = 200;
    settings.hwvoices = 200;
    settings.halfperiod = 0;
    settings.rate = 96;
    settings.streamslots = 200;
    settings.nummodes = 3;
    settings.modes[0] = 0;
    settings.modes[1] = 0x91;
    settings.modes[2] = 0x24;
    // The limits are applied to the settings in place, so the caller's wishes are gone after this
    // call.
    SNDPLATFORM_outputset();
    // Three channels fall back to two although the device offers four.
    EXPECT_EQ(settings.channels, 2);
    // The 200 software voices are kept and the hardware voices get what is left of 256, which is
    // 56.
    EXPECT_EQ(sndgs.numvoices, 256);
    EXPECT_EQ(settings.hwvoices, 56);
    EXPECT_EQ(settings.halfperiod, 1);
    EXPECT_EQ(settings.rate, 11025);
    EXPECT_EQ(settings.streamslots, 32);
    // The mode of 0 is removed and the later ones move up, so 0x91 is now first.
    EXPECT_EQ(settings.nummodes, 2);
    EXPECT_EQ(settings.modes[0], 0x91);
    EXPECT_EQ(snddrv.dsvoices, 1);
    EXPECT_EQ(snddrv.staticservice, 1);
    EXPECT_EQ(snddrv.dynamicservice, 0);
    EXPECT_EQ(settings.vectormath, 0);
}

TEST_F(SndSystem, DirectSoundModesWithoutHardwareVoicesAreDropped)
{
    SNDSETTINGS& settings = sndgs.options.settings;
    settings.nummodes = 2;
    settings.modes[0] = 0x92;
    settings.modes[1] = 0x24;
    // Mode 0x92 depends on hardware voices. With none it is dropped, and 0x24 takes its place at
    // the front.
    settings.hwvoices = 0;
    SNDPLATFORM_outputset();
    EXPECT_EQ(settings.nummodes, 1);
    EXPECT_EQ(settings.modes[0], 0x24);
    EXPECT_EQ(snddrv.dsvoices, 0);
}

TEST_F(SndSystem, InitRunsOnceAndRestoreEndsIt)
{
    // Before the start a restore has an error code of its own, different from that of the other
    // calls.
    EXPECT_EQ(SNDSYS_restore(), SNDERR_RESTORENOTINITED);
    EXPECT_EQ(SNDmastervol(100), SNDERR_NOTINITED);
    EXPECT_EQ(SNDMEM_gethighwater(), SNDERR_NOTINITED);
    EXPECT_EQ(SNDSYS_add100hzclient(&CountingClient), SNDERR_NOTINITED);
    Start();
    EXPECT_EQ(SNDSYS_inited(), 1);
    EXPECT_EQ(sndgs.mastervol, 127);
    EXPECT_EQ(sndgs.numvoices, 24);
    EXPECT_EQ(sndgs.leftright[0], 0xC000);
    SNDHEAP* heap = sndgs.heap;
    // A second init succeeds without doing anything: the unchanged heap pointer shows that the
    // pool was not laid out again.
    EXPECT_EQ(SNDSYSI_init(mPool.data(), kPoolBytes, 0), 0);
    EXPECT_EQ(sndgs.heap, heap);
    // The high water is a percentage of the pool, so the eighth mentioned below is about 12.
    const int32 highWater = SNDMEM_gethighwater();
    EXPECT_GT(highWater, 0);
    // The mixer's scratch, speaker and voice blocks take about an eighth.
    EXPECT_LT(highWater, 20);
    // The restore hands back the last high water, which can no longer be asked for once the
    // library is down.
    EXPECT_EQ(SNDSYS_restore(), highWater);
    EXPECT_EQ(SNDSYS_inited(), 0);
    EXPECT_EQ(snddrv.running, 0);
    // The remembered options carry over to the next start.
    Start();
    EXPECT_EQ(sndgs.numvoices, 24);
}

TEST_F(SndSystem, AfterInitOnlyTheQualityChanges)
{
    Start();
    SNDOPTIONS options{};
    SNDSYS_getopts(&options);
    options.settings.quality = 60;
    options.settings.rate = 44100;
    options.settings.swvoices = 64;
    // The call reports success even though the rate and the voice count are left as they were, so
    // a caller has to read the options back to learn what took effect.
    EXPECT_EQ(SNDSYS_setopts(&options), 0);
    SNDSYS_getopts(&options);
    EXPECT_EQ(options.settings.quality, 60);
    EXPECT_EQ(options.settings.rate, 22050);
    EXPECT_EQ(options.settings.swvoices, 24);
}

TEST_F(SndSystem, EffectsBusTypeZeroSilencesItsLevel)
{
    EXPECT_EQ(SNDfxinitbus(0, 80, 37, 0, 0), SNDERR_NOTINITED);
    Start();
    // Bus 0 sets the level of the software and the other bus alike, whereas 0x10 below reaches the
    // software bus alone.
    ASSERT_EQ(SNDfxinitbus(0, 80, 37, 0, 0), 0);
    EXPECT_EQ(sndgs.swbus.type, 37);
    EXPECT_EQ(sndgs.swbus.level, 80);
    EXPECT_EQ(sndgs.dsbus.level, 80);
    ASSERT_EQ(SNDfxinitbus(0x10, 80, 0, 0, 0), 0);
    // Type 0 forces the level to 0, whatever level is passed along with it; here that is 80.
    EXPECT_EQ(sndgs.swbus.type, 0);
    EXPECT_EQ(sndgs.swbus.level, 0);
    EXPECT_EQ(sndgs.dsbus.level, 80);
    // 0x100 addresses just the second bus, so the silenced one stays at 0.
    ASSERT_EQ(SNDfxmasterlevel(0x100, 5), 0);
    EXPECT_EQ(sndgs.dsbus.level, 5);
    EXPECT_EQ(sndgs.swbus.level, 0);
}

TEST_F(SndSystem, ClientsRunOnEveryTickUpToTwelve)
{
    Start();
    // Holding the critical section keeps the service thread's ticks out, so the tick and call
    // counts below come from the explicit server calls alone.
    SNDSYS_entercritical();
    EXPECT_EQ(sndgs.criticaldepth, 1);
    sClientCalls = 0;
    ASSERT_EQ(SNDSYS_add100hzclient(&CountingClient), 0);
    // Starts at 1 because the counting client already has the first slot; the table is then full
    // and a thirteenth client is refused.
    for (int slot = 1; slot < 12; ++slot)
        ASSERT_EQ(SNDSYS_add100hzclient(&OtherClient), 0);
    EXPECT_EQ(SNDSYS_add100hzclient(&CountingClient), SNDERR_BADHANDLE);
    EXPECT_EQ(sndgs.numclients, 12);
    const uint32 ticks = sndgs.ticks;
    SNDSYSI_100hzserver();
    EXPECT_EQ(sndgs.ticks, ticks + 1);
    EXPECT_EQ(sClientCalls, 1);
    EXPECT_EQ(SNDSYS_remove100hzclient(&CountingClient), 0);
    // Removing the first client moves the others down, which leaves no gap in the table.
    EXPECT_EQ(sndgs.clients[0], &OtherClient);
    EXPECT_EQ(sndgs.numclients, 11);
    SNDSYSI_100hzserver();
    EXPECT_EQ(sClientCalls, 1);
    SNDSYS_leavecritical();
}

TEST_F(SndSystem, MasterVolumeIsStoredClamped)
{
    Start();
    EXPECT_EQ(SNDmastervol(200), 0);
    EXPECT_EQ(sndgs.mastervol, 127);
    EXPECT_EQ(SNDmastervol(64), 0);
    EXPECT_EQ(sndgs.mastervol, 64);
}
