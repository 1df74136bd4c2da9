/*
 * Declares the Mac listener, in which setters fill a parameter record and a set of changed marks,
 * and a commit turns these into a matrix and passes it on to the buffers.
 */
#pragma once
#include "HBFrame/Graphic/KorGLHelp/matrix44.h"
#include "Platform/Emulation/IDirectSound3DListener.h"

#include <array>

class IDirectSound3DBuffer_Mac;
class IDirectSound_Mac;

// The emulated device's one listener: keeps the listener parameters and the
// matrix that turns a buffer's position into the listener's view, and
// commits the buffers' deferred changes.
class IDirectSound3DListener_Mac : public IDirectSound3DListener
{
public:
    // Values index mChanged, so kChangeCount has to stay last to give the array its size.
    enum eChange
    {
        kDistanceFactorChanged,
        kDopplerFactorChanged,
        // Covers position and orientation together, as either one outdates the matrix.
        kMatrixChanged,
        kRolloffFactorChanged,
        kVelocityChanged,
        kChangeCount
    };

    IDirectSound3DListener_Mac();
    // A copy would carry the same device pointer and report itself to that device when destroyed.
    IDirectSound3DListener_Mac(const IDirectSound3DListener_Mac&) = delete;
    IDirectSound3DListener_Mac& operator=(const IDirectSound3DListener_Mac&) = delete;
    ~IDirectSound3DListener_Mac() override;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetAllParameters(DS3DLISTENER* parameters) override;
    HRESULT GetDistanceFactor(D3DVALUE* factor) override;
    HRESULT GetDopplerFactor(D3DVALUE* factor) override;
    HRESULT GetOrientation(D3DVECTOR* front, D3DVECTOR* top) override;
    HRESULT GetPosition(D3DVECTOR* position) override;
    HRESULT GetRolloffFactor(D3DVALUE* factor) override;
    HRESULT GetVelocity(D3DVECTOR* velocity) override;
    HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) override;
    HRESULT SetDistanceFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ, D3DVALUE topX, D3DVALUE topY,
                           D3DVALUE topZ, DWORD apply) override;
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT CommitDeferredSettings() override;

    // Not counted; cleared when the device goes first.
    void MacSetDirectSound(IDirectSound_Mac* device) { mDevice = device; }
    void MacCommitDeferredBufferSettings(IDirectSound3DBuffer_Mac* companion);
    // Applies the position of the companions marked as moved and skips the rest.
    void MacProcess3DBuffers();
    // Also marks the companions as moved, so MacProcess3DBuffers should follow for the gains to
    // catch up.
    void MacCreateListenerMatrix();
    // Reflects the last rebuild; a placement still deferred is not in it yet.
    const matrix44& MacGetMatrix() const { return mMatrix; }
    bool MacIsChanged(eChange change) const { return mChanged[change]; }

private:
    // Both templates are defined in the .cpp file, so they can only be instantiated there.
    template <typename Store> HRESULT SetFactor(DWORD apply, eChange change, Store store);
    template <typename Store> HRESULT SetPlacement(DWORD apply, Store store);

    // Starts at 1: whoever creates the listener owns that reference and gives it up with Release.
    int32 mRefCount = 1;
    DS3DLISTENER mParameters{};
    IDirectSound_Mac* mDevice = nullptr;
    matrix44 mMatrix{};
    std::array<bool, kChangeCount> mChanged{};
};
