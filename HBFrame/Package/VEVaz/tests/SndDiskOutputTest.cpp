#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraload.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndcalc.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvoice.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/tests/cLyraDataBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndBankBuilder.h"
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"
#include "Platform/Sound/SndOutputFormat.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The library brought up the way the game's front end does it, on SDL's
// disk audio driver, beside a looping buffer of a square wave.
class SndDiskOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = std::filesystem::temp_directory_path() / ("snd-disk-" + std::to_string(getpid()));
        std::filesystem::create_directories(mFolder);
        mFile = mFolder / "out.raw";
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        mOldDriver = driver != nullptr ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", mFile.c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }

    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (mOldDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", mOldDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(mFolder);
    }

    IDirectSoundBuffer_Mac* SquareWave()
    {
        constexpr uint32 kRate = 22050;
        constexpr DWORD kFrames = kRate / 2;
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, kRate, kRate * 4, 4, 16, 0};
        DSBUFFERDESC description{};
        description.dwSize = sizeof(description);
        description.dwBufferBytes = kFrames * 4;
        description.lpwfxFormat = &format;
        IDirectSoundBuffer8* buffer = nullptr;
        if (IDirectSound_Mac::MacCurrent()->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK)
            return nullptr;
        void* memory = nullptr;
        DWORD length = 0;
        buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
        auto* samples = static_cast<int16*>(memory);
        // 441 Hz: 25 frames up, 25 down.
        for (DWORD frame = 0; frame < kFrames; ++frame)
            samples[2 * frame] = samples[2 * frame + 1] = (frame / 25) % 2 == 0 ? 12000 : -12000;
        buffer->Unlock(memory, length, nullptr, 0);
        buffer->Play(0, 0, DSBPLAY_LOOPING);
        return static_cast<IDirectSoundBuffer_Mac*>(buffer);
    }

    std::vector<float> Written() const
    {
        std::ifstream in(mFile, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    void StartLibrary(int32 busType)
    {
        SNDOPTIONS options{};
        ASSERT_GE(SNDSYS_getopts(&options), 0);
        ASSERT_EQ(SNDSYS_setopts(&options), 0);
        ASSERT_EQ(SNDSYSI_init(mPool.data(), static_cast<int32>(mPool.size()), 0), 0);
        ASSERT_EQ(SNDfxinitbus(0, 64, busType, 0, 0), 0);
        ASSERT_EQ(SNDmastervol(127), 0);
    }

    static float Loudest(std::vector<float>::const_iterator from, std::vector<float>::const_iterator to)
    {
        float loudest = 0.0f;
        for (auto at = from; at != to; ++at)
            loudest = std::max(loudest, std::fabs(*at));
        return loudest;
    }

    // Each of the default reverb's all-pass modules passes its input
    // straight on at -f, ahead of its first echo.
    static double ReverbAtOnce()
    {
        constexpr int kModules = 4;
        constexpr int kFirstModule = 8;
        constexpr int kModuleBytes = 4;
        double share = 1.0;
        for (int module = 0; module < kModules; ++module)
            share *= -static_cast<int8>(fxdefault[kFirstModule + kModuleBytes * module + 2]) / 127.0;
        return share;
    }

    // Plays 44 cycles of 440 Hz at amplitude 10000 in a loop, straight
    // ahead at full volume and send; the voice's handle.
    int32 PlayTone()
    {
        constexpr int32 kFrames = 2205;
        for (int32 frame = 0; frame < kFrames; ++frame)
        {
            const auto value =
                static_cast<int16>(std::lround(10000.0 * std::sin(2.0 * M_PI * 44.0 * frame / kFrames)));
            mTone.push_back(static_cast<uint8>(value & 0xFF));
            mTone.push_back(static_cast<uint8>((value >> 8) & 0xFF));
        }
        SNDSYS_entercritical();
        int32 handle = -1;
        const int32 slot = SNDVOICEI_alloc(1, 64, &handle, 0, sndgs.options.settings.swvoices);
        SNDVOICE& voice = sndgs.voices[slot];
        voice.format = 7;
        voice.channels = 1;
        voice.rate = 22050;
        voice.length = kFrames;
        voice.rendermode = SNDRENDER_DEFAULT;
        voice.vol = voice.drylevel = voice.notevol = voice.fxsend = voice.patchfxlevel = 127;
        voice.fadelevel = voice.envlevel = 127 << 16;
        voice.pitch = 4096;
        SNDI_calcfxlevel(0, slot);
        SNDPLAYREQUEST request{};
        request.loopend = kFrames - 1;
        request.channeldata[0] = mTone.data();
        request.channelbytes[0] = static_cast<uint32>(mTone.size());
        const int32 played = SNDDRV_play(slot, request);
        mDryGain = sndmix.voices[slot].targetdrygain[1];
        mWetGain = sndmix.voices[slot].targetwetgain;
        mStartTick = sndgs.ticks;
        SNDSYS_leavecritical();
        return played == 0 ? handle : played;
    }

    // The left channel of the recording in 16-bit units: the file holds the
    // device's interleaved float frames.
    std::vector<float> WrittenLeft() const
    {
        const std::vector<float> written = Written();
        std::vector<float> left;
        for (size_t index = 0; index + 1 < written.size(); index += 2)
            left.push_back(written[index] * 32768.0f);
        return left;
    }

    std::vector<uint8> mPool = std::vector<uint8>(200000);
    std::vector<uint8> mTone;
    float mDryGain = 0.0f;
    float mWetGain = 0.0f;
    uint32 mStartTick = 0;
    std::filesystem::path mFolder;
    std::filesystem::path mFile;
    std::string mOldDriver;
};
} // namespace

TEST_F(SndDiskOutput, LibraryPlaysBesideASquareWaveForASecond)
{
    SNDOPTIONS options{};
    ASSERT_GE(SNDSYS_getopts(&options), 0);
    ASSERT_EQ(SNDSYS_setopts(&options), 0);
    std::vector<uint8> pool(200000);
    ASSERT_EQ(SNDSYSI_init(pool.data(), static_cast<int32>(pool.size()), 0), 0);
    ASSERT_EQ(SNDfxinitbus(0, 64, 37, 0, 0), 0);
    ASSERT_EQ(SNDmastervol(127), 0);

    SNDSYS_entercritical();
    IDirectSoundBuffer_Mac* square = SquareWave();
    const uint32 ticks = sndgs.ticks;
    SNDSYS_leavecritical();
    ASSERT_NE(square, nullptr);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    SNDSYS_entercritical();
    const uint32 elapsed = sndgs.ticks - ticks;
    square->Release();
    SNDSYS_leavecritical();
    // The thread's passes and the device's pace both vary on a loaded machine.
    EXPECT_GT(elapsed, 60u);
    EXPECT_LT(elapsed, 160u);

    SNDSYS_entercritical();
    const int32 highWater = SNDSYS_restore();
    SNDSYS_leavecritical();
    EXPECT_GT(highWater, 0);
    // The mixer and the default reverb's delay lines take about a quarter.
    EXPECT_LT(highWater, 30);
    EXPECT_EQ(snddrv.running, 0);

    const std::vector<float> written = Written();
    ASSERT_GT(written.size(), 44100u / 4);
    const auto [low, high] = std::minmax_element(written.begin(), written.end());
    EXPECT_GT(*high, 0.2f);
    EXPECT_LT(*low, -0.2f);
}

TEST_F(SndDiskOutput, SoftwareToneEndsInItsReverbTailAndThenSilence)
{
    StartLibrary(37);
    const int32 handle = PlayTone();
    ASSERT_GE(handle, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    SNDSYS_entercritical();
    EXPECT_EQ(SNDstop(handle), 0);
    const uint32 stopTick = sndgs.ticks;
    SNDSYS_leavecritical();
    std::this_thread::sleep_for(std::chrono::seconds(4));
    SNDSYS_entercritical();
    SNDSYS_restore();
    SNDSYS_leavecritical();

    constexpr size_t kRate = SndOutputFormat::kRate;
    constexpr size_t kTick = kRate / 100;
    const std::vector<float> left = WrittenLeft();
    const auto first = std::find_if(left.begin(), left.end(), [](float v) { return std::fabs(v) >= 1.0f; });
    ASSERT_NE(first, left.end());
    const auto start = static_cast<size_t>(first - left.begin());
    // The 100 Hz server runs once a slice of what is mixed, so the ticks
    // between the start and the stop place the stop in the recording, to a
    // tick either way.
    const size_t stop = start + (stopTick - mStartTick) * kTick;
    ASSERT_GT(left.size(), stop + kRate * 3);
    const auto at = [&left](size_t index) { return left.begin() + static_cast<ptrdiff_t>(index); };

    // Until the reverb's shortest delay (34 ms) has passed, the tone plays
    // at its dry gain plus what the reverb passes on at once.
    const double opening = 10000.0 * (mDryGain + mWetGain * ReverbAtOnce());
    EXPECT_NEAR(Loudest(at(start), at(start + kRate * 30 / 1000)), opening, 0.01 * opening);

    // No click anywhere, at the stop least of all: neighbouring frames lie
    // no further apart than the tone's steepest step at the loudest level
    // heard, with a little room for the resampling.
    const float loudest = Loudest(left.begin(), left.end());
    EXPECT_LT(loudest, 10000.0 * (mDryGain + mWetGain));
    const double steepest = loudest * 2.0 * M_PI * 440.0 / kRate;
    for (size_t index = start; index + 1 < left.size(); ++index)
        ASSERT_LT(std::fabs(left[index + 1] - left[index]), 1.1 * steepest) << index - start;

    // The reverb rings on after the stop; once a sound has run its longest
    // path through the modules (their delays add up to a quarter second),
    // each quarter second is quieter than the one before, down to silence.
    EXPECT_GT(Loudest(at(stop + kTick), at(stop + kRate / 4)), 0.25 * opening);
    float before = Loudest(at(stop + kRate / 4), at(stop + kRate / 2));
    for (size_t from = stop + kRate / 2; before >= 1.0f; from += kRate / 4)
    {
        ASSERT_LT(from + kRate / 4, left.size());
        const float now = Loudest(at(from), at(from + kRate / 4));
        EXPECT_LT(now, before) << (from - stop) * 1000 / kRate << " ms after the stop";
        before = now;
    }
    for (size_t index = left.size() - kRate * 4 / 10; index < left.size(); ++index)
        ASSERT_LT(std::fabs(left[index]), 0.5f) << index - start;
}

namespace
{
// Sign changes a second over [begin, end) of the left channel.
double Crossings(const std::vector<float>& left, size_t begin, size_t end)
{
    size_t changes = 0;
    for (size_t index = begin + 1; index < end; ++index)
        changes += (left[index - 1] < 0.0f) != (left[index] < 0.0f) ? 1 : 0;
    return static_cast<double>(changes) * SndOutputFormat::kRate / static_cast<double>(end - begin);
}

// Event 0 begins module 1 of bank 3, whose player plays patch 0 of its
// embedded bank at a pitch of global 0 x 4096 / 64, until the event ends.
std::vector<uint8> EngineTone(std::vector<uint8>* layerBytes)
{
    cLyraLayerBuilder layer;
    layer.InputParam(0, 127, 3, 1, 101);
    layer.Event({}, {layer.Trigger(3, 1, 100)}, {layer.Trigger(3, 1, 105)});
    layer.Global({0});
    *layerBytes = layer.Build();
    cLyraBankBuilder bank(3);
    bank.Module(1, 1, 0, 0);
    bank.Component(100, LYRAKIND_TRIGGER, 0);
    bank.Component(101, LYRAKIND_INPUT, 0);
    const int32 base = bank.Component(102, LYRAKIND_STATIC, 0, {{4096}});
    const int32 scale = bank.Component(103, LYRAKIND_SCALE, 2, {{64}, {2}});
    const int32 player = bank.Component(104, LYRAKIND_PLAYER, 11, {{0, bank.PlayerTable({0x4000})}});
    bank.Component(105, LYRAKIND_TRIGGER, 0);
    const int32 nominal = bank.Component(106, LYRAKIND_STATIC, 0, {{4096}});
    const int32 loud = bank.Component(107, LYRAKIND_STATIC, 0, {{0x7FFF}});
    const int32 play = bank.Component(108, LYRAKIND_STATIC, 0, {{1}});
    const int32 destroy = bank.Component(109, LYRAKIND_DESTROY, 1);
    bank.Link(base, 0, scale, 0);
    bank.Link(1, 0, scale, 1);
    bank.Link(scale, 0, player, 0);
    bank.Link(nominal, 0, player, 1);
    bank.Link(loud, 0, player, 2);
    bank.Link(play, 0, player, 7);
    bank.Link(5, 0, destroy, 0);
    std::vector<int16> tone(2205);
    for (size_t frame = 0; frame < tone.size(); ++frame)
        tone[frame] = static_cast<int16>(std::lround(10000.0 * std::sin(2.0 * M_PI * 44.0 * frame / 2205.0)));
    bank.SoundBank(cSndBankBuilder().Patch().Mono16(tone, true).Build());
    return bank.Build();
}
} // namespace

TEST_F(SndDiskOutput, AnEventsToneFollowsItsGlobalAndEndsWithTheEvent)
{
    StartLibrary(0);
    std::vector<uint8> layer;
    std::vector<uint8> modules = EngineTone(&layer);
    SNDSYS_entercritical();
    ASSERT_EQ(SNDLYRA_addsystem(layer.data(), static_cast<int32>(layer.size())), 0);
    ASSERT_EQ(SNDLYRA_addmodulebank(modules.data(), static_cast<int32>(modules.size()), "engine", 0, nullptr),
              0);
    SNDLYRA_setglobal(0, 64);
    const int32 values[] = {0};
    const int32 key = SNDLYRA_beginevent(values, 1);
    SNDSYS_leavecritical();
    ASSERT_GE(key, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    SNDSYS_entercritical();
    SNDLYRA_setglobal(0, 127);
    SNDSYS_leavecritical();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    SNDSYS_entercritical();
    SNDLYRA_endevent(key, values, 1);
    SNDSYS_leavecritical();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    SNDSYS_entercritical();
    EXPECT_EQ(sndlyra.banks[0]->modules[0].live, 0);
    SNDSYS_restore();
    SNDSYS_leavecritical();

    const std::vector<float> written = Written();
    std::vector<float> left;
    for (size_t index = 0; index + 1 < written.size(); index += 2)
        left.push_back(written[index] * 32768.0f);
    const auto loud = [](float v) { return std::fabs(v) >= 100.0f; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    ASSERT_NE(first, left.end());
    const auto start = static_cast<size_t>(first - left.begin());
    constexpr size_t kRate = SndOutputFormat::kRate;
    constexpr size_t kQuiet = kRate / 10;
    // The tone ends where a tenth of a second of silence begins.
    size_t stop = start + kRate;
    while (stop + kQuiet <= left.size() &&
           std::any_of(left.begin() + static_cast<ptrdiff_t>(stop),
                       left.begin() + static_cast<ptrdiff_t>(stop + kQuiet), loud))
        ++stop;
    ASSERT_LE(stop + kQuiet, left.size());
    // The tone at the nominal pitch, then an octave up once the global rose.
    const double before = Crossings(left, start + kRate / 10, start + kRate / 2);
    const double after = Crossings(left, stop - kRate / 2, stop - kRate / 10);
    EXPECT_NEAR(before, 880.0, 100.0);
    EXPECT_NEAR(after / before, 127.0 / 64.0, 0.15);
    // The end stopped it about when it was sent, 1.4 seconds in, and
    // nothing sounds after it.
    EXPECT_NEAR(static_cast<double>(stop - start) / kRate, 1.4, 0.3);
    EXPECT_TRUE(std::none_of(left.begin() + static_cast<ptrdiff_t>(stop), left.end(), loud))
        << "the recording sounds again after the event's end";
}
