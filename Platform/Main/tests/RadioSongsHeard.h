#pragma once
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/StarterData/Audio/GameDataRadioStations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The radio's songs as the recording of the game's audio holds them: the
// city's station plays in an established city, and the region's takes over
// once the player leaves for the region.
namespace RadioSongsHeard
{
// A station's gap between songs, the song itself and a little slack.
inline constexpr auto kSongWithin = std::chrono::seconds(10);
// The city's song fades out (4 s), then the region's station waits its gap
// (4 s); the region's loading comes on top, about a second here, more on a
// loaded machine.
inline constexpr auto kRegionSongWithin = std::chrono::seconds(12);
// How long the region's song is listened to for the city's.
inline constexpr auto kListenToTheRegion = std::chrono::seconds(2);

inline std::vector<double> SongTones(const GameDataFolder::tRadioStation& station)
{
    return {station.tones.begin(), station.tones.end()};
}

inline void ExpectTheCitySong(const cDiskAudioFile& audio, const cDiskAudioFile::tMark& established)
{
    const std::optional<std::uintmax_t> heard =
        audio.WaitToHear(established.size, SongTones(GameDataFolder::kMayorStation), kSongWithin);
    EXPECT_TRUE(heard) << "the city station's song was not heard in the established city";
}

// The player has just answered the question on leaving the city.
inline void ExpectTheRegionSongInsteadOfTheCitys(const cDiskAudioFile& audio,
                                                 const cDiskAudioFile::tMark& left)
{
    const std::optional<std::uintmax_t> region =
        audio.WaitToHear(left.size, SongTones(GameDataFolder::kRegionStation), kRegionSongWithin);
    ASSERT_TRUE(region) << "the region station's song was not heard after leaving the city";
    ::testing::Test::RecordProperty(
        "region_song_after_ms",
        std::to_string(long((*region - left.size) * 1000 / cDiskAudioFile::kBytesPerSecond)));
    std::this_thread::sleep_for(kListenToTheRegion);
    EXPECT_FALSE(audio.FirstHeard(*region, audio.Size(), SongTones(GameDataFolder::kMayorStation)))
        << "the city station's song was still heard beside the region's";
}
} // namespace RadioSongsHeard
