#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndfx.h"
#include "HBFrame/Package/VEVaz/snd/dev/win/SndDriverTypes.h"
#include "HBFrame/Package/VEVaz/tests/cSndLibraryFixture.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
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
    EXPECT_LT(highWater, 10);
    EXPECT_EQ(snddrv.running, 0);

    const std::vector<float> written = Written();
    ASSERT_GT(written.size(), 44100u / 4);
    const auto [low, high] = std::minmax_element(written.begin(), written.end());
    EXPECT_GT(*high, 0.2f);
    EXPECT_LT(*low, -0.2f);
}
