/*
 * Routes the driver's dealings with its surroundings, meaning display modes, windows, device
 * contexts, the message server and buffers, through one replaceable host object. Get returns the
 * host installed by Use, or a built-in one when none is installed. The methods mostly forward to
 * the platform and framework, turning their results into plain values.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cDriverHost.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cKGLDX7D3DX.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/WindowsShims.h"

namespace
{
// Null means the built-in host. The pointer is not owned, so an installed host must be replaced
// before it is destroyed.
nKGLDX7::cDriverHost* sHostInUse = nullptr;
} // namespace

int nKGLDX7::cDriverHost::GetNumModes()
{
    return MacDisplay::GetNumModes();
}

void nKGLDX7::cDriverHost::GetNthMode(int index, int& width, int& height, int& bitsPerPixel)
{
    MacDisplay::GetNthMode(index, width, height, bitsPerPixel);
}

int nKGLDX7::cDriverHost::GetCurrentBitsPerPixel()
{
    // Only the depth is wanted, but the call reports all three. It starts at 0, the result if
    // nothing is written.
    int width = 0, height = 0, depth = 0;
    MacDisplay::GetCurrentMode(width, height, depth);
    return depth;
}

void nKGLDX7::cDriverHost::GetWindowMaxSizes(int& width, int& height)
{
    QRT_GetWindowMaxSizes(width, height);
}

bool nKGLDX7::cDriverHost::SetupDisplay(bool windowed, int width, int height)
{
    // MacDisplay reports success as 0, which becomes true here.
    return MacDisplay::SetupDisplay(windowed, width, height) == 0;
}

void* nKGLDX7::cDriverHost::GetMainWindow()
{
    return MacDisplay::GetMainWindow();
}

void nKGLDX7::cDriverHost::ReleaseDisplay()
{
    MacDisplay::ReleaseDisplay();
}

void nKGLDX7::cDriverHost::GetWindowRect(void* window, int32& left, int32& top, int32& right, int32& bottom)
{
    // Zeroed first, so a call that writes nothing gives 0, 0, 0, 0. The leading :: below is needed
    // because this method hides the system function of the same name.
    tagRECT rectangle{};
    ::GetWindowRect(static_cast<HWND>(window), &rectangle);
    left = rectangle.left;
    top = rectangle.top;
    right = rectangle.right;
    bottom = rectangle.bottom;
}

void nKGLDX7::cDriverHost::GetClientSize(void* window, int32& width, int32& height)
{
    tagRECT rectangle{};
    ::GetClientRect(static_cast<HWND>(window), &rectangle);
    // Differences give the size whatever the rectangle's origin.
    width = rectangle.right - rectangle.left;
    height = rectangle.bottom - rectangle.top;
}

HRESULT nKGLDX7::cDriverHost::CreateContextInfoOnly(cIKGLDX7D3DX** out)
{
    return CreateKGLD3DXContextInfoOnly(out);
}

HRESULT nKGLDX7::cDriverHost::CreateContext(uint32 deviceNumber, bool fullScreen, bool flag, void* window,
                                            int32 bitsPerPixel, int32 ignored, int32 width, int32 height,
                                            cIKGLDX7D3DX** out)
{
    return CreateKGLD3DXContext(deviceNumber, fullScreen, flag, window, bitsPerPixel, ignored, width, height,
                                out);
}

cIHBMessageServer2* nKGLDX7::cDriverHost::GetMessageServer()
{
    return JX::MS2();
}

cIHBBuffer* nKGLDX7::cDriverHost::CreateBuffer()
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    cIHBBuffer* buffer = nullptr;
    // A missing graphics system and a failed creation both give null, so callers must test the
    // result.
    if (!graphicSystem || !graphicSystem->CreateBuffer(&buffer))
        return nullptr;
    return buffer;
}

nKGLDX7::cDriverHost& nKGLDX7::cDriverHost::Get()
{
    // Built on the first call to Get, even if another host is installed by then, and kept until
    // the program ends.
    static cDriverHost platform;
    return sHostInUse ? *sHostInUse : platform;
}

nKGLDX7::cDriverHost* nKGLDX7::cDriverHost::Use(cDriverHost* host)
{
    // Returning the old host lets a caller put it back: keep the result of Use(&other) and pass it
    // to Use later. It is null if the built-in host was active, and passing null restores that
    // one.
    cDriverHost* previous = sHostInUse;
    sHostInUse = host;
    return previous;
}
