#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/Sound/cSndMixSource.h"

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <memory>
#include <vector>

class cSndAudioMixer;
class cSndAudioOutput;
class cSndWaveClip;

// One sound on the shared audio output: a WAVE image or file, converted to
// the output's format as it plays, with loops, volume and pan. The output's
// thread ends a playback that ran out of samples.
class cSndAudioPlayer : public cSndMixSource
{
public:
    // An output, when given, runs while the player is open.
    explicit cSndAudioPlayer(cSndAudioMixer& mixer, cSndAudioOutput* output = nullptr);
    ~cSndAudioPlayer();
    cSndAudioPlayer(const cSndAudioPlayer&) = delete;
    cSndAudioPlayer& operator=(const cSndAudioPlayer&) = delete;

    // False, and closed, when the bytes or the file are not WAVE.
    bool OpenImage(const uint8* image, size_t size);
    bool OpenFile(const char* path);
    void Close();
    bool IsOpen() const;

    // Repeats after the first playback: -1 for ever, 0 none.
    void SetLoops(int32 loops);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // 0 to 1.
    void SetVolume(float volume);
    // -1 left to 1 right.
    void SetPan(float pan);

    // Under the mixer's lock, on the output's thread: adds the next frames.
    void MixInto(float* out, int frames) override;

private:
    bool Adopt(std::unique_ptr<cSndWaveClip> clip);
    void Forget();
    // Fills buffer with converted output bytes; the count filled.
    int Convert(uint8* buffer, int bytes);
    // Hands the stream the next source bytes; false when there are none.
    bool Feed();
    void Rewind();

    cSndAudioMixer& mMixer;
    cSndAudioOutput* mOutput;
    std::unique_ptr<cSndWaveClip> mClip;
    SDL_AudioStream* mStream = nullptr;
    std::vector<float> mScratch;
    size_t mPosition = 0;
    int32 mLoops = 0;
    int32 mLoopsLeft = 0;
    bool mDrained = false;
    bool mPlaying = false;
    float mVolume = 1.0f;
    float mPan = 0.0f;
};
