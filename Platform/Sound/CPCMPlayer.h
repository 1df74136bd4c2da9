#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <memory>

class cSndAudioPlayer;

// Plays raw PCM from memory: wraps the samples in a WAVE image for the
// audio player. A positional player pans from its two levels.
class CPCMPlayer
{
public:
    CPCMPlayer();
    ~CPCMPlayer();
    CPCMPlayer(const CPCMPlayer&) = delete;
    CPCMPlayer& operator=(const CPCMPlayer&) = delete;

    // Takes ownership of data (allocated with new[]) and frees it in every
    // case; false when the samples are not playable.
    bool Open(uint16 channels, uint16 bitsPerSample, uint32 sampleRate, uint8* data, int32 size);
    void Close();
    bool IsOpen() const;
    void Play(bool loop);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    void SetVolumes(float left, float right);
    void SetBalance(float balance);
    void SetFrequency(uint32 hz);
    uint32 GetFrequency() const { return mFrequency; }
    uint32 GetOriginalFrequency() const { return mOriginalFrequency; }
    void SetIs3D(bool positional) { mPositional = positional; }
    float GetVolume() const { return mVolume; }
    float GetBalance() const { return mBalance; }
    // The pan handed to the audio player: from the levels when positional,
    // else the balance.
    float GetPan() const;
    void UpdateVolumeAndBalance();
    // The stored frequency is not applied: playback keeps the source's rate.
    void UpdateFrequency() {}

private:
    bool mPositional = false;
    bool mLooping = false;
    bool mStarted = false;
    float mVolume = 1.0f;
    float mLeftLevel = 1.0f;
    float mRightLevel = 1.0f;
    float mBalance = 0.0f;
    uint32 mFrequency = 0;
    uint32 mOriginalFrequency = 0;
    std::unique_ptr<cSndAudioPlayer> mPlayer;
};
