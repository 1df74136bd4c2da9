#pragma once
#include "Platform/DirectX/Direct3DTypes.h"
#include "Platform/Tools/ZTKPCIDisplayInfo_t.h"

#include <GL/gl.h>

#include <vector>

class IDirectDraw7;
class IDirectDrawSurface7;
class IDirect3DDevice7;

// OpenGL set-up of the Direct3D emulation and the capability answers it
// and the renderers ask. Main thread only.
namespace MacOpenGL
{
constexpr HRESULT kNoContext = HRESULT(0x80000008);

struct OpenGLTextureFormat
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;

    // Bytes a pixel of the external format takes; 0 when it has none.
    uint32 GetExternalFormatPixelSizeInBytes() const;
};

HRESULT InitializeOpenGL(void* ignored, int width, int height, int depth, void* contextArgument,
                         IDirectDraw7* directDraw, IDirect3DDevice7** device, IDirectDrawSurface7** primary,
                         IDirectDrawSurface7** depthSurface, IDirectDrawSurface7** backBuffer);
void ShutdownOpenGL(IDirect3DDevice7** device, IDirectDrawSurface7** primary,
                    IDirectDrawSurface7** depthSurface, IDirectDrawSurface7** backBuffer);
void Flip();
OpenGLTextureFormat GetOpenGLFormat(const DDPIXELFORMAT& format);
void SetDeviceID(uint32 vendor, uint32 device, bool fast);
bool IsFastATICard();
bool IsTextureLODSupported();
bool IsWindowPosSupported();
bool IsVertexArraySupported();
// 2 moves pixels with glDrawPixels/glReadPixels; 0 and 1 copy through an
// auxiliary buffer, which only a context that has one can use.
uint32 GetFrameBufferBltTransferMethod();
int32 GetPCIDisplayInfo(uint32 display, ZTKPCIDisplayInfo_t* record);

// The transfer method for a "blt-method" preference and the context's
// auxiliary buffer count.
uint32 ChooseTransferMethod(int preference, int auxBuffers);
// The texture formats the device advertises for a frame-buffer depth and
// the context's extension string.
std::vector<DDPIXELFORMAT> AdvertisedTextureFormats(int depth, const char* extensions);
} // namespace MacOpenGL

void MacEnableMTGL(bool enable);
