#pragma once
#include "Platform/Sound/cSndAudioMixer.h"

#include <SDL2/SDL_audio.h>

#include <memory>
#include <mutex>

class cSndNullSink;

// The process's one audio output: SDL's default audio device, or, when SDL's
// audio is not started or no device opens, a null sink at the same pace.
// It runs while anyone uses it: the renderer from its start to its end, and
// each open player.
class cSndAudioOutput
{
public:
    // Never destroyed: the output's thread may outlive static destruction.
    static cSndAudioOutput& Instance();

    cSndAudioOutput();
    ~cSndAudioOutput();
    cSndAudioOutput(const cSndAudioOutput&) = delete;
    cSndAudioOutput& operator=(const cSndAudioOutput&) = delete;

    cSndAudioMixer& Mixer() { return mMixer; }
    void Acquire();
    // The last user closes the device; never call it from the mix.
    void Release();
    // At the process's end, which stops no service: closes the device
    // whoever still uses it.
    void Close();
    // Whether a device, not the null sink, takes the mix.
    bool HasDevice();
    bool IsRunning();

private:
    void Start();
    void Stop();
    bool OpenDevice();
    static void SDLCALL DeviceCallback(void* self, Uint8* stream, int length);

    cSndAudioMixer mMixer;
    std::mutex mLock;
    int mUsers = 0;
    SDL_AudioDeviceID mDevice = 0;
    std::unique_ptr<cSndNullSink> mNullSink;
};
