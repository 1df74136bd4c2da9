/*
 * Plays nothing, and says so in the log the first time a playlist is asked for.
 */
#include "Platform/Tools/iTunesPlayer.h"

#include "Platform/Tools/MacDebug.h"

#include <atomic>

namespace
{
void NoteUnavailableOnce()
{
    static std::atomic<bool> noted{false};
    // The exchange lets just one thread see false, even when several ask at once.
    if (!noted.exchange(true))
        MacDebug::MessageToConsole("The system music player is not available here; music stays silent.");
}
} // namespace

void iTunesPlayer::PlayPlaylist(const char*, bool, bool)
{
    NoteUnavailableOnce();
}

void iTunesPlayer::Stop() {}

bool iTunesPlayer::IsPlaying()
{
    return false;
}
