/*
 * Creates the DirectDraw object and answers the questions asked of it at start-up. Surfaces come
 * from CreateSurface and the Direct3D object from QueryInterface, while GetDeviceIdentifier looks
 * up the display's graphics hardware and passes its ids on to MacOpenGL.
 */
#include "Platform/DirectX/CDirectDraw7.h"

#include "Platform/DirectX/CDirect3D7.h"
#include "Platform/DirectX/CDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/Tools/MacDisplay.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr uint32 kDeviceGUIDWord = 0x4D414353;
}

HRESULT DirectDrawCreateEx(GUID*, void** object, REFIID, IUnknown*)
{
    *object = static_cast<IDirectDraw7*>(new CDirectDraw7());
    return DD_OK;
}

CDirectDraw7::CDirectDraw7()
{
    // The creator's reference; the matching Release deletes the object.
    AddRef();
}

HRESULT CDirectDraw7::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    // Any other identifier leaves null in the result while the call still returns DD_OK, so the
    // pointer tells the caller whether the interface was found.
    if (iid == IID_IDirect3D7)
    {
        auto* direct3D = new CDirect3D7();
        direct3D->AddRef();
        *object = static_cast<IDirect3D7*>(direct3D);
    }
    return DD_OK;
}

ULONG CDirectDraw7::AddRef()
{
    return ++mRefCount;
}

ULONG CDirectDraw7::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

HRESULT CDirectDraw7::CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface, IUnknown*)
{
    *surface = new CDirectDrawSurface7(*description);
    return DD_OK;
}

HRESULT CDirectDraw7::GetCaps(DDCAPS* driverCaps, DDCAPS*)
{
    if (driverCaps)
        driverCaps->dwCaps = DDCAPS_3D;
    return DD_OK;
}

HRESULT CDirectDraw7::GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, DWORD)
{
    // Clearing first means that a failed display lookup leaves both ids at 0 and the description
    // empty.
    std::memset(identifier, 0, sizeof *identifier);
    std::snprintf(identifier->szDriver, sizeof identifier->szDriver, "%s", "Mac OS");
    identifier->liDriverVersionHigh = 1;
    identifier->guidDeviceIdentifier.Data1 = kDeviceGUIDWord;
    ZTKPCIDisplayInfo_t info;
    if (MacOpenGL::GetPCIDisplayInfo(MacDisplay::GetDisplayID(), &info) == 0)
    {
        identifier->dwVendorId = info.vendorID;
        identifier->dwDeviceId = info.deviceID;
        std::snprintf(identifier->szDescription, sizeof identifier->szDescription, "%s", info.model);
    }
    // Runs whether or not the lookup succeeded, so MacOpenGL receives 0 and 0 after a failure.
    MacOpenGL::SetDeviceID(identifier->dwVendorId, identifier->dwDeviceId, true);
    return DD_OK;
}
