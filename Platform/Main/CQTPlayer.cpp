/*
 * A player that never has a movie: Open returns false, Play and Stop do nothing, and the queries
 * stay false. The first Open in the process logs the path; later ones fail silently.
 */
#include "Platform/Main/CQTPlayer.h"

#include "Platform/Tools/MacDebug.h"

CQTPlayer::~CQTPlayer()
{
    Close();
}

bool CQTPlayer::Open(const char* path)
{
    Close();
    static bool sbReported = false;
    if (!sbReported)
    {
        sbReported = true;
        // A null path is logged as empty text.
        MacDebug::MessageToConsole("Movies are not available here; skipping %s and the movies after it.",
                                   path ? path : "");
    }
    return false;
}

void CQTPlayer::Play(unsigned char)
{
    // Nothing is ever open, so nothing starts and the owner moves on.
}

void CQTPlayer::Stop() {}

void CQTPlayer::Close()
{
    mbPlayStarted = false;
}

bool CQTPlayer::IsPlaying() const
{
    return false;
}

bool CQTPlayer::IsOpen() const
{
    return false;
}
