/*
 * Abstract interface of the sound device, through which callers make and duplicate buffers without
 * knowing the implementing class. Lifetime is counted through IUnknown; results come back as
 * HRESULT and data through pointers.
 */
#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"
#include "Platform/ZTK/IUnknown.h"

// A forward declaration suffices, as only pointers to buffers appear here.
class IDirectSoundBuffer8;

// The DirectSound 8 device.
class IDirectSound : public IUnknown
{
public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** buffer,
                                      IUnknown* outer) = 0;
    virtual HRESULT GetCaps(DSCAPS* caps) = 0;
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer8* source, IDirectSoundBuffer8** duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(void* window, DWORD level) = 0;
    virtual HRESULT Compact() = 0;
    virtual HRESULT GetSpeakerConfig(DWORD* config) = 0;
    virtual HRESULT SetSpeakerConfig(DWORD config) = 0;
    virtual HRESULT Initialize(const GUID* device) = 0;
};
