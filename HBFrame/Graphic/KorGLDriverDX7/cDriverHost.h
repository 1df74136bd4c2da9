#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/ZTK/ZTKCOMTypes.h"

class cIHBBuffer;
class cIHBMessageServer2;
class cIKGLDX7D3DX;

namespace nKGLDX7
{
// What the driver takes from outside itself: the display layer's modes and
// window, the Direct3D context, the message server and new pixel buffers.
// One object serves every driver; tests put their own in its place.
class cDriverHost
{
public:
    virtual ~cDriverHost() = default;

    virtual int GetNumModes();
    virtual void GetNthMode(int index, int& width, int& height, int& bitsPerPixel);
    virtual int GetCurrentBitsPerPixel();
    // The largest window; 9999 in a dimension that is not known.
    virtual void GetWindowMaxSizes(int& width, int& height);
    // True when the display is set up.
    virtual bool SetupDisplay(bool windowed, int width, int height);
    virtual void* GetMainWindow();
    virtual void ReleaseDisplay();
    // The window's screen rectangle and its client size.
    virtual void GetWindowRect(void* window, int32& left, int32& top, int32& right, int32& bottom);
    virtual void GetClientSize(void* window, int32& width, int32& height);

    virtual HRESULT CreateContextInfoOnly(cIKGLDX7D3DX** out);
    virtual HRESULT CreateContext(uint32 deviceNumber, bool fullScreen, bool flag, void* window,
                                  int32 bitsPerPixel, int32 ignored, int32 width, int32 height,
                                  cIKGLDX7D3DX** out);

    // Null when the framework has none.
    virtual cIHBMessageServer2* GetMessageServer();
    // A new pixel buffer from the graphics system, with one reference; null
    // when there is none.
    virtual cIHBBuffer* CreateBuffer();

    // The host in use, the platform's unless replaced.
    static cDriverHost& Get();
    // Puts a host in place (null: the platform's again); returns the old one.
    static cDriverHost* Use(cDriverHost* host);
};
} // namespace nKGLDX7
