#pragma once
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/StarterData/Audio/GameDataEngineSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// The driven car's engine as the recording of the game's audio holds it: its
// tone while the car is driven, none once the drive has ended.
namespace EngineOnDiskAudio
{
// What the device may still play of a sound once it has ended: its
// buffers and the engine's release.
inline constexpr double kSettleSeconds = 0.4;
inline constexpr auto kListenAfterTheDrive = std::chrono::milliseconds(1500);

inline std::uintmax_t BytesOf(double seconds)
{
    return std::uintmax_t(seconds * cDiskAudioFile::kBytesPerSecond);
}

inline bool HeardBetween(const cDiskAudioFile& audio, std::uintmax_t from, std::uintmax_t to)
{
    return cDiskAudioFile::FirstWindowWithTone(audio.LeftSamples(from, to),
                                               double(GameDataFolder::kEngineFrequency)) >= 0;
}

// The drive ran from the mark to now; it has just ended.
inline void ExpectTheEngineOnlyWhileDriving(const cDiskAudioFile& audio,
                                            const cDiskAudioFile::tMark& driveBegun)
{
    const std::uintmax_t ended = audio.Size();
    std::this_thread::sleep_for(kListenAfterTheDrive);
    const std::uintmax_t later = audio.Size();
    ::testing::Test::RecordProperty("engine_heard_bytes", std::to_string(ended - driveBegun.size));
    EXPECT_TRUE(HeardBetween(audio, driveBegun.size, ended))
        << "the engine was not heard while the car was driven";
    EXPECT_FALSE(HeardBetween(audio, ended + BytesOf(kSettleSeconds), later))
        << "the engine was still heard after the drive";
}
} // namespace EngineOnDiskAudio
