#pragma once
#include "Platform/Emulation/AudioQueueTypes.h"
#include "Platform/Emulation/IDirectSound.h"
#include "Platform/ZTK/IUnknown_Mac.h"

class IDirectSound3DListener_Mac;
class IDirectSoundBuffer_Mac;

// The emulated DirectSound device. One exists at a time; its buffers play
// through the process-wide bank of audio queues.
class IDirectSound_Mac : public IDirectSound, public IUnknown_Mac
{
public:
    IDirectSound_Mac();
    IDirectSound_Mac(const IDirectSound_Mac&) = delete;
    IDirectSound_Mac& operator=(const IDirectSound_Mac&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** buffer,
                              IUnknown* outer) override;
    HRESULT GetCaps(DSCAPS* caps) override;
    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer8* source, IDirectSoundBuffer8** duplicate) override;
    HRESULT SetCooperativeLevel(void*, DWORD) override { return DS_OK; }
    HRESULT Compact() override { return DS_OK; }
    HRESULT GetSpeakerConfig(DWORD*) override { return DS_OK; }
    HRESULT SetSpeakerConfig(DWORD) override { return DS_OK; }
    HRESULT Initialize(const GUID*) override { return DS_OK; }
    ~IDirectSound_Mac() override;

    // Made on first demand; handed out without a reference.
    IDirectSound3DListener_Mac* MacGet3DListener();
    // The listener going away of its own accord.
    void MacForgetListener(IDirectSound3DListener_Mac* listener);

    static int MacGetSoundBufferMaxCount();
    static IDirectSoundBuffer_Mac* MacGetSoundBuffer(int index);
    // A new queue in the first empty entry of the bank that takes one, or null.
    static AudioQueueRef MacAudioQueueBankAllocate(const AudioStreamBasicDescription& format,
                                                   IDirectSoundBuffer_Mac* buffer);
    // Stops and disposes a queue and empties its entry for the next start.
    static void MacAudioQueueBankRelease(AudioQueueRef queue);
    static IDirectSound_Mac* MacCurrent();

private:
    static bool IsValidDescription(const DSBUFFERDESC& description);
    HRESULT Adopt(IDirectSoundBuffer_Mac* buffer, int slot, IDirectSoundBuffer8** out);

    IDirectSound3DListener_Mac* mListener = nullptr;
};
