#pragma once
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

// The torch's and the fire's sounds as the recording of the game's audio
// holds them: the idle flame while the torch is in hand, its flare's burn
// and roar once it is pressed on a house, then the sound of the small fire
// it lit.
namespace TorchAndFireHeard
{
inline std::optional<std::uintmax_t> Heard(const cDiskAudioFile& audio, const cDiskAudioFile::tMark& since,
                                           const GameDataFolder::tLoopingSound& sound)
{
    return audio.FirstHeard(since.size, audio.Size(), {double(sound.frequency)});
}

// The torch was taken, pressed on open ground and put away since the mark.
inline void ExpectTheIdleFlame(const cDiskAudioFile& audio, const cDiskAudioFile::tMark& taken)
{
    EXPECT_TRUE(Heard(audio, taken, GameDataFolder::kTorchIdleSound))
        << "the torch's idle flame was not heard while it was in hand";
}

// The torch was pressed on a house since the mark, and the house burnt.
inline void ExpectTheFlareThenTheFire(const cDiskAudioFile& audio, const cDiskAudioFile::tMark& pressed)
{
    const std::optional<std::uintmax_t> burn = Heard(audio, pressed, GameDataFolder::kFlareBurnSound);
    const std::optional<std::uintmax_t> roar = Heard(audio, pressed, GameDataFolder::kFlareRoarSound);
    const std::optional<std::uintmax_t> fire = Heard(audio, pressed, GameDataFolder::kSmallFireSound);
    EXPECT_TRUE(burn) << "the flare's burn was not heard at the press on the house";
    EXPECT_TRUE(roar) << "the flare's roar was not heard at the press on the house";
    ASSERT_TRUE(fire) << "the burning house's fire was not heard";
    if (burn)
    {
        EXPECT_GE(*fire, *burn) << "the fire was heard before the torch flared";
    }
    ::testing::Test::RecordProperty(
        "fire_heard_after_ms",
        std::to_string(long((*fire - pressed.size) * 1000 / cDiskAudioFile::kBytesPerSecond)));
}
} // namespace TorchAndFireHeard
