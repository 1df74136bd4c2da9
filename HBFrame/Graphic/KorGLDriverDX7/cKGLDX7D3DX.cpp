/*
 * Builds and owns the DirectDraw, Direct3D and device objects of one display mode. The two
 * creation functions at the end make a context, run its set-up and pass the outcome to HandOut,
 * which returns it with one reference or destroys it. A full context keeps its arguments, so
 * ReinitDevice can tear the device down and build it again while the DirectDraw and Direct3D
 * objects live on until the destructor.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cKGLDX7D3DX.h"

#include "HBFrame/Graphic/KorGLDriverDX7/InterfaceSlot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/DirectX/MacOpenGL.h"

namespace
{
// The object with one reference for the caller, or null and the failure.
HRESULT HandOut(cKGLDX7D3DX* context, HRESULT result, cIKGLDX7D3DX** out)
{
    *out = nullptr;
    if (nKGLDX7::Failed(result))
    {
        // The destructor releases whatever a half-finished set-up had already made.
        delete context;
        return result;
    }
    context->AddRef();
    *out = context;
    return result;
}
} // namespace

cKGLDX7D3DX::~cKGLDX7D3DX()
{
    // The device and its surfaces go first, then Direct3D, then the DirectDraw object they all
    // came from.
    ShutdownDevice();
    nKGLDX7::ReleaseSlot(mpDirect3D);
    nKGLDX7::ReleaseSlot(mpDirectDraw);
}

bool cKGLDX7D3DX::QueryInterface(uint32 iid, void** out)
{
    // On refusal out is left unwritten, so callers must go by the return value.
    if (iid != cIHBUnknown::kIID && iid != cIKGLDX7D3DX::kIID)
        return false;
    AddRef();
    *out = static_cast<cIKGLDX7D3DX*>(this);
    return true;
}

HRESULT cKGLDX7D3DX::CreateDirectDraw()
{
    void* object = nullptr;
    HRESULT result = DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr);
    // Success without an object is turned into a failure, so later code can rely on the pointer.
    if (nKGLDX7::Failed(result) || !object)
        return nKGLDX7::Failed(result) ? result : nKGLDX7::kResultGenericFailure;
    mpDirectDraw = static_cast<IDirectDraw7*>(object);
    DDCAPS caps{sizeof(DDCAPS), 0};
    // A display without 3D support is refused. mpDirectDraw is already set by now, and the
    // destructor releases it.
    if (nKGLDX7::Failed(mpDirectDraw->GetCaps(&caps, nullptr)) || !(caps.dwCaps & DDCAPS_3D))
        return nKGLDX7::kResultGenericFailure;
    return D3D_OK;
}

HRESULT cKGLDX7D3DX::CreateWithDevice(const sArguments& arguments)
{
    mArguments = arguments;
    HRESULT result = CreateDirectDraw();
    if (nKGLDX7::Failed(result))
        return result;
    void* object = nullptr;
    result = mpDirectDraw->QueryInterface(IID_IDirect3D7, &object);
    if (nKGLDX7::Failed(result) || !object)
        return nKGLDX7::Failed(result) ? result : nKGLDX7::kResultGenericFailure;
    mpDirect3D = static_cast<IDirect3D7*>(object);
    // The emulation's DirectDraw hands its Direct3D object out with two
    // references: keep exactly one, which the destructor releases.
    if (mpDirect3D->AddRef() > 2)
        mpDirect3D->Release();
    // Takes back the reference added to read the count. Starting from two, AddRef returns 3 and
    // two releases leave one; starting from one, it returns 2 and this release alone leaves one.
    mpDirect3D->Release();
    return ReinitDevice();
}

HRESULT cKGLDX7D3DX::ReinitDevice()
{
    // Does nothing on the first build, when no device is owned yet.
    ShutdownDevice();
    const HRESULT result =
        MacOpenGL::InitializeOpenGL(nullptr, mArguments.width, mArguments.height, mArguments.bitsPerPixel,
                                    nullptr, mpDirectDraw, &mpDevice, &mpPrimary, &mpZBuffer, &mpBackBuffer);
    if (nKGLDX7::Failed(result))
        return result;
    mbDeviceBuilt = true;
    mbDeviceOwned = true;
    // Covers the whole display mode with the full depth range from 0 to 1.
    D3DVIEWPORT7 viewport{0, 0, DWORD(mArguments.width), DWORD(mArguments.height), 0.0f, 1.0f};
    mpDevice->SetViewport(&viewport);
    return result;
}

// Only a device this object built is shut down: shutting down the OpenGL
// set-up of another context would take its entry points away.
void cKGLDX7D3DX::ShutdownDevice()
{
    if (mbDeviceOwned)
        MacOpenGL::ShutdownOpenGL(&mpDevice, &mpPrimary, &mpZBuffer, &mpBackBuffer);
    // A second shutdown, such as the destructor's after an explicit call, then does nothing.
    mbDeviceOwned = false;
}

HRESULT cKGLDX7D3DX::UpdateFrame(uint32 flags)
{
    // An info-only context has nothing to present and reports success.
    if (!mbDeviceBuilt || !mpPrimary)
        return D3D_OK;
    return mpPrimary->Flip(nullptr, flags);
}

HRESULT cKGLDX7D3DX::RestoreSurfaces()
{
    return mpDirectDraw ? mpDirectDraw->RestoreAllSurfaces() : D3D_OK;
}

// Stops after DirectDraw and its 3D check, so the context has no Direct3D object or device.
HRESULT CreateKGLD3DXContextInfoOnly(cIKGLDX7D3DX** out)
{
    auto* context = new cKGLDX7D3DX();
    return HandOut(context, context->CreateDirectDraw(), out);
}

HRESULT CreateKGLD3DXContext(uint32 deviceNumber, bool fullScreen, bool flag, void* window,
                             int32 bitsPerPixel, int32 ignored, int32 width, int32 height, cIKGLDX7D3DX** out)
{
    auto* context = new cKGLDX7D3DX();
    const cKGLDX7D3DX::sArguments arguments{deviceNumber, fullScreen, flag,  window,
                                            bitsPerPixel, ignored,    width, height};
    return HandOut(context, context->CreateWithDevice(arguments), out);
}
