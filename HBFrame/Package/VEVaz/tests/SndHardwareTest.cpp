/*
 * Drives the library's DirectSound voices, in static and streamed form, and the mapping from
 * reverb types to environments. The voice tests first start the library with hardware voices
 * enabled, then create a slot if the sample is to be static, allocate a voice and hand it to
 * SNDDRV_play. Results are read back from the voice's DirectSound buffer and the driver's tables.
 * That work runs between SNDSYS_entercritical and SNDSYS_leavecritical.
 */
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
        // The options are read first so that only the hardware voice count differs from what the
        // library reports, and they must be set before SNDSYSI_init.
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
        // Searching from swvoices up to numvoices keeps the allocation out of the software voices,
        // which hold the lower slots.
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
        // DirectSound volumes run from -10000 to 0 in hundredths of a decibel, so a leftover 1
        // cannot pass for a reading.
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
        // Passing -1 for both parameters leaves decay and damping unset, so only the type decides
        // the result.
        const SNDDXENVIRONMENT settings = SNDDX_environment(test.type, -1, -1);
        EXPECT_EQ(settings.environment, test.environment) << test.type;
        EXPECT_EQ(settings.volume, test.volume) << test.type;
        EXPECT_FALSE(settings.hasdecay || settings.hasdamping) << test.type;
    }
    // 16777215 is 2^24 - 1 and gives full damping; 1677722 is a tenth of that and gives ten
    // seconds of decay.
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
    // 1000 bytes at two bytes a frame make 500 frames, which overrides the 4000 passed in.
    EXPECT_EQ(SNDDX_slot(hardwareSlot)->length, 500u);
    EXPECT_EQ(SNDDX_createslot({mSample.data(), 10, 14, 5, 0, 0, 22050, 6}), 0);

    const int32 slot = HardwareVoice(1, 64);
    ASSERT_GE(slot, 0);
    SNDPLAYREQUEST request{};
    request.channeldata[0] = mSample.data();
    request.channelbytes[0] = static_cast<uint32>(mSample.size());
    // The key ties the request to the slot created above under the same kKey.
    request.timbrekey = kKey;
    ASSERT_EQ(SNDDRV_play(slot, request), 0);
    EXPECT_EQ(Volume(slot), -601);
    sndgs.voices[slot].vol = 0;
    SNDPLATFORM_setvol(slot);
    EXPECT_EQ(Volume(slot), -10000);
    SNDPLATFORM_stop(slot);
    // Stopping drops the render pointer, so Volume must not be called for this slot afterwards.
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
        // The two-channel case uses a valid key, so the channel count alone causes its refusal;
        // key 9 has no slot.
        int32 result;
    } cases[] = {{2, kKey, SNDERR_VOICEGONE}, {1, -1, SNDERR_NOKEY}, {1, 9, SNDERR_NOVOICE}};
    for (const auto& test : cases)
    {
        const int32 slot = HardwareVoice(test.channels, 100);
        ASSERT_GE(slot, 0);
        SNDPLAYREQUEST request{};
        request.timbrekey = test.key;
        EXPECT_EQ(SNDDRV_play(slot, request), test.result) << int(test.channels) << " " << test.key;
        // A refused play leaves the voice allocated, so each case gives its slot back.
        SNDVOICEI_free(slot);
    }
    EXPECT_EQ(dsvoltab[64], -601);
    EXPECT_EQ(dsvoltab[127], 0);
    SNDSYS_leavecritical();
}

TEST_F(SndHardware, StreamedVoicesFillTheirRingFromTheirChain)
{
    StartWithHardware();
    SNDSYS_entercritical();
    std::vector<uint8> sample;
    for (int32 frame = 0; frame < 500; ++frame)
    {
        // The ramp gives each frame its own value, low byte first, so a shifted copy shows: frame
        // 100 is 300, stored as 0x2C, 0x01.
        sample.push_back(static_cast<uint8>((frame * 3) & 0xFF));
        sample.push_back(static_cast<uint8>((frame * 3) >> 8));
    }
    std::vector<uint8> scratch[2] = {std::vector<uint8>(8224), std::vector<uint8>(8224)};
    if (snddrv.scratch[0] == nullptr)
        for (int32 index = 0; index < 2; ++index)
            snddrv.scratch[index] = scratch[index].data();
    const int32 slot = HardwareVoice(1, 127);
    ASSERT_GE(slot, 0);
    sndgs.voices[slot].rendermode = SNDRENDER_DIRECTSOUND | SNDRENDER_HWSTREAM | SNDRENDER_POSITIONAL;
    SNDPLAYREQUEST request{};
    request.channeldata[0] = sample.data();
    request.channelbytes[0] = static_cast<uint32>(sample.size());
    ASSERT_EQ(SNDDRV_play(slot, request), 0);
    const auto* voice = static_cast<const SNDDSVOICE*>(snddrv.voices[slot].render);
    ASSERT_NE(voice, nullptr);
    // A latency of 100 ms at the sample's rate, in whole steps of 16.
    EXPECT_EQ(voice->latencyframes, 2192);
    // A tenth of 22050 is 2205 frames, cut to 137 steps of 16, or 2192. Writing starts that far
    // into the ring.
    EXPECT_EQ(voice->writepos, 2192);
    SNDDRV_dynamicserve();
    ASSERT_GT(voice->writepos, 2192);
    void* memory = nullptr;
    DWORD length = 0;
    ASSERT_EQ(voice->buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    const auto* ring = static_cast<const int16*>(memory);
    // One pass may write less than the whole sample, so the comparison stops at whichever ends
    // first.
    for (int32 frame = 0; frame < voice->writepos - 2192 && frame < 500; ++frame)
        ASSERT_EQ(ring[2192 + frame], frame * 3) << frame;
    // Past the sample's end the ring is cleared and the voice drains.
    EXPECT_EQ(ring[2192 + 500], 0);
    // Frame 100 lies in the silent lead before the first written frame.
    EXPECT_EQ(ring[100], 0);
    voice->buffer->Unlock(memory, length, nullptr, 0);
    EXPECT_GE(voice->drain, 0);
    EXPECT_GE(SNDPLATFORM_getcurframe(slot), 500);
    SNDPLATFORM_stop(slot);
    // The scratch vectors die with this test, so the driver must not keep pointers to them; blocks
    // it already had stay in place.
    for (void*& block : snddrv.scratch)
        if (block == scratch[0].data() || block == scratch[1].data())
            block = nullptr;
    SNDSYS_leavecritical();
}
