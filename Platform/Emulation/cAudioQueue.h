#pragma once
#include "Platform/Emulation/AudioQueueTypes.h"
#include "Platform/Sound/cSndMixSource.h"

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class cSndAudioMixer;
class cSndAudioOutput;

// One output audio queue: buffers of linear PCM played in the order they
// were enqueued, converted to the output's format, one more source on the
// shared audio output. A played buffer goes back to its owner through the
// callback, on the output's thread.
class cAudioQueue final : public cSndMixSource
{
public:
    // The output, when given, runs while the queue is started.
    cAudioQueue(const AudioStreamBasicDescription& format, AudioQueueOutputCallback callback, void* userData,
                cSndAudioMixer& mixer, cSndAudioOutput* output);
    // Leaves the mix first, so that no callback runs once it returns.
    ~cAudioQueue();
    cAudioQueue(const cAudioQueue&) = delete;
    cAudioQueue& operator=(const cAudioQueue&) = delete;

    // Whether the format could be converted to the output's.
    bool IsValid() const { return mStream != nullptr; }

    OSStatus Start();
    // Leaves the mix; queued buffers stay queued until Reset.
    OSStatus Stop();
    // Drops every queued buffer without calling back.
    OSStatus Reset();
    OSStatus AllocateBuffer(uint32 capacity, AudioQueueBufferRef* buffer);
    OSStatus Enqueue(AudioQueueBufferRef buffer);
    OSStatus SetParameter(AudioQueueParameterID parameter, float value);
    OSStatus GetParameter(AudioQueueParameterID parameter, float* value) const;
    OSStatus SetProperty(AudioQueuePropertyID property, const void* data, uint32 size);
    uint32 TimePitch() const { return mTimePitch; }

    void MixInto(float* out, int frames) override;

private:
    bool OwnsBuffer(AudioQueueBufferRef buffer) const;
    // Hands the played buffer back and moves the next one into the stream;
    // false when nothing more is queued.
    bool Advance();
    void AddConverted(float* out, int frames);

    struct sOwnedBuffer
    {
        AudioQueueBuffer header{};
        std::unique_ptr<uint8[]> data;
    };

    AudioQueueOutputCallback mCallback;
    void* mUserData;
    cSndAudioMixer& mMixer;
    cSndAudioOutput* mOutput;
    SDL_AudioStream* mStream = nullptr;
    // Guards the buffers and the queue of them; never held while calling back.
    mutable std::mutex mLock;
    std::vector<std::unique_ptr<sOwnedBuffer>> mBuffers;
    std::deque<AudioQueueBufferRef> mQueued;
    // The buffer in the conversion stream, on the output's thread only.
    AudioQueueBufferRef mCurrent = nullptr;
    bool mStarted = false;
    std::atomic<float> mVolume{1.0f};
    std::atomic<float> mPan{0.0f};
    uint32 mTimePitch = 0;
    std::vector<float> mScratch;
};
