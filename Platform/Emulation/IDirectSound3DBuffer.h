/*
 * Abstract interface for reading and changing the position, cone, distances, velocity and mode of
 * a 3D sound. Getters write through pointers, and setters take an apply argument that chooses
 * between taking effect at once and waiting for a later commit.
 */
#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"
#include "Platform/ZTK/IUnknown.h"

// The 3D parameters of a DirectSound buffer.
class IDirectSound3DBuffer : public IUnknown
{
public:
    // The emulated buffer reads dwSize first, so the caller must set it to sizeof(DS3DBUFFER) even
    // though the record is an output.
    virtual HRESULT GetAllParameters(DS3DBUFFER* parameters) = 0;
    virtual HRESULT GetConeAngles(DWORD* inside, DWORD* outside) = 0;
    virtual HRESULT GetConeOrientation(D3DVECTOR* orientation) = 0;
    virtual HRESULT GetConeOutsideVolume(LONG* volume) = 0;
    virtual HRESULT GetMaxDistance(D3DVALUE* distance) = 0;
    virtual HRESULT GetMinDistance(D3DVALUE* distance) = 0;
    virtual HRESULT GetMode(DWORD* mode) = 0;
    virtual HRESULT GetPosition(D3DVECTOR* position) = 0;
    virtual HRESULT GetVelocity(D3DVECTOR* velocity) = 0;
    // Replaces all parameters in one step, with the same dwSize requirement. DS3D_DEFERRED lets
    // several changes be gathered before they are applied.
    virtual HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) = 0;
    virtual HRESULT SetConeAngles(DWORD inside, DWORD outside, DWORD apply) = 0;
    virtual HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetConeOutsideVolume(LONG volume, DWORD apply) = 0;
    virtual HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT SetMode(DWORD mode, DWORD apply) = 0;
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
};
