/*
 * Starts the music player with a null and a named playlist, then stops it, expecting no playing
 * state throughout.
 */
#include "Platform/Tools/iTunesPlayer.h"

#include <gtest/gtest.h>

TEST(MusicBridge, NeverReportsPlaying)
{
    EXPECT_FALSE(iTunesPlayer::IsPlaying());
    iTunesPlayer::PlayPlaylist(nullptr, true, true);
    iTunesPlayer::PlayPlaylist("any", false, false);
    EXPECT_FALSE(iTunesPlayer::IsPlaying());
    iTunesPlayer::Stop();
    EXPECT_FALSE(iTunesPlayer::IsPlaying());
}
