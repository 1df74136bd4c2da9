#pragma once
#include <memory>

class cSndAudioPlayer;

// Plays a WAVE sound file by path.
class CQTRemotePlayer
{
public:
    CQTRemotePlayer();
    ~CQTRemotePlayer();
    CQTRemotePlayer(const CQTRemotePlayer&) = delete;
    CQTRemotePlayer& operator=(const CQTRemotePlayer&) = delete;

    // False when the file is missing or not WAVE.
    bool Open(const char* path);
    void Close();
    void Play(bool loop);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    bool IsOpen() const;

private:
    std::unique_ptr<cSndAudioPlayer> mPlayer;
};
