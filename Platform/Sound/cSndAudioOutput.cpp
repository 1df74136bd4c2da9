/*
 * Keeps one mix running for as long as it has users. The first Acquire opens a device or falls
 * back to the null sink, and the last Release stops whichever runs; both pull their frames from
 * the same mixer. The output's own lock guards the user count and the choice of sink, apart from
 * the mixer's lock.
 */
#include "Platform/Sound/cSndAudioOutput.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndNullSink.h"
#include "Platform/Tools/MacDebug.h"

#include <SDL2/SDL.h>

cSndAudioOutput& cSndAudioOutput::Instance()
{
    static auto* sOutput = new cSndAudioOutput;
    return *sOutput;
}

cSndAudioOutput::cSndAudioOutput() = default;

cSndAudioOutput::~cSndAudioOutput()
{
    Stop();
}

void cSndAudioOutput::Acquire()
{
    std::lock_guard guard(mLock);
    if (mUsers++ == 0)
        Start();
}

void cSndAudioOutput::Release()
{
    std::lock_guard guard(mLock);
    if (mUsers > 0 && --mUsers == 0)
        Stop();
}

void cSndAudioOutput::Close()
{
    std::lock_guard guard(mLock);
    const bool hadDevice = mDevice != 0;
    Stop();
    // With the count at 0, a late Release from a remaining user does nothing instead of going
    // below zero.
    mUsers = 0;
    if (hadDevice)
        MacDebug::MessageToConsole("Sound: the audio device is closed.");
}

bool cSndAudioOutput::HasDevice()
{
    std::lock_guard guard(mLock);
    return mDevice != 0;
}

bool cSndAudioOutput::IsRunning()
{
    std::lock_guard guard(mLock);
    return mDevice != 0 || mNullSink;
}

void cSndAudioOutput::Start()
{
    if (!OpenDevice())
        mNullSink = std::make_unique<cSndNullSink>(mMixer);
}

void cSndAudioOutput::Stop()
{
    // SDL waits here for a running callback, and that callback takes the mixer's lock, so a caller
    // holding that lock would deadlock.
    if (mDevice != 0)
        SDL_CloseAudioDevice(mDevice);
    mDevice = 0;
    mNullSink.reset();
}

bool cSndAudioOutput::OpenDevice()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = SndOutputFormat::kRate;
    wanted.format = SndOutputFormat::kFormat;
    wanted.channels = SndOutputFormat::kChannels;
    wanted.samples = SndOutputFormat::kDeviceFrames;
    wanted.callback = &cSndAudioOutput::DeviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts from our format to whatever the device takes.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (mDevice == 0)
    {
        MacDebug::MessageToConsole("Sound: no audio device (%s); sounds play silently", SDL_GetError());
        return false;
    }
    // SDL opens a device paused; no callback comes until this call.
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void SDLCALL cSndAudioOutput::DeviceCallback(void* self, Uint8* stream, int length)
{
    auto* output = static_cast<cSndAudioOutput*>(self);
    // SDL gives the length in bytes, while the mixer counts frames over all channels.
    output->mMixer.Mix(reinterpret_cast<float*>(stream), length / SndOutputFormat::kBytesPerFrame);
}
