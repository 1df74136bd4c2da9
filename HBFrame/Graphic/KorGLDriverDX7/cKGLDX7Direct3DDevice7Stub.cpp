#include "HBFrame/Graphic/KorGLDriverDX7/cKGLDX7Direct3DDevice7Stub.h"

#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"

namespace
{
// {F5049E79-4861-11D2-A407-00A0C90629A8}
constexpr GUID kIIDDirect3DDevice7 = {
    0xF5049E79, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
constexpr GUID kIIDUnknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
} // namespace

HRESULT cKGLDX7Direct3DDevice7Stub::QueryInterface(REFIID iid, void** object)
{
    if (iid != kIIDDirect3DDevice7 && iid != kIIDUnknown)
        return nKGLDX7::kResultNoInterface;
    AddRef();
    *object = static_cast<IDirect3DDevice7*>(this);
    return D3D_OK;
}

ULONG cKGLDX7Direct3DDevice7Stub::AddRef()
{
    return ++mRefCount;
}

ULONG cKGLDX7Direct3DDevice7Stub::Release()
{
    if (mRefCount == 0)
        return 0;
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetMaterial(D3DMATERIAL7*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetLight(DWORD, void*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetRenderState(D3DRENDERSTATETYPE, DWORD*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetClipStatus(void*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetTexture(DWORD, IDirectDrawSurface7**)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::CaptureStateBlock(DWORD)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::DeleteStateBlock(DWORD)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::CreateStateBlock(DWORD, DWORD*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetClipPlane(DWORD, float*)
{
    return nKGLDX7::kResultNotImplemented;
}

HRESULT cKGLDX7Direct3DDevice7Stub::GetInfo(DWORD, void*, DWORD)
{
    return nKGLDX7::kResultNotImplemented;
}

IDirect3DDevice7* nKGLDX7::CreateDeviceStub()
{
    return new cKGLDX7Direct3DDevice7Stub();
}
