#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/tests/FakeTextureSurface.h"
#include "Platform/DirectX/IDirectDraw7.h"

#include <vector>

// A DirectDraw object that makes FakeTextureSurface chains and records every
// description it was asked for. Not deleted by its last release, so that a
// test can check the count.
class FakeTextureDirectDraw : public IDirectDraw7
{
public:
    HRESULT QueryInterface(REFIID, void**) override { return DD_OK; }
    ULONG AddRef() override { return ++mRefCount; }
    ULONG Release() override { return --mRefCount; }
    HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface, IUnknown*) override
    {
        mDescriptions.push_back(*description);
        if (mFailCreation)
            return HRESULT(0x8876017C);
        mSurfaces.push_back(new FakeTextureSurface(*description, 0, mLiveSurfaces));
        *surface = mSurfaces.back();
        return DD_OK;
    }
    HRESULT GetCaps(DDCAPS*, DDCAPS*) override { return DD_OK; }
    HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2*, DWORD) override { return DD_OK; }

    // The most recently created surface; valid while the store holds it.
    FakeTextureSurface& Last() { return *mSurfaces.back(); }

    ULONG mRefCount = 1;
    bool mFailCreation = false;
    int mLiveSurfaces = 0;
    std::vector<DDSURFACEDESC2> mDescriptions;
    std::vector<FakeTextureSurface*> mSurfaces;
};
