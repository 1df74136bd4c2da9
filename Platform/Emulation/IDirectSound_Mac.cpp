/*
 * Creates and duplicates emulated sound buffers, reports the device's capabilities, and hands out
 * audio queues from a bank shared by the process. A new buffer is checked, matched with the first
 * empty slot of DirectSoundSlots and then adopted, which links it to the device and fills the
 * slot. Queues are kept apart from slots: MacAudioQueueBankAllocate takes an empty bank entry and
 * MacAudioQueueBankRelease empties it again, so GetCaps can count empty entries as free voices. A
 * file-local pointer names the current device.
 */
#include "Platform/Emulation/IDirectSound_Mac.h"

#include "Platform/Emulation/AudioQueue.h"
#include "Platform/Emulation/DSCopyOut.h"
#include "Platform/Emulation/DirectSoundSlots.h"
#include "Platform/Emulation/IDirectSound3DListener_Mac.h"
#include "Platform/Emulation/IDirectSoundBuffer_Mac.h"

#include <cstring>

namespace
{
IDirectSound_Mac* s_IDirectSound_Mac = nullptr;

constexpr DWORD kCapsFlags = 0xF7F;
constexpr DWORD kMinRate = 8000;
constexpr DWORD kMaxRate = 48000;
constexpr DWORD kHardwareMixingBuffers = 32;
constexpr DWORD kHardware3DBuffers = 2;
} // namespace

IDirectSound_Mac::IDirectSound_Mac()
{
    DirectSoundSlots::ClearBuffers();
    s_IDirectSound_Mac = this;
}

IDirectSound_Mac::~IDirectSound_Mac()
{
    for (int index = 0; index < DirectSoundSlots::kQueueCount; ++index)
    {
        // The entry is taken by reference, so writing null below empties the bank itself and a
        // later device finds no disposed queue in it.
        AudioQueueRef& entry = DirectSoundSlots::QueueEntry(index);
        if (entry != nullptr)
            AudioQueueDispose(entry, true);
        entry = nullptr;
    }
    if (mListener != nullptr)
    {
        IDirectSound3DListener_Mac* listener = mListener;
        // The member is cleared before the listener is unlinked and released. If that release
        // leads back into MacForgetListener, the comparison there finds no match and changes
        // nothing.
        mListener = nullptr;
        listener->MacSetDirectSound(nullptr);
        listener->Release();
    }
    // A device made later has replaced this pointer, and its registration must survive the end of
    // an older one.
    if (s_IDirectSound_Mac == this)
        s_IDirectSound_Mac = nullptr;
}

HRESULT IDirectSound_Mac::QueryInterface(REFIID, void** object)
{
    return DSNoInterface(object);
}

ULONG IDirectSound_Mac::AddRef()
{
    return IUnknown_Mac::AddRef();
}

ULONG IDirectSound_Mac::Release()
{
    return IUnknown_Mac::Release();
}

bool IDirectSound_Mac::IsValidDescription(const DSBUFFERDESC& description)
{
    // A primary buffer passes whatever its size and format, so its format pointer may be null. The
    // tests below apply to secondary buffers.
    if ((description.dwFlags & DSBCAPS_PRIMARYBUFFER) != 0)
        return true;
    const WAVEFORMATEX* format = description.lpwfxFormat;
    return format != nullptr && (format->wBitsPerSample == 8 || format->wBitsPerSample == 16) &&
           format->nChannels != 0 && format->nSamplesPerSec != 0 && description.dwBufferBytes != 0 &&
           description.dwBufferBytes <= DSBSIZE_MAX;
}

HRESULT IDirectSound_Mac::CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** buffer,
                                            IUnknown*)
{
    if (description == nullptr || buffer == nullptr || !IsValidDescription(*description))
        return DSERR_INVALIDPARAM;
    // The slot is looked up before anything is allocated, so a full table fails with nothing to
    // undo. The entry itself is not written until Adopt.
    const int slot = DirectSoundSlots::FirstEmptyBuffer();
    if (slot < 0)
        return DSERR_OUTOFMEMORY;
    auto* made = new IDirectSoundBuffer_Mac(slot, description->dwBufferBytes, description->dwFlags,
                                            description->lpwfxFormat);
    return Adopt(made, slot, buffer);
}

HRESULT IDirectSound_Mac::DuplicateSoundBuffer(IDirectSoundBuffer8* source, IDirectSoundBuffer8** duplicate)
{
    // The cast gives null for a null source and for an object of another class, so one test below
    // covers both.
    auto* original = dynamic_cast<IDirectSoundBuffer_Mac*>(source);
    if (original == nullptr || duplicate == nullptr || !original->MacIsStatic())
        return DSERR_INVALIDPARAM;
    const int slot = DirectSoundSlots::FirstEmptyBuffer();
    if (slot < 0)
        return DSERR_OUTOFMEMORY;
    original->AddRef();
    return Adopt(new IDirectSoundBuffer_Mac(slot, *original), slot, duplicate);
}

// Last step for new and duplicated buffers alike. The link made here holds a reference to the
// device, so the device stays alive while a linked buffer still holds it.
HRESULT IDirectSound_Mac::Adopt(IDirectSoundBuffer_Mac* buffer, int slot, IDirectSoundBuffer8** out)
{
    buffer->AddRef();
    buffer->MacSetDirectSound(this);
    DirectSoundSlots::BufferEntry(slot) = buffer;
    *out = buffer;
    return DS_OK;
}

HRESULT IDirectSound_Mac::GetCaps(DSCAPS* caps)
{
    if (caps == nullptr)
        return DSERR_INVALIDPARAM;
    // Free voices are the empty entries of the queue bank: with 32 entries and one buffer playing,
    // 31 go into all three free counts.
    DWORD freeQueues = 0;
    for (int index = 0; index < DirectSoundSlots::kQueueCount; ++index)
        freeQueues += DirectSoundSlots::QueueEntry(index) == nullptr ? 1 : 0;
    // The size field belongs to the caller and is put back after the record is cleared, so the
    // fields not set below read as zero.
    const DWORD size = caps->dwSize;
    std::memset(caps, 0, sizeof(DSCAPS));
    caps->dwSize = size;
    caps->dwFlags = kCapsFlags;
    caps->dwMinSecondarySampleRate = kMinRate;
    caps->dwMaxSecondarySampleRate = kMaxRate;
    caps->dwPrimaryBuffers = 1;
    caps->dwMaxHwMixingAllBuffers = kHardwareMixingBuffers;
    caps->dwMaxHwMixingStaticBuffers = kHardwareMixingBuffers;
    caps->dwMaxHwMixingStreamingBuffers = kHardwareMixingBuffers;
    caps->dwFreeHwMixingAllBuffers = freeQueues;
    caps->dwFreeHwMixingStaticBuffers = freeQueues;
    caps->dwFreeHwMixingStreamingBuffers = freeQueues;
    caps->dwMaxHw3DAllBuffers = kHardware3DBuffers;
    return DS_OK;
}

IDirectSound3DListener_Mac* IDirectSound_Mac::MacGet3DListener()
{
    if (mListener == nullptr)
    {
        // The device keeps the listener's first reference and gives it up in its destructor.
        mListener = new IDirectSound3DListener_Mac;
        mListener->MacSetDirectSound(this);
    }
    return mListener;
}

void IDirectSound_Mac::MacForgetListener(IDirectSound3DListener_Mac* listener)
{
    if (mListener == listener)
        mListener = nullptr;
}

int IDirectSound_Mac::MacGetSoundBufferMaxCount()
{
    return DirectSoundSlots::kBufferCount;
}

IDirectSoundBuffer_Mac* IDirectSound_Mac::MacGetSoundBuffer(int index)
{
    if (index < 0 || index >= DirectSoundSlots::kBufferCount)
        return nullptr;
    return DirectSoundSlots::BufferEntry(index);
}

AudioQueueRef IDirectSound_Mac::MacAudioQueueBankAllocate(const AudioStreamBasicDescription& format,
                                                          IDirectSoundBuffer_Mac* buffer)
{
    for (int index = 0; index < DirectSoundSlots::kQueueCount; ++index)
    {
        AudioQueueRef& entry = DirectSoundSlots::QueueEntry(index);
        if (entry != nullptr)
            continue;
        // The new queue is written straight into the bank entry, which marks it as taken. On
        // failure the entry is set back to null and the next empty one is tried. The buffer is
        // passed as the callback's user data, so it must outlive the queue.
        if (AudioQueueNewOutput(&format, &IDirectSoundBuffer_Mac::AudioBufferCallback, buffer, nullptr,
                                nullptr, 0, &entry) != kAudioQueueNoErr)
        {
            entry = nullptr;
            continue;
        }
        const uint32 enable = 1;
        AudioQueueSetProperty(entry, kAudioQueueProperty_EnableTimePitch, &enable, sizeof(enable));
        return entry;
    }
    return nullptr;
}

void IDirectSound_Mac::MacAudioQueueBankRelease(AudioQueueRef queue)
{
    if (queue == nullptr)
        return;
    // The entry is found by comparing queues, and a queue that is not in the bank is still stopped
    // and disposed. The caller must not use the pointer afterwards.
    for (int index = 0; index < DirectSoundSlots::kQueueCount; ++index)
    {
        AudioQueueRef& entry = DirectSoundSlots::QueueEntry(index);
        if (entry == queue)
            entry = nullptr;
    }
    AudioQueueStop(queue, true);
    AudioQueueReset(queue);
    AudioQueueDispose(queue, true);
}

IDirectSound_Mac* IDirectSound_Mac::MacCurrent()
{
    return s_IDirectSound_Mac;
}
