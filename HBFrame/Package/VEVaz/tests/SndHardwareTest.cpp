#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddsvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/snddxfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/sndhwstatic.h"
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"

namespace
{
constexpr int32 kKey = 5;

// The library with four hardware voices beside its software ones.
class SndHardware : public cSndLibraryFixture
{
protected:
    void StartWithHardware()
    {
        SNDOPTIONS options{};
        ASSERT_EQ(SNDSYS_getopts(&options), 0);
        options.settings.hwvoices = 4;
        ASSERT_EQ(SNDSYS_setopts(&options), 0);
        ASSERT_EQ(SNDSYSI_init(mPool.data(), kPoolBytes, 0), 0);
        ASSERT_GT(sndgs.numvoices, sndgs.options.settings.swvoices);
    }

    // A one-channel 16-bit voice on the DirectSound side.
    int32 HardwareVoice(uint8 channels, uint8 volume)
    {
        int32 handle = 0;
        const int32 slot = SNDVOICEI_alloc(1, 64, &handle, sndgs.options.settings.swvoices, sndgs.numvoices);
        if (slot < 0)
            return slot;
        SNDVOICE& voice = sndgs.voices[slot];
        voice.format = 7;
        voice.channels = channels;
        voice.rate = 22050;
        voice.length = 500;
        voice.rendermode = SNDRENDER_DIRECTSOUND | SNDRENDER_HWSTATIC | SNDRENDER_POSITIONAL;
        voice.vol = volume;
        voice.pitch = 4096;
        return slot;
    }

    LONG Volume(int32 slot)
    {
        LONG volume = 1;
        static_cast<SNDDSVOICE*>(snddrv.voices[slot].render)->buffer->GetVolume(&volume);
        return volume;
    }

    std::vector<uint8> mSample = std::vector<uint8>(1000, 0x10);
};
} // namespace

TEST(SndHardwareReverb, TypesMapToEnvironmentsAndParametersToSecondsAndDamping)
{
    const struct
    {
        int32 type;
        int32 environment;
        float volume;
    } cases[] = {{37, 13, 1.0f},  {0, 1, 0.0f},   {1, 1, 0.0f},  {2, 1, 1.0f},  {55, 10, 1.0f},
                 {110, 10, 1.0f}, {121, 9, 1.0f}, {99, 9, 1.0f}, {30, 0, 1.0f}, {76, 25, 1.0f}};
    for (const auto& test : cases)
    {
        const SNDDXENVIRONMENT settings = SNDDX_environment(test.type, -1, -1);
        EXPECT_EQ(settings.environment, test.environment) << test.type;
        EXPECT_EQ(settings.volume, test.volume) << test.type;
        EXPECT_FALSE(settings.hasdecay || settings.hasdamping) << test.type;
    }
    const SNDDXENVIRONMENT tuned = SNDDX_environment(37, 1677722, 16777215);
    EXPECT_NEAR(tuned.decay, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tuned.damping, 1.0f);
    // Off ignores its parameters.
    EXPECT_FALSE(SNDDX_environment(0, 100, 100).hasdecay);
}

TEST_F(SndHardware, EnvironmentalReverbIsStoredButUnavailable)
{
    StartWithHardware();
    EXPECT_EQ(SNDDX_fxinit(37, 7, 8), -1);
    EXPECT_EQ(snddxfx.type, 37);
    EXPECT_EQ(snddxfx.parameter1, 7);
    EXPECT_EQ(snddxfx.parameter2, 8);
}

TEST_F(SndHardware, StaticVoicesPlayADuplicateAtTheirVolumesAttenuation)
{
    StartWithHardware();
    SNDSYS_entercritical();
    // The sample's bytes hold 500 frames, whatever its length says.
    const int32 hardwareSlot =
        SNDDX_createslot({mSample.data(), static_cast<uint32>(mSample.size()), 7, 4000, 0, 0, 22050, kKey});
    ASSERT_GT(hardwareSlot, 0);
    EXPECT_EQ(SNDDX_slot(hardwareSlot)->length, 500u);
    EXPECT_EQ(SNDDX_createslot({mSample.data(), 10, 14, 5, 0, 0, 22050, 6}), 0);

    const int32 slot = HardwareVoice(1, 64);
    ASSERT_GE(slot, 0);
    SNDPLAYREQUEST request{};
    request.channeldata[0] = mSample.data();
    request.channelbytes[0] = static_cast<uint32>(mSample.size());
    request.timbrekey = kKey;
    ASSERT_EQ(SNDDRV_play(slot, request), 0);
    EXPECT_EQ(Volume(slot), -601);
    sndgs.voices[slot].vol = 0;
    SNDPLATFORM_setvol(slot);
    EXPECT_EQ(Volume(slot), -10000);
    SNDPLATFORM_stop(slot);
    EXPECT_EQ(snddrv.voices[slot].render, nullptr);
    SNDSYS_leavecritical();
}

TEST_F(SndHardware, DirectSoundVoicesRefuseWhatTheyCannotPlay)
{
    StartWithHardware();
    SNDSYS_entercritical();
    SNDDX_createslot({mSample.data(), static_cast<uint32>(mSample.size()), 7, 500, 0, 0, 22050, kKey});
    const struct
    {
        uint8 channels;
        int32 key;
        int32 result;
    } cases[] = {{2, kKey, SNDERR_VOICEGONE}, {1, -1, SNDERR_NOKEY}, {1, 9, SNDERR_NOVOICE}};
    for (const auto& test : cases)
    {
        const int32 slot = HardwareVoice(test.channels, 100);
        ASSERT_GE(slot, 0);
        SNDPLAYREQUEST request{};
        request.timbrekey = test.key;
        EXPECT_EQ(SNDDRV_play(slot, request), test.result) << int(test.channels) << " " << test.key;
        SNDVOICEI_free(slot);
    }
    EXPECT_EQ(dsvoltab[64], -601);
    EXPECT_EQ(dsvoltab[127], 0);
    SNDSYS_leavecritical();
}
