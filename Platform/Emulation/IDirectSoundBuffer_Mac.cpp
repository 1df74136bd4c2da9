/*
 * Plays PCM samples from a slot's memory through an AudioQueue, one chunk at a time. Play takes a
 * queue from the device's bank and queues a first chunk; whenever a chunk has played out, the
 * queue's callback moves mStart and mNext on and refills the same queue buffer. The callback can
 * run alongside the caller, so the two sides share the cursors and the playing, stopped and
 * looping flags, and the order in which these are set matters. Stop raises its flag first and then
 * gives the queue back, which ends the chain of callbacks.
 */
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"

#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Emulation/DirectSoundSlots.h"
#include "Platform/Emulation/IDirectSound3DBuffer_Mac.h"
#include "Platform/Emulation/IDirectSound3DListener_Mac.h"
#include "Platform/Emulation/IDirectSound_Mac.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Amplitude factor for a drop of one decibel, 10 to the power of -1/20.
constexpr double kOneDecibel = 0.8912509383736036;
constexpr int32 kSilentVolume = -10000;
// Brings DirectSound's pan of -10000 to 10000 into the queue's range of -1 to 1.
constexpr float kPanScale = 10000.0f;
} // namespace

IDirectSoundBuffer_Mac::IDirectSoundBuffer_Mac(int slot, DWORD size, DWORD flags, const WAVEFORMATEX* format)
    : mSlot(slot)
{
    // A primary buffer gets no sample memory and returns before format is read, so format may be
    // null for it; for other kinds it must be valid.
    if ((flags & DSBCAPS_PRIMARYBUFFER) != 0)
    {
        mKind = kPrimary;
        return;
    }
    mSize = static_cast<int32>(size);
    mData = DirectSoundSlots::PrepareMemory(slot, size);
    // Has to be copied before DeriveFormat, which reads mWaveFormat.
    mWaveFormat = *format;
    DeriveFormat();
    mKind = (flags & DSBCAPS_STATIC) != 0 ? kStatic : kStreaming;
}

// Duplicates a buffer into another slot. The samples are copied into that slot's own memory, so
// later writes to one buffer do not reach the other. Settings and cursors come along, but the
// source's queue, playing state, 3D companion and device do not.
IDirectSoundBuffer_Mac::IDirectSoundBuffer_Mac(int slot, const IDirectSoundBuffer_Mac& source)
    : mKind(source.mKind), mVolume(source.mVolume), mFrequency(source.mFrequency), mPan(source.mPan),
      mLooping(source.mLooping.load()), mSize(source.mSize), mStreamFormat(source.mStreamFormat),
      mWaveFormat(source.mWaveFormat), mStart(source.mStart.load()), mNext(source.mNext.load()),
      mChunkLength(source.mChunkLength.load()), mWrap(source.mWrap.load()), mSlot(slot)
{
    mData = DirectSoundSlots::PrepareMemory(slot, static_cast<uint32>(mSize));
    std::memcpy(mData, source.mData, static_cast<size_t>(mSize));
}

IDirectSoundBuffer_Mac::~IDirectSoundBuffer_Mac()
{
    if (mKind != kPrimary)
        Stop();
    // No callback reaches the buffer from here on; any queue still attached
    // (a primary buffer never has one) goes back to the bank.
    ReleaseQueue();
    if (m3DBuffer != nullptr)
        m3DBuffer->MacSetBuffer(nullptr);
    // The slot is emptied only while it still names this buffer, so another buffer registered
    // there stays.
    IDirectSoundBuffer_Mac*& entry = DirectSoundSlots::BufferEntry(mSlot);
    if (entry == this)
        entry = nullptr;
    // Comes last, since this reference may be the one that keeps the device alive.
    if (mDevice != nullptr)
        mDevice->Release();
}

// Translates the wave format for the AudioQueue and resets the values that follow from it. For
// 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes; uncompressed PCM has one frame per packet, so the
// packet size is the same.
void IDirectSoundBuffer_Mac::DeriveFormat()
{
    const uint32 bytesPerFrame = (mWaveFormat.wBitsPerSample / 8u) * mWaveFormat.nChannels;
    mStreamFormat = AudioStreamBasicDescription{};
    mStreamFormat.mSampleRate = static_cast<double>(mWaveFormat.nSamplesPerSec);
    mStreamFormat.mFormatID = kAudioFormatLinearPCM;
    mStreamFormat.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    mStreamFormat.mBytesPerPacket = bytesPerFrame;
    mStreamFormat.mBytesPerFrame = bytesPerFrame;
    mStreamFormat.mFramesPerPacket = 1;
    mStreamFormat.mChannelsPerFrame = mWaveFormat.nChannels;
    mStreamFormat.mBitsPerChannel = mWaveFormat.wBitsPerSample;
    mFrequency = mWaveFormat.nSamplesPerSec;
    mChunkLength = MacChunkLength(mFrequency, mWaveFormat.wBitsPerSample, mWaveFormat.nChannels);
    mStart = 0;
    // Play queues the chunk at mStart itself, so the callback's first chunk is the one after it.
    mNext = mChunkLength.load();
}

// Returns the bytes per chunk, using integer division from left to right. For 44100 Hz, 16-bit
// stereo: 44100 / 2 = 22050, * 2 = 44100, / 1000 = 44, * 500 = 22000. The result is a multiple of
// 500, so frames of 1, 2 or 4 bytes are never split. Low rates can give 0: 1000 Hz, 16-bit mono
// ends as 500 / 1000 = 0.
uint32 IDirectSoundBuffer_Mac::MacChunkLength(uint32 rate, uint32 bits, uint32 channels)
{
    const uint32 bytes = bits / 8;
    // Fewer than 8 bits would otherwise divide by zero below.
    if (bytes == 0)
        return 0;
    return rate / bytes * channels / 1000 * 500;
}

// Turns hundredths of a decibel into a linear gain, in whole decibels. -650 becomes 6 steps and a
// gain of about 0.50, and -699 gives the same; above -100 the gain stays 1.
float IDirectSoundBuffer_Mac::MacVolumeGain(int32 volume)
{
    if (volume == kSilentVolume)
        return 0.0f;
    if (volume > -100)
        return 1.0f;
    const int32 decibels = std::abs(volume / 100);
    float gain = 1.0f;
    for (int32 step = 0; step < decibels; ++step)
        gain = static_cast<float>(static_cast<double>(gain) * kOneDecibel);
    return gain;
}

HRESULT IDirectSoundBuffer_Mac::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_NOINTERFACE;
    *object = nullptr;
    // The casts to the interface type matter: the caller turns the void pointer back into that
    // interface, and in a class with several bases its address may differ from the object's.
    if (iid == IID_IDirectSound3DBuffer)
        *object = static_cast<IDirectSound3DBuffer*>(MacCreate3DBuffer());
    else if (iid == IID_IDirectSound3DListener && mDevice != nullptr)
        *object = static_cast<IDirectSound3DListener*>(mDevice->MacGet3DListener());
    else if (iid == IID_IDirectSoundBuffer8)
    {
        AddRef();
        *object = static_cast<IDirectSoundBuffer8*>(this);
    }
    return *object != nullptr ? DS_OK : E_NOINTERFACE;
}

// The count is kept by IUnknown_Mac; this override sends calls made through the buffer interface
// there.
ULONG IDirectSoundBuffer_Mac::AddRef()
{
    return IUnknown_Mac::AddRef();
}

ULONG IDirectSoundBuffer_Mac::Release()
{
    return IUnknown_Mac::Release();
}

HRESULT IDirectSoundBuffer_Mac::GetCaps(DSBCAPS* caps)
{
    if (caps == nullptr)
        return DSERR_INVALIDPARAM;
    *caps = DSBCAPS{};
    caps->dwSize = sizeof(DSBCAPS);
    caps->dwBufferBytes = static_cast<DWORD>(mSize);
    return DS_OK;
}

// Positions move in whole chunks: play is the start of the chunk queued last, not the sample being
// heard. A new 44100 Hz, 16-bit stereo buffer reports play 0 and write 22000 + 22000 = 44000.
HRESULT IDirectSoundBuffer_Mac::GetCurrentPosition(DWORD* play, DWORD* write)
{
    if (play != nullptr)
        *play = static_cast<DWORD>(mStart);
    if (write != nullptr)
        *write = static_cast<DWORD>(mNext + mChunkLength);
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD*)
{
    // The size must match exactly; a larger allocation is refused too.
    if (format == nullptr || sizeAllocated != sizeof(WAVEFORMATEX))
        return DSERR_INVALIDPARAM;
    *format = mWaveFormat;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::GetVolume(LONG* volume)
{
    if (volume != nullptr)
        *volume = mVolume;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::GetPan(LONG* pan)
{
    if (pan != nullptr)
        *pan = mPan;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::GetFrequency(DWORD* frequency)
{
    if (frequency != nullptr)
        *frequency = mFrequency;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::GetStatus(DWORD* status)
{
    if (status == nullptr)
        return DSERR_INVALIDPARAM;
    *status = 0;
    // Playing needs all three: not stopped, a queue attached and a chunk under way. Looping is
    // reported only together with playing.
    if (!mStopped && mQueue.load() != nullptr && mPlaying)
        *status = DSBSTATUS_PLAYING | (mLooping ? DSBSTATUS_LOOPING : 0);
    if (mData == nullptr)
        *status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstLength,
                                     void** second, DWORD* secondLength, DWORD flags)
{
    const DWORD size = static_cast<DWORD>(mSize);
    // A size of 0 fails here for any offset, so the modulo further down cannot divide by zero.
    if (bytes > size || offset >= size || first == nullptr || firstLength == nullptr)
        return DSERR_INVALIDPARAM;
    // What the queue copied before is read before it is written over.
    mHandOver.fetch_add(1);
    if (second != nullptr)
        *second = nullptr;
    if (secondLength != nullptr)
        *secondLength = 0;
    if ((flags & DSBLOCK_ENTIREBUFFER) != 0)
    {
        *first = mData;
        *firstLength = size;
        return DS_OK;
    }
    // The write cursor may lie past the end after a position set near it.
    if ((flags & DSBLOCK_FROMWRITECURSOR) != 0)
        offset = static_cast<DWORD>(mNext % size);
    *first = mData + offset;
    // offset is below size here, so the subtraction cannot wrap. With size 1000, offset 800 and
    // 500 bytes, the first range is 200 bytes at 800 and the second 300 bytes at 0.
    if (size - offset >= bytes)
    {
        *firstLength = bytes;
        return DS_OK;
    }
    *firstLength = size - offset;
    if (second != nullptr)
        *second = mData;
    if (secondLength != nullptr)
        *secondLength = bytes - *firstLength;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::Unlock(void*, DWORD, void*, DWORD)
{
    // The samples written under the lock are the queue's to copy from here.
    mHandOver.fetch_add(1);
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::Play(DWORD, DWORD, DWORD flags)
{
    // Cleared before any chunk is queued, because the callback ends playback when it finds the
    // flag set.
    mStopped = false;
    if (mKind == kPrimary)
        return DS_OK;
    // A queue left from a sound that played to its end is used again; only after Stop is a new one
    // needed.
    if (mQueue.load() == nullptr)
    {
        AudioQueueRef queue = IDirectSound_Mac::MacAudioQueueBankAllocate(mStreamFormat, this);
        if (queue == nullptr)
            return DSERR_OUTOFMEMORY;
        mQueue = queue;
    }
    // A buffer already playing is left alone, since another start would queue a second chunk
    // beside the running one.
    if (!mPlaying)
        MacPlaySndBuffer((flags & DSBPLAY_LOOPING) != 0);
    return DS_OK;
}

// Starts the queue and hands it the chunk at mStart. If starting or allocating fails, it returns
// with mPlaying unchanged.
void IDirectSoundBuffer_Mac::MacPlaySndBuffer(bool looping)
{
    AudioQueueRef queue = mQueue;
    if (queue == nullptr)
        return;
    // Worked out again because the frequency or format may have changed since the last start.
    mChunkLength = MacChunkLength(mFrequency, mWaveFormat.wBitsPerSample, mWaveFormat.nChannels);
    if (AudioQueueStart(queue, nullptr) != kAudioQueueNoErr)
        return;
    AudioQueueBufferRef buffer = nullptr;
    // Asks for at least one byte, as the chunk length can be 0. The capacity chosen here limits
    // every later chunk that reuses this buffer.
    if (AudioQueueAllocateBuffer(queue, std::max<uint32>(mChunkLength, 1), &buffer) != kAudioQueueNoErr)
        return;
    mLooping = looping;
    // Set first: the chunk may play out before the enqueue returns.
    mPlaying = true;
    QueueChunk(queue, buffer, mStart, mChunkLength);
}

// Cuts a chunk to what the samples hold. With mSize 50000, offset 44000 and length 22000 it
// returns 6000; an offset at or past the end returns 0.
uint32 IDirectSoundBuffer_Mac::ChunkAt(int64 offset, uint32 length) const
{
    if (offset < 0 || offset >= mSize)
        return 0;
    return static_cast<uint32>(std::min<int64>(length, mSize - offset));
}

void IDirectSoundBuffer_Mac::QueueChunk(AudioQueueRef queue, AudioQueueBufferRef buffer, int64 offset,
                                        uint32 length)
{
    // Also held to the queue buffer's capacity, since mChunkLength may have grown after it was
    // allocated.
    const uint32 bytes = std::min(ChunkAt(offset, length), buffer->mAudioDataBytesCapacity);
    // This step and the one after the copy pair with those in Unlock and Lock. The count itself is
    // not used; the atomic steps order the copy against the caller's writes.
    mHandOver.fetch_add(1);
    if (bytes > 0)
        std::memcpy(buffer->mAudioData, mData + offset, bytes);
    mHandOver.fetch_add(1);
    // Must be set before the enqueue, as it tells the queue how much of the buffer is filled.
    buffer->mAudioDataByteSize = bytes;
    // No callback follows for a refused chunk, so playback counts as ended here.
    if (AudioQueueEnqueueBuffer(queue, buffer, 0, nullptr) != kAudioQueueNoErr)
        mPlaying = false;
}

// Static entry point for the queue; userData must be the buffer that Play passed to the bank.
void IDirectSoundBuffer_Mac::AudioBufferCallback(void* userData, AudioQueueRef queue,
                                                 AudioQueueBufferRef buffer)
{
    if (userData != nullptr)
        static_cast<IDirectSoundBuffer_Mac*>(userData)->OnBufferDone(queue, buffer);
}

// Picks the next chunk when one has played out. Looping with mSize 50000 and a chunk of 22000, the
// starts run 0, 22000, 44000 (cut to 6000), then 0 again. Without looping, the callback after the
// cut chunk ends playback.
void IDirectSoundBuffer_Mac::OnBufferDone(AudioQueueRef queue, AudioQueueBufferRef buffer)
{
    // mNext goes back to 0 when the final chunk is queued, so this callback means that chunk has
    // now played.
    if (mNext == 0 && !mLooping)
    {
        mPlaying = false;
        return;
    }
    uint32 length = mChunkLength;
    const int64 next = mNext;
    // Strictly less: a chunk that ends exactly at mSize is already the last one and takes the
    // other branch.
    if (next + length < mSize)
    {
        // Set when the previous chunk reached the end of a looping buffer, so this one begins at
        // the start.
        if (mWrap)
        {
            mWrap = false;
            mStart = 0;
            mNext = length;
        }
        else
        {
            mStart = next;
            mNext = next + length;
        }
    }
    else
    {
        // The chunk reaching the end is cut there; empty when the end is
        // already behind it (a buffer shorter than one chunk).
        mStart = next;
        mNext = 0;
        length = ChunkAt(next, static_cast<uint32>(std::max<int64>(0, mSize - next)));
        mWrap = mLooping.load();
    }
    // Tested just before queueing, so a Stop made while this callback runs keeps it from adding
    // another chunk.
    if (mStopped)
    {
        mPlaying = false;
        return;
    }
    QueueChunk(queue, buffer, mStart, length);
}

// Moves both cursors. An idle buffer begins there on its next Play; a playing one queues a chunk
// from the new position at once. At or past the end, ChunkAt finds nothing to copy.
HRESULT IDirectSoundBuffer_Mac::SetCurrentPosition(DWORD position)
{
    mStart = position;
    // Widened first, so a large position cannot overflow 32 bits in the sum.
    mNext = static_cast<int64>(position) + mChunkLength;
    if (mQueue.load() != nullptr && !mStopped && mPlaying)
        MacPlaySndBuffer(mLooping);
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::SetFormat(const WAVEFORMATEX* format)
{
    if (format == nullptr)
        return DSERR_INVALIDPARAM;
    mWaveFormat = *format;
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::SetVolume(LONG volume)
{
    // An unchanged value is not sent to the queue again.
    if (volume != mVolume)
    {
        mVolume = volume;
        MacApplyVolumeAndPan();
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer_Mac::SetPan(LONG pan)
{
    if (pan != mPan)
    {
        mPan = pan;
        MacApplyVolumeAndPan();
    }
    return DS_OK;
}

// Sends the stored levels to the queue, if there is one. A pan of -5000 becomes -0.5, and a volume
// of -600 a gain of about 0.5.
void IDirectSoundBuffer_Mac::MacApplyVolumeAndPan()
{
    AudioQueueRef queue = mQueue;
    if (queue == nullptr)
        return;
    AudioQueueSetParameter(queue, kAudioQueueParam_Pan, static_cast<float>(mPan) / kPanScale);
    AudioQueueSetParameter(queue, kAudioQueueParam_Volume, MacVolumeGain(mVolume));
}

HRESULT IDirectSoundBuffer_Mac::Stop()
{
    if (!mStopped && mQueue.load() != nullptr && mPlaying)
        mLooping = false;
    // Raised before the queue is released, so a callback still in progress does not queue more.
    // The cursors stay, and the next Play starts again at mStart.
    mStopped = true;
    ReleaseQueue();
    return DS_OK;
}

void IDirectSoundBuffer_Mac::ReleaseQueue()
{
    // Disposing waits for a callback in progress, so none runs afterwards.
    IDirectSound_Mac::MacAudioQueueBankRelease(mQueue.exchange(nullptr));
    mPlaying = false;
}

void IDirectSoundBuffer_Mac::MacSetDirectSound(IDirectSound_Mac* device)
{
    // The new device is counted before the old one is released; otherwise setting the same device
    // again could destroy it in between.
    if (device != nullptr)
        device->AddRef();
    if (mDevice != nullptr)
        mDevice->Release();
    mDevice = device;
}

// Makes the companion on first request. The buffer's own pointer is not counted: its destructor
// only unlinks the companion and does not release it.
IDirectSound3DBuffer_Mac* IDirectSoundBuffer_Mac::MacCreate3DBuffer()
{
    if (m3DBuffer == nullptr)
    {
        m3DBuffer = new IDirectSound3DBuffer_Mac;
        m3DBuffer->MacSetBuffer(this);
    }
    return m3DBuffer;
}

void IDirectSoundBuffer_Mac::MacForget3DBuffer(IDirectSound3DBuffer_Mac* companion)
{
    // Compared first, so a call for some other companion leaves the current link in place.
    if (m3DBuffer == companion)
        m3DBuffer = nullptr;
}

void IDirectSoundBuffer_Mac::MacSetPanVolumeMultipliers(float, float, float)
{
    // The gains are the companion's to compute; the output keeps the
    // buffer's own volume and pan.
    MacApplyVolumeAndPan();
}
