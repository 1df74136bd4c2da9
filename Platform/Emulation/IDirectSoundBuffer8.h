/*
 * Declares the DirectSound 8 buffer interface: format and level settings, play control, and the
 * lock and unlock pair through which samples are written.
 */
#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"
#include "Platform/ZTK/IUnknown.h"

// A DirectSound 8 sound buffer.
class IDirectSoundBuffer8 : public IUnknown
{
public:
    virtual HRESULT GetCaps(DSBCAPS* caps) = 0;
    // Both positions are byte offsets, not sample counts.
    virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format, DWORD sizeAllocated, DWORD* sizeWritten) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT Initialize(IUnknown* device, const DSBUFFERDESC* description) = 0;
    // Gives up to two ranges, because a request that runs past the end continues at the start of
    // the buffer.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** first, DWORD* firstLength, void** second,
                         DWORD* secondLength, DWORD flags) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    // In hundredths of a decibel, from 0 for full level down to -10000 for silence.
    virtual HRESULT SetVolume(LONG volume) = 0;
    // From -10000 for left to 10000 for right.
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT Stop() = 0;
    // Ends the access opened by Lock; the pointers from Lock should not be used afterwards.
    virtual HRESULT Unlock(void* first, DWORD firstLength, void* second, DWORD secondLength) = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetFX(DWORD count, void* effects, DWORD* results) = 0;
    virtual HRESULT AcquireResources(DWORD flags, DWORD count, DWORD* results) = 0;
    virtual HRESULT GetObjectInPath(REFGUID object, DWORD index, REFGUID iid, void** out) = 0;
};
