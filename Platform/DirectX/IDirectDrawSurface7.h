/*
 * Declares the surface interface that CDirectDrawSurface7 implements. Pixels are reached in two
 * ways: Lock and Unlock open the memory to the caller, while Blt moves rectangles between
 * surfaces. Flip, the attached surface, the format and description queries and the tagged private
 * data are also left to the implementation. CDirectDrawSurface7 overrides just these pure methods,
 * so every default body below is what its callers get.
 */
#pragma once
#include "Platform/DirectX/DirectDrawTypes.h"
#include "Platform/ZTK/IUnknown.h"

class IDirectDraw7;

// A DirectDraw 7 surface. The operations the emulation has no use for
// succeed without effect and leave their outputs untouched.
class IDirectDrawSurface7 : public IUnknown
{
public:
    // Nothing is attached, so GetAttachedSurface cannot depend on this call.
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7*) { return DD_OK; }
    virtual HRESULT AddOverlayDirtyRect(RECT*) { return DD_OK; }
    virtual HRESULT Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags,
                        void* effects) = 0;
    virtual HRESULT BltBatch(void*, DWORD, DWORD) { return DD_OK; }
    // Copies no pixels; a transfer has to go through Blt.
    virtual HRESULT BltFast(DWORD, DWORD, IDirectDrawSurface7*, RECT*, DWORD) { return DD_OK; }
    virtual HRESULT DeleteAttachedSurface(DWORD, IDirectDrawSurface7*) { return DD_OK; }
    virtual HRESULT EnumAttachedSurfaces(void*, void*) { return DD_OK; }
    virtual HRESULT EnumOverlayZOrders(DWORD, void*, void*) { return DD_OK; }
    virtual HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) = 0;
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** surface) = 0;
    // Reports a transfer as finished, so loops that poll until the surface is free end on the
    // first pass.
    virtual HRESULT GetBltStatus(DWORD) { return DD_OK; }
    // The capability words are not written here. GetSurfaceDesc fills a record that has a ddsCaps
    // field of its own.
    virtual HRESULT GetCaps(DDSCAPS2*) { return DD_OK; }
    virtual HRESULT GetClipper(void**) { return DD_OK; }
    virtual HRESULT GetColorKey(DWORD, DDCOLORKEY*) { return DD_OK; }
    // Gives out no drawing context: the pointer keeps its old value despite the success code, and
    // ReleaseDC has nothing to undo.
    virtual HRESULT GetDC(void**) { return DD_OK; }
    virtual HRESULT GetFlipStatus(DWORD) { return DD_OK; }
    virtual HRESULT GetOverlayPosition(int32*, int32*) { return DD_OK; }
    virtual HRESULT GetPalette(void**) { return DD_OK; }
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) = 0;
    virtual HRESULT Initialize(IDirectDraw7*, DDSURFACEDESC2*) { return DD_OK; }
    // Surfaces are never reported lost, so callers do not go on to Restore and reload their
    // pixels.
    virtual HRESULT IsLost() { return DD_OK; }
    virtual HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags, void* event) = 0;
    virtual HRESULT ReleaseDC(void*) { return DD_OK; }
    virtual HRESULT Restore() { return DD_OK; }
    virtual HRESULT SetClipper(void*) { return DD_OK; }
    // The key is dropped, so it cannot make any colour transparent in a later Blt.
    virtual HRESULT SetColorKey(DWORD, DDCOLORKEY*) { return DD_OK; }
    virtual HRESULT SetOverlayPosition(int32, int32) { return DD_OK; }
    virtual HRESULT SetPalette(void*) { return DD_OK; }
    virtual HRESULT Unlock(RECT* rect) = 0;
    virtual HRESULT UpdateOverlay(RECT*, IDirectDrawSurface7*, RECT*, DWORD, void*) { return DD_OK; }
    virtual HRESULT UpdateOverlayDisplay(DWORD) { return DD_OK; }
    virtual HRESULT UpdateOverlayZOrder(DWORD, IDirectDrawSurface7*) { return DD_OK; }
    virtual HRESULT GetDDInterface(void**) { return DD_OK; }
    virtual HRESULT PageLock(DWORD) { return DD_OK; }
    virtual HRESULT PageUnlock(DWORD) { return DD_OK; }
    virtual HRESULT SetSurfaceDesc(DDSURFACEDESC2*, DWORD) { return DD_OK; }
    virtual HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) = 0;
    // The size is passed by pointer because in DirectDraw it works both ways: the buffer's
    // capacity going in, the data's size coming out.
    virtual HRESULT GetPrivateData(REFGUID tag, void* buffer, DWORD* size) = 0;
    virtual HRESULT FreePrivateData(REFGUID tag) = 0;
    // The value is not written, so it cannot be used to detect that a surface's contents have
    // changed.
    virtual HRESULT GetUniquenessValue(DWORD*) { return DD_OK; }
    virtual HRESULT ChangeUniquenessValue() { return DD_OK; }
    // Priority and level of detail are accepted and forgotten; the matching getters leave their
    // outputs alone.
    virtual HRESULT SetPriority(DWORD) { return DD_OK; }
    virtual HRESULT GetPriority(DWORD*) { return DD_OK; }
    virtual HRESULT SetLOD(DWORD) { return DD_OK; }
    virtual HRESULT GetLOD(DWORD*) { return DD_OK; }
};
