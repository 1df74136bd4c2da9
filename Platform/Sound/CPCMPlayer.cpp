/*
 * Turns a raw sample buffer into a WAVE image and hands it to an audio player on the shared
 * output. Volume, balance and levels are kept here, so they outlast Close and are pushed again
 * when a sound is opened or played. Calls made without an open player change at most this stored
 * state.
 */
#include "Platform/Sound/CPCMPlayer.h"

#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndAudioOutput.h"
#include "Platform/Sound/cSndAudioPlayer.h"

#include <vector>

CPCMPlayer::CPCMPlayer() = default;

CPCMPlayer::~CPCMPlayer()
{
    Close();
}

bool CPCMPlayer::Open(uint16 channels, uint16 bitsPerSample, uint32 sampleRate, uint8* data, int32 size)
{
    // Owned before the first early return, so the buffer is freed even when size is negative.
    std::unique_ptr<uint8[]> samples(data);
    Close();
    if (size < 0)
        return false;
    const std::vector<uint8> image =
        SndWaveImage::Build(channels, bitsPerSample, sampleRate, samples.get(), static_cast<uint32>(size));
    samples.reset();
    auto player =
        std::make_unique<cSndAudioPlayer>(cSndAudioOutput::Instance().Mixer(), &cSndAudioOutput::Instance());
    if (image.empty() || !player->OpenImage(image.data(), image.size()))
        return false;
    // Kept only once the image has opened; after a failure the earlier sound is already closed and
    // IsOpen is false.
    mPlayer = std::move(player);
    UpdateVolumeAndBalance();
    return true;
}

void CPCMPlayer::Close()
{
    if (!mPlayer)
        return;
    Stop();
    mPlayer.reset();
    mOriginalFrequency = 0;
}

bool CPCMPlayer::IsOpen() const
{
    return mPlayer != nullptr;
}

void CPCMPlayer::Play(bool loop)
{
    if (!mPlayer)
        return;
    mPlayer->Stop();
    UpdateVolumeAndBalance();
    mLooping = loop;
    mStarted = true;
    mPlayer->SetLoops(loop ? -1 : 0);
    mPlayer->Play();
}

void CPCMPlayer::Stop()
{
    if (mPlayer && mStarted)
        mPlayer->Stop();
    mStarted = false;
}

bool CPCMPlayer::IsPlaying() const
{
    return mPlayer && mStarted && mPlayer->IsPlaying();
}

void CPCMPlayer::SetVolume(float volume)
{
    if (volume == mVolume)
        return;
    mVolume = volume;
    UpdateVolumeAndBalance();
}

void CPCMPlayer::SetVolumes(float left, float right)
{
    if (left == mLeftLevel && right == mRightLevel)
        return;
    mLeftLevel = left;
    mRightLevel = right;
    UpdateVolumeAndBalance();
}

void CPCMPlayer::SetBalance(float balance)
{
    if (balance == mBalance)
        return;
    mBalance = balance;
    UpdateVolumeAndBalance();
}

void CPCMPlayer::SetFrequency(uint32 hz)
{
    mFrequency = hz;
}

float CPCMPlayer::GetPan() const
{
    if (!mPositional)
        return mBalance;
    const float total = mLeftLevel + mRightLevel;
    // Silent on both sides: nothing to pan.
    if (total == 0.0f)
        return 0.0f;
    // Maps the right side's share to -1 (left) through 1 (right): levels 0.25 and 0.75 give 2 *
    // 0.75 / 1 - 1 = 0.5.
    return 2.0f * mRightLevel / total - 1.0f;
}

void CPCMPlayer::UpdateVolumeAndBalance()
{
    if (!mPlayer)
        return;
    // The levels reach the player only as pan; loudness comes from mVolume alone.
    mPlayer->SetVolume(mVolume);
    mPlayer->SetPan(GetPan());
}
