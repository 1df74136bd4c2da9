#pragma once
#include "Platform/Emulation/DS3DPositionGains.h"
#include "Platform/Emulation/IDirectSound3DBuffer.h"

#include <array>

class IDirectSound3DListener_Mac;
class IDirectSoundBuffer_Mac;

// The 3D companion of an emulated buffer: keeps the 3D parameters, marks
// what changed, and on a committed change of position hands the gains the
// position gives to its buffer.
class IDirectSound3DBuffer_Mac : public IDirectSound3DBuffer
{
public:
    enum eChange
    {
        kPositionChanged,
        kVelocityChanged,
        kConeAnglesChanged,
        kConeOrientationChanged,
        kConeOutsideVolumeChanged,
        kModeChanged,
        kChangeCount
    };

    IDirectSound3DBuffer_Mac();
    IDirectSound3DBuffer_Mac(const IDirectSound3DBuffer_Mac&) = delete;
    IDirectSound3DBuffer_Mac& operator=(const IDirectSound3DBuffer_Mac&) = delete;
    ~IDirectSound3DBuffer_Mac() override;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetAllParameters(DS3DBUFFER* parameters) override;
    HRESULT GetConeAngles(DWORD* inside, DWORD* outside) override;
    HRESULT GetConeOrientation(D3DVECTOR* orientation) override;
    HRESULT GetConeOutsideVolume(LONG* volume) override;
    HRESULT GetMaxDistance(D3DVALUE* distance) override;
    HRESULT GetMinDistance(D3DVALUE* distance) override;
    HRESULT GetMode(DWORD* mode) override;
    HRESULT GetPosition(D3DVECTOR* position) override;
    HRESULT GetVelocity(D3DVECTOR* velocity) override;
    HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) override;
    HRESULT SetConeAngles(DWORD inside, DWORD outside, DWORD apply) override;
    HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetConeOutsideVolume(LONG volume, DWORD apply) override;
    HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) override;
    HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) override;
    HRESULT SetMode(DWORD mode, DWORD apply) override;
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;

    // Not counted; cleared when the buffer goes first.
    void MacSetBuffer(IDirectSoundBuffer_Mac* buffer) { mBuffer = buffer; }
    IDirectSoundBuffer_Mac* MacGetBuffer() const { return mBuffer; }
    void MacUpdateListener();
    // With the position changed: hands the gains to the buffer and clears it.
    void MacApplyPosition(const IDirectSound3DListener_Mac& listener);
    bool MacIsChanged(eChange change) const { return mChanged[change]; }
    void MacMarkChanged(eChange change) { mChanged[change] = true; }
    // What the last applied position gave.
    const sDS3DPositionGains& MacLastGains() const { return mGains; }

private:
    template <typename Store> HRESULT Set(DWORD apply, eChange change, Store store);

    int64 mRefCount = 1;
    DS3DBUFFER mParameters{};
    IDirectSoundBuffer_Mac* mBuffer = nullptr;
    std::array<bool, kChangeCount> mChanged{};
    sDS3DPositionGains mGains{1.0f, 1.0f, 1.0f};
};
