/*
 * Declares the root DirectDraw object, from which surfaces are made and the display adapter is
 * described. Creating surfaces, reporting capabilities and identifying the device are left to the
 * implementation. Mode switching, enumeration and synchronisation have default bodies that only
 * return DD_OK, so callers must set their output variables beforehand.
 */
#pragma once
#include "Platform/DirectX/DirectDrawTypes.h"
#include "Platform/ZTK/IUnknown.h"

class IDirectDrawSurface7;

// The DirectDraw 7 object. The operations the emulation has no use for
// succeed without effect and leave their outputs untouched.
class IDirectDraw7 : public IUnknown
{
public:
    virtual HRESULT Compact() { return DD_OK; }
    // The clipper pointer is not written, so a caller must not call through it after this
    // succeeds.
    virtual HRESULT CreateClipper(DWORD, void**, IUnknown*) { return DD_OK; }
    virtual HRESULT CreatePalette(DWORD, void*, void**, IUnknown*) { return DD_OK; }
    virtual HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface,
                                  IUnknown* outer) = 0;
    virtual HRESULT DuplicateSurface(IDirectDrawSurface7*, IDirectDrawSurface7**) { return DD_OK; }
    // The callback is not called, so a caller that gathers modes through it ends up with an empty
    // list.
    virtual HRESULT EnumDisplayModes(DWORD, DDSURFACEDESC2*, void*, void*) { return DD_OK; }
    virtual HRESULT EnumSurfaces(DWORD, DDSURFACEDESC2*, void*, void*) { return DD_OK; }
    virtual HRESULT FlipToGDISurface() { return DD_OK; }
    virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) = 0;
    // The description keeps its old contents, so width and height read from it are the caller's
    // own values.
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2*) { return DD_OK; }
    virtual HRESULT GetFourCCCodes(DWORD*, DWORD*) { return DD_OK; }
    virtual HRESULT GetGDISurface(IDirectDrawSurface7**) { return DD_OK; }
    virtual HRESULT GetMonitorFrequency(DWORD*) { return DD_OK; }
    virtual HRESULT GetScanLine(DWORD*) { return DD_OK; }
    virtual HRESULT GetVerticalBlankStatus(int32*) { return DD_OK; }
    virtual HRESULT Initialize(GUID*) { return DD_OK; }
    virtual HRESULT RestoreDisplayMode() { return DD_OK; }
    virtual HRESULT SetCooperativeLevel(HWND, DWORD) { return DD_OK; }
    // The display mode does not change here, whatever size or depth is asked for.
    virtual HRESULT SetDisplayMode(DWORD, DWORD, DWORD, DWORD, DWORD) { return DD_OK; }
    // Returns at once, so a loop that relies on it for pacing runs unthrottled.
    virtual HRESULT WaitForVerticalBlank(DWORD, void*) { return DD_OK; }
    // Neither total nor free memory is written; a caller that sizes its textures by them needs its
    // own starting values.
    virtual HRESULT GetAvailableVidMem(DDSCAPS2*, DWORD*, DWORD*) { return DD_OK; }
    virtual HRESULT GetSurfaceFromDC(void*, IDirectDrawSurface7**) { return DD_OK; }
    virtual HRESULT RestoreAllSurfaces() { return DD_OK; }
    // Reports the display as available, so a caller's path for a lost device is not entered.
    virtual HRESULT TestCooperativeLevel() { return DD_OK; }
    virtual HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, DWORD flags) = 0;
    virtual HRESULT StartModeTest(void*, DWORD, DWORD) { return DD_OK; }
    virtual HRESULT EvaluateMode(DWORD, DWORD*) { return DD_OK; }
};

// {F5049E77-4861-11D2-A407-00A0C90629A8}
constexpr GUID IID_IDirect3D7 = {
    0xF5049E77, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
// {15E65EC0-3B9C-11D2-B92F-00609797EA5B}
constexpr GUID IID_IDirectDraw7 = {
    0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};

// Creates the DirectDraw object; every other argument is ignored.
HRESULT DirectDrawCreateEx(GUID* guid, void** object, REFIID iid, IUnknown* outer);
