/*
 * Declares the listener half of the DirectSound 3D interface: getters that copy parameters out,
 * setters that take an apply mode, and one call that commits what was deferred.
 */
#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"
#include "Platform/ZTK/IUnknown.h"

// The listener of a DirectSound device.
class IDirectSound3DListener : public IUnknown
{
public:
    // The caller sets dwSize in the record before the call, since the implementation checks it.
    virtual HRESULT GetAllParameters(DS3DLISTENER* parameters) = 0;
    virtual HRESULT GetDistanceFactor(D3DVALUE* factor) = 0;
    virtual HRESULT GetDopplerFactor(D3DVALUE* factor) = 0;
    virtual HRESULT GetOrientation(D3DVECTOR* front, D3DVECTOR* top) = 0;
    virtual HRESULT GetPosition(D3DVECTOR* position) = 0;
    virtual HRESULT GetRolloffFactor(D3DVALUE* factor) = 0;
    virtual HRESULT GetVelocity(D3DVECTOR* velocity) = 0;
    // As in each setter, apply is DS3D_IMMEDIATE or DS3D_DEFERRED; a deferred change waits for
    // CommitDeferredSettings.
    virtual HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) = 0;
    virtual HRESULT SetDistanceFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ, D3DVALUE topX,
                                   D3DVALUE topY, D3DVALUE topZ, DWORD apply) = 0;
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    // Ends a group of deferred changes, so that they take effect together.
    virtual HRESULT CommitDeferredSettings() = 0;
};
