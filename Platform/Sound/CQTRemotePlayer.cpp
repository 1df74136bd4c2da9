/*
 * Opens a WAVE file in an audio player on the shared output and forwards playback calls to it
 * while one is open.
 */
#include "Platform/Sound/CQTRemotePlayer.h"

#include "Platform/Sound/cSndAudioOutput.h"
#include "Platform/Sound/cSndAudioPlayer.h"

CQTRemotePlayer::CQTRemotePlayer() = default;

CQTRemotePlayer::~CQTRemotePlayer() = default;

bool CQTRemotePlayer::Open(const char* path)
{
    // Dropped first, so a failed Open leaves no sound rather than the previous one.
    mPlayer.reset();
    auto player =
        std::make_unique<cSndAudioPlayer>(cSndAudioOutput::Instance().Mixer(), &cSndAudioOutput::Instance());
    if (player->OpenFile(path))
        mPlayer = std::move(player);
    return mPlayer != nullptr;
}

void CQTRemotePlayer::Close()
{
    mPlayer.reset();
}

void CQTRemotePlayer::Play(bool loop)
{
    if (!mPlayer)
        return;
    mPlayer->SetLoops(loop ? -1 : 0);
    mPlayer->Play();
}

void CQTRemotePlayer::Stop()
{
    if (mPlayer)
        mPlayer->Stop();
}

bool CQTRemotePlayer::IsPlaying() const
{
    return mPlayer && mPlayer->IsPlaying();
}

// Nothing is stored: a volume set before Open is lost, so cHBSnd::Play has to load before it sets
// the volume.
void CQTRemotePlayer::SetVolume(float volume)
{
    if (mPlayer)
        mPlayer->SetVolume(volume);
}

bool CQTRemotePlayer::IsOpen() const
{
    return mPlayer != nullptr;
}
