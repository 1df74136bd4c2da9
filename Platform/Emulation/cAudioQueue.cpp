/*
 * Plays enqueued PCM buffers by converting them through an SDL audio stream and adding the result
 * to the shared mix. Start attaches the queue to the mixer, which then calls MixInto; that drains
 * the stream and calls Advance whenever it runs empty. Advance hands the finished buffer to the
 * owner's callback, which may enqueue it again, and feeds the next one to the stream. The buffer
 * lists are guarded by the queue's own lock, while the stream and the current buffer belong to the
 * mixing side, so Reset needs the mixer's lock as well.
 */
#include "Platform/Emulation/cAudioQueue.h"

#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioOutput.h"

#include <algorithm>
#include <cstring>

namespace
{
// A buffer too short to give one output frame is handed back at once; this
// many in one pass leave the rest of the pass silent rather than spin.
constexpr int kMaxBuffersPerPass = 8;

// Eight-bit samples are read as unsigned and 16-bit ones as signed little-endian. Zero stands for
// any other width, and NewStream refuses it.
SDL_AudioFormat SampleFormat(const AudioStreamBasicDescription& format)
{
    if (format.mBitsPerChannel == 8)
        return AUDIO_U8;
    if (format.mBitsPerChannel == 16)
        return AUDIO_S16LSB;
    return 0;
}

SDL_AudioStream* NewStream(const AudioStreamBasicDescription& format)
{
    const SDL_AudioFormat sampleFormat = SampleFormat(format);
    // A fractional sample rate is cut to whole hertz, so a rate below 1 becomes 0 and is refused.
    // A null result here is what makes IsValid false.
    const int rate = static_cast<int>(format.mSampleRate);
    if (format.mFormatID != kAudioFormatLinearPCM || sampleFormat == 0 || rate <= 0 ||
        format.mChannelsPerFrame == 0 || format.mChannelsPerFrame > 8)
        return nullptr;
    return SDL_NewAudioStream(sampleFormat, static_cast<Uint8>(format.mChannelsPerFrame), rate,
                              SndOutputFormat::kFormat, SndOutputFormat::kChannels, SndOutputFormat::kRate);
}
} // namespace

cAudioQueue::cAudioQueue(const AudioStreamBasicDescription& format, AudioQueueOutputCallback callback,
                         void* userData, cSndAudioMixer& mixer, cSndAudioOutput* output)
    : mCallback(callback), mUserData(userData), mMixer(mixer), mOutput(output), mStream(NewStream(format))
{
}

cAudioQueue::~cAudioQueue()
{
    // The queue leaves the mixer before the stream is freed, because MixInto uses the stream
    // without taking the queue's lock.
    Stop();
    if (mStream != nullptr)
        SDL_FreeAudioStream(mStream);
}

OSStatus cAudioQueue::Start()
{
    {
        // The flag is tested and set under the lock, so a second Start neither acquires the output
        // nor attaches again, and one Stop balances it.
        std::lock_guard guard(mLock);
        if (mStarted)
            return kAudioQueueNoErr;
        mStarted = true;
    }
    if (mOutput != nullptr)
        mOutput->Acquire();
    mMixer.Attach(this);
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::Stop()
{
    {
        // The lock ends with this block, before Detach waits for the mix. A mix in progress may be
        // inside Advance, needing this same lock, and holding it here would block both sides for
        // good.
        std::lock_guard guard(mLock);
        if (!mStarted)
            return kAudioQueueNoErr;
        mStarted = false;
    }
    // Detaching waits for a mix in progress, callback included.
    mMixer.Detach(this);
    if (mOutput != nullptr)
        mOutput->Release();
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::Reset()
{
    // The mixer's lock comes first, as the mixing side also takes the queue's lock later, from
    // within Advance. It protects the stream and mCurrent. Dropped buffers remain allocated and
    // may be enqueued again.
    std::lock_guard mixGuard(mMixer.Lock());
    std::lock_guard guard(mLock);
    mQueued.clear();
    mCurrent = nullptr;
    if (mStream != nullptr)
        SDL_AudioStreamClear(mStream);
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::AllocateBuffer(uint32 capacity, AudioQueueBufferRef* buffer)
{
    if (buffer == nullptr || capacity == 0)
        return kAudioQueueErr_InvalidParameter;
    // Each buffer is a separate heap object, so the header address given to the caller stays valid
    // when the vector grows. Buffers live as long as the queue.
    auto owned = std::make_unique<sOwnedBuffer>();
    owned->data = std::make_unique<uint8[]>(capacity);
    owned->header.mAudioDataBytesCapacity = capacity;
    owned->header.mAudioData = owned->data.get();
    *buffer = &owned->header;
    std::lock_guard guard(mLock);
    mBuffers.push_back(std::move(owned));
    return kAudioQueueNoErr;
}

// The caller must hold the lock, since the list is walked here without taking it.
bool cAudioQueue::OwnsBuffer(AudioQueueBufferRef buffer) const
{
    return std::any_of(mBuffers.begin(), mBuffers.end(),
                       [buffer](const std::unique_ptr<sOwnedBuffer>& owned)
                       { return &owned->header == buffer; });
}

OSStatus cAudioQueue::Enqueue(AudioQueueBufferRef buffer)
{
    std::lock_guard guard(mLock);
    // The size check keeps the later copy into the stream within the allocated bytes. A size of
    // zero is accepted, and Advance copes with it.
    if (buffer == nullptr || !OwnsBuffer(buffer) ||
        buffer->mAudioDataByteSize > buffer->mAudioDataBytesCapacity)
        return kAudioQueueErr_InvalidBuffer;
    mQueued.push_back(buffer);
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::SetParameter(AudioQueueParameterID parameter, float value)
{
    // Values are clamped before they are stored, so 1.5 as a volume reads back as 1. Both are
    // atomic and need no lock against a running mix.
    if (parameter == kAudioQueueParam_Volume)
        mVolume = std::clamp(value, 0.0f, 1.0f);
    else if (parameter == kAudioQueueParam_Pan)
        mPan = std::clamp(value, -1.0f, 1.0f);
    else
        return kAudioQueueErr_InvalidParameter;
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::GetParameter(AudioQueueParameterID parameter, float* value) const
{
    if (value == nullptr)
        return kAudioQueueErr_InvalidParameter;
    if (parameter == kAudioQueueParam_Volume)
        *value = mVolume;
    else if (parameter == kAudioQueueParam_Pan)
        *value = mPan;
    else
        return kAudioQueueErr_InvalidParameter;
    return kAudioQueueNoErr;
}

OSStatus cAudioQueue::SetProperty(AudioQueuePropertyID property, const void* data, uint32 size)
{
    if (property != kAudioQueueProperty_EnableTimePitch || data == nullptr || size != sizeof(uint32))
        return kAudioQueueErr_InvalidProperty;
    std::memcpy(&mTimePitch, data, sizeof(uint32));
    return kAudioQueueNoErr;
}

void cAudioQueue::MixInto(float* out, int frames)
{
    if (mStream == nullptr)
        return;
    int done = 0;
    int advanced = 0;
    while (done < frames)
    {
        const int available = SDL_AudioStreamAvailable(mStream) / SndOutputFormat::kBytesPerFrame;
        if (available == 0)
        {
            // Up to eight buffers are advanced in one pass, counted over the whole pass and not
            // per gap. Example: with 64 frames wanted and 40 available, 40 are added, the next
            // buffer is fetched, and 24 of its frames complete the pass.
            if (advanced++ == kMaxBuffersPerPass || !Advance())
                return;
            continue;
        }
        const int count = std::min(available, frames - done);
        AddConverted(out + static_cast<size_t>(done) * SndOutputFormat::kChannels, count);
        done += count;
    }
}

bool cAudioQueue::Advance()
{
    AudioQueueBufferRef played = mCurrent;
    // Clearing the member first means a buffer is handed back once: if the queue has run dry,
    // later passes find null and make no second callback.
    mCurrent = nullptr;
    // The owner refills and enqueues from here, so the queue's lock is free.
    if (played != nullptr && mCallback != nullptr)
        mCallback(mUserData, this, played);
    AudioQueueBufferRef next = nullptr;
    {
        // The list is checked after the callback, so a single buffer enqueued again from there
        // plays on without a gap.
        std::lock_guard guard(mLock);
        if (mQueued.empty())
            return false;
        next = mQueued.front();
        mQueued.pop_front();
    }
    mCurrent = next;
    // An empty buffer becomes current without feeding the stream; the next Advance hands it back.
    if (next->mAudioDataByteSize > 0)
        SDL_AudioStreamPut(mStream, next->mAudioData, static_cast<int>(next->mAudioDataByteSize));
    return true;
}

void cAudioQueue::AddConverted(float* out, int frames)
{
    const size_t samples = static_cast<size_t>(frames) * SndOutputFormat::kChannels;
    if (mScratch.size() < samples)
        mScratch.resize(samples);
    const int got = SDL_AudioStreamGet(mStream, mScratch.data(), frames * SndOutputFormat::kBytesPerFrame);
    const float volume = mVolume;
    const float pan = mPan;
    // Pan lowers the far side and leaves the near one at full volume. At volume 1 and pan -0.5,
    // left is min(1, 1.5) = 1 and right is 0.5; at pan 0 both are 1.
    const float left = volume * std::min(1.0f, 1.0f - pan);
    const float right = volume * std::min(1.0f, 1.0f + pan);
    // A failed read returns a negative count, which becomes zero frames, so nothing from the
    // scratch buffer reaches the mix.
    const int gotFrames = std::max(0, got) / SndOutputFormat::kBytesPerFrame;
    for (int frame = 0; frame < gotFrames; ++frame)
    {
        out[2 * frame] += mScratch[2 * frame] * left;
        out[2 * frame + 1] += mScratch[2 * frame + 1] * right;
    }
}
