#pragma once
#include "Platform/Emulation/AudioQueueTypes.h"
#include "Platform/Emulation/IDirectSoundBuffer8.h"
#include "Platform/ZTK/IUnknown_Mac.h"

#include <atomic>

class IDirectSound3DBuffer_Mac;
class IDirectSound_Mac;

// An emulated DirectSound buffer: samples in ordinary memory, played one
// chunk at a time through an audio queue of the bank. The queue's callback
// runs on the output's thread; every field it shares with the caller's
// thread is atomic.
class IDirectSoundBuffer_Mac : public IDirectSoundBuffer8, public IUnknown_Mac
{
public:
    // A new buffer in slot; the format is ignored for a primary buffer.
    IDirectSoundBuffer_Mac(int slot, DWORD size, DWORD flags, const WAVEFORMATEX* format);
    // A copy of a static buffer in slot, samples included.
    IDirectSoundBuffer_Mac(int slot, const IDirectSoundBuffer_Mac& source);
    IDirectSoundBuffer_Mac(const IDirectSoundBuffer_Mac&) = delete;
    IDirectSoundBuffer_Mac& operator=(const IDirectSoundBuffer_Mac&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetCaps(DSBCAPS* caps) override;
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
    HRESULT GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten) override;
    HRESULT GetVolume(LONG* volume) override;
    HRESULT GetPan(LONG* pan) override;
    HRESULT GetFrequency(DWORD* frequency) override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT Initialize(IUnknown*, const DSBUFFERDESC*) override { return DS_OK; }
    HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstLength, void** second,
                 DWORD* secondLength, DWORD flags) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT SetCurrentPosition(DWORD position) override;
    HRESULT SetFormat(const WAVEFORMATEX* format) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT SetPan(LONG pan) override;
    HRESULT SetFrequency(DWORD) override { return DS_OK; }
    HRESULT Stop() override;
    HRESULT Unlock(void* first, DWORD firstLength, void* second, DWORD secondLength) override;
    HRESULT Restore() override { return DS_OK; }
    HRESULT SetFX(DWORD, void*, DWORD*) override { return DS_OK; }
    HRESULT AcquireResources(DWORD, DWORD, DWORD*) override { return DS_OK; }
    HRESULT GetObjectInPath(REFGUID, DWORD, REFGUID, void**) override { return DS_OK; }
    ~IDirectSoundBuffer_Mac() override;

    IDirectSound3DBuffer_Mac* MacCreate3DBuffer();
    IDirectSound3DBuffer_Mac* MacGet3DBuffer() const { return m3DBuffer; }
    // The companion going away of its own accord.
    void MacForget3DBuffer(IDirectSound3DBuffer_Mac* companion);
    IDirectSound_Mac* MacGetDirectSound() const { return mDevice; }
    // Holds one reference to the device.
    void MacSetDirectSound(IDirectSound_Mac* device);
    void MacSetPanVolumeMultipliers(float left, float right, float distance);
    bool MacIsStatic() const { return mKind == kStatic; }
    AudioQueueRef MacGetAudioQueue() const { return mQueue; }

    // The chunk length in bytes for a format: about an eighth of a second of
    // 16-bit samples.
    static uint32 MacChunkLength(uint32 rate, uint32 bits, uint32 channels);
    // The queue gain of a volume in hundredths of a decibel.
    static float MacVolumeGain(int32 volume);
    static void AudioBufferCallback(void* userData, AudioQueueRef queue, AudioQueueBufferRef buffer);

private:
    enum eKind : int32
    {
        kPrimary = 1,
        kStatic = 2,
        kStreaming = 3
    };

    void DeriveFormat();
    void MacPlaySndBuffer(bool looping);
    void MacApplyVolumeAndPan();
    void ReleaseQueue();
    // Bytes of the chunk at offset that lie inside the samples.
    uint32 ChunkAt(int64 offset, uint32 length) const;
    void QueueChunk(AudioQueueRef queue, AudioQueueBufferRef buffer, int64 offset, uint32 length);
    void OnBufferDone(AudioQueueRef queue, AudioQueueBufferRef buffer);

    std::atomic<bool> mPlaying{false};
    std::atomic<AudioQueueRef> mQueue{nullptr};
    eKind mKind = kStreaming;
    int32 mVolume = 0;
    uint32 mFrequency = 0;
    int32 mPan = 0;
    std::atomic<bool> mLooping{false};
    uint8* mData = nullptr;
    int32 mSize = 0;
    AudioStreamBasicDescription mStreamFormat{};
    WAVEFORMATEX mWaveFormat{};
    std::atomic<int64> mStart{0};
    std::atomic<int64> mNext{0};
    std::atomic<uint32> mChunkLength{0};
    std::atomic<bool> mWrap{false};
    std::atomic<bool> mStopped{false};
    // Hands the samples between the caller's writes and the queue's copies:
    // both sides step it around each access.
    std::atomic<uint32> mHandOver{0};
    IDirectSound3DBuffer_Mac* m3DBuffer = nullptr;
    IDirectSound_Mac* mDevice = nullptr;
    int mSlot;
};
