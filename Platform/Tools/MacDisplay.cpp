#include "Platform/Tools/MacDisplay.h"

#include "Platform/Tools/DisplayPicker.h"
#include "Platform/Tools/FramePlacement.h"
#include "Platform/Tools/FullScreenWindow.h"
#include "Platform/Tools/MacDisplaySource.h"
#include "Platform/Tools/MacPCIDisplayInfo.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/MacResolutionList.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/VisibleDisplay.h"
#include "Platform/Tools/cSDLDisplaySource.h"
#include "Platform/ZTK/MacGL.h"
#include "Platform/ZTK/MacGLFrameFormat.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

struct OpaqueContextRef
{
    SDL_GLContext context;
    // Present one more frame before deletion so the last shown buffer is
    // the first one.
    bool presentBeforeDelete;
    // Full screen, or a window resized by its manager: the game renders at
    // its own size here and each frame is scaled onto the window, its shape
    // kept.
    GLuint backingFramebuffer = 0;
    GLuint backingColorTexture = 0;
    GLuint backingDepthRenderbuffer = 0;
};

namespace
{
constexpr const char* kWindowTitle = "Quellmark\xE2\x84\xA2"
                                     "4 Amplex Edition";
constexpr uint32 kVideoMemoryWithoutCardInfoMB = 16;

cSDLDisplaySource sSDLSource;
cMacDisplaySource* sSource = &sSDLSource;

int sDisplayIndex = 0;
MacPreferences::Rect sDisplayRect;
bool sRememberDisplay = false;
uint32 sDisplayID = 0;
std::vector<MacResItem> sResolutions;
std::vector<MacResItem> sNativeResolutions;
// Sizes the game asked for that the display does not list itself.
std::vector<MacResItem> sOfferedResolutions;
bool sInitialized = false;
bool sInWindowMode = true;
int sCurrentWidth = 0;
int sCurrentHeight = 0;
int sCurrentDepth = 0;
SDL_Window* sMainWindow = nullptr;
OpaqueContextRef* sContextRef = nullptr;
uint32 sSwapCount = 0;
// No limit until the process entry hands over the border sizes.
int sMaxWindowWidth = 9999;
int sMaxWindowHeight = 9999;

void ChooseDisplay()
{
    sDisplayIndex = MacPreferences::GetInteger("display.index", 0);
    MacPreferences::GetRect("display.rect", sDisplayRect);
    sRememberDisplay = MacPreferences::GetBoolean("display.remember", false);
    if (DisplayPicker::ValidateDisplay(*sSource, sDisplayIndex, &sDisplayRect, sDisplayID) != 0)
    {
        sDisplayID = 0;
        sDisplayRect = {};
        sSource->Bounds(0, sDisplayRect);
    }
    MacPreferences::PutInteger("display.index", sDisplayIndex);
    MacPreferences::PutRect("display.rect", sDisplayRect);
    MacPreferences::PutBoolean("display.remember", sRememberDisplay);
    MacPreferences::Synchronize();
}

// One renderer offers no 1680 x 944 mode that works.
bool RendererLacks1680x944()
{
    const GLubyte* name = gl().GetString ? gl().GetString(GL_RENDERER) : nullptr;
    std::string renderer = name ? std::string(reinterpret_cast<const char*>(name)).substr(0, 127) : "";
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return renderer.find("iris pro graphics 6200") != std::string::npos ||
           renderer.find("iris pro 6200") != std::string::npos;
}

void CreateWindow(bool windowMode, int width, int height)
{
    if (!windowMode)
    {
        sMainWindow = CreateFullScreenWindow(kWindowTitle, int(sDisplayID), SDL_WINDOW_OPENGL);
        return;
    }
    sMainWindow = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_OPENGL);
    if (!sMainWindow)
        return;
    SDL_SetWindowPosition(sMainWindow, int(sDisplayRect.x), int(sDisplayRect.y));
    SDL_SetWindowSize(sMainWindow, width, height);
    CenterWindow(sMainWindow);
}

void WindowSize(int& width, int& height)
{
    width = height = 0;
    if (sMainWindow)
        SDL_GL_GetDrawableSize(sMainWindow, &width, &height);
}

// Where the game's frame is in the window now. A window of the game's size
// draws straight into its own pixels from the bottom left; the backing frame
// buffer of full screen, and of a window the window manager made another
// size, is scaled to fit.
FramePlacement CurrentPlacement()
{
    int width = 0, height = 0;
    WindowSize(width, height);
    if (sContextRef && sContextRef->backingFramebuffer)
        return FramePlacement::Fit(sCurrentWidth, sCurrentHeight, width, height);
    return {0, height - sCurrentHeight, sCurrentWidth, sCurrentHeight};
}

// A full screen of the game's own size draws straight into the window, as
// a window does: the window keeps its rows the other way up from an
// off-screen frame, so presenting one is a conversion of every pixel in the
// software renderer, not a copy.
bool NeedsBackingFramebuffer()
{
    int width = 0, height = 0;
    WindowSize(width, height);
    return !sInWindowMode && (width != sCurrentWidth || height != sCurrentHeight);
}

// In the window's own pixel layout: the city view's stored image is copied
// into it on every frame, and the frame onto the window.
void CreateBackingFramebuffer(OpaqueContextRef& context)
{
    gl().GenTextures(1, &context.backingColorTexture);
    gl().GenRenderbuffers(1, &context.backingDepthRenderbuffer);
    gl().GenFramebuffers(1, &context.backingFramebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, context.backingFramebuffer);
    gl().BindTexture(GL_TEXTURE_2D, context.backingColorTexture);
    gl().TexImage2D(GL_TEXTURE_2D, 0, MacGLFrameFormat::kColorFormat, sCurrentWidth, sCurrentHeight, 0,
                    MacGLFrameFormat::kColorLayout, MacGLFrameFormat::kColorType, nullptr);
    gl().BindTexture(GL_TEXTURE_2D, 0);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              context.backingColorTexture, 0);
    gl().BindRenderbuffer(GL_RENDERBUFFER, context.backingDepthRenderbuffer);
    gl().RenderbufferStorage(GL_RENDERBUFFER, MacGLFrameFormat::kDepthFormat, sCurrentWidth, sCurrentHeight);
    gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                 context.backingDepthRenderbuffer);
    gl().Viewport(0, 0, sCurrentWidth, sCurrentHeight);
}

void DeleteBackingFramebuffer(OpaqueContextRef& context)
{
    if (!context.backingFramebuffer)
        return;
    gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl().DeleteFramebuffers(1, &context.backingFramebuffer);
    gl().DeleteTextures(1, &context.backingColorTexture);
    gl().DeleteRenderbuffers(1, &context.backingDepthRenderbuffer);
    context.backingFramebuffer = 0;
}

// Black bars where the frame leaves the window uncovered; the game's own
// clear colour is kept.
void ClearBars(const FramePlacement& placed, int width, int height)
{
    if (placed.CoversWindow(width, height))
        return;
    GLfloat colour[4] = {0, 0, 0, 0};
    gl().GetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    gl().ClearColor(0, 0, 0, 1);
    gl().Clear(GL_COLOR_BUFFER_BIT);
    gl().ClearColor(colour[0], colour[1], colour[2], colour[3]);
}

// Scales the game-sized frame onto the window, its shape kept.
void ScaleBackingFramebuffer(const OpaqueContextRef& context)
{
    int width = 0, height = 0;
    WindowSize(width, height);
    const FramePlacement placed = FramePlacement::Fit(sCurrentWidth, sCurrentHeight, width, height);
    const bool scissor = gl().IsEnabled(GL_SCISSOR_TEST);
    gl().Disable(GL_SCISSOR_TEST);
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, context.backingFramebuffer);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    ClearBars(placed, width, height);
    // GL counts rows from the bottom; the bars above and below are alike.
    const bool sameSize = placed.width == sCurrentWidth && placed.height == sCurrentHeight;
    gl().BlitFramebuffer(0, 0, sCurrentWidth, sCurrentHeight, placed.x, placed.y, placed.x + placed.width,
                         placed.y + placed.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    if (scissor)
        gl().Enable(GL_SCISSOR_TEST);
}

// A window the window manager made another size than the game's would crop
// the game's picture or leave part of it empty: from the next frame on the
// game draws at its own size into a frame that is fitted onto the window,
// its shape kept, as in full screen.
void FollowWindowSize(OpaqueContextRef& context)
{
    if (context.backingFramebuffer || !sInWindowMode)
        return;
    int width = 0, height = 0;
    WindowSize(width, height);
    if (width > 0 && height > 0 && (width != sCurrentWidth || height != sCurrentHeight))
        CreateBackingFramebuffer(context);
}

void PresentFrame(OpaqueContextRef* context)
{
    SetMenuBarVisible(false);
    if (context && context->backingFramebuffer)
        ScaleBackingFramebuffer(*context);
    SDL_GL_SwapWindow(sMainWindow);
    if (context && context->backingFramebuffer)
        gl().BindFramebuffer(GL_FRAMEBUFFER, context->backingFramebuffer);
    else if (context)
        FollowWindowSize(*context);
    ++sSwapCount;
}
} // namespace

void MacDisplay::UseDisplaySource(cMacDisplaySource* source)
{
    sSource = source ? source : &sSDLSource;
}

int MacDisplay::Initialize()
{
    // A window no one sees is no display.
    if (sSource == &sSDLSource && !VisibleDisplay::WhyNone().empty())
        return kNoDisplay;
    ChooseDisplay();
    bool skip = RendererLacks1680x944();
    std::vector<MacResItem> modes = sSource->Modes(int(sDisplayID));
    if (modes.empty())
    {
        sInitialized = false;
        return kNoUsableMode;
    }
    sResolutions = MacResolutionList::Build(modes, int(sDisplayRect.width), int(sDisplayRect.height), skip);
    sOfferedResolutions.clear();
    sNativeResolutions = MacResolutionList::BuildNative(sResolutions);
    sInitialized = true;
    return 0;
}

int MacDisplay::SetupDisplay(bool windowMode, int width, int height)
{
    if (!sInitialized)
        return kNotInitialized;
    sInWindowMode = windowMode;
    sCurrentWidth = width;
    sCurrentHeight = height;
    CreateWindow(windowMode, width, height);
    return 0;
}

void MacDisplay::ReleaseDisplay()
{
    if (!sInitialized)
        return;
    sInWindowMode = true;
    if (sMainWindow)
        SDL_DestroyWindow(sMainWindow);
    sMainWindow = nullptr;
}

SDL_Window* MacDisplay::GetMainWindow()
{
    return sMainWindow;
}

uint32 MacDisplay::GetDisplayID()
{
    return sDisplayID;
}

bool MacDisplay::IsWindowMode()
{
    return sInWindowMode;
}

void MacDisplay::WindowToGame(int32& x, int32& y)
{
    CurrentPlacement().WindowToGame(sCurrentWidth, sCurrentHeight, x, y);
}

bool MacDisplay::PtInDisplay(uint32 point)
{
    int h = int16(point >> 16);
    int v = int16(point & 0xFFFF);
    int width = sCurrentWidth, height = sCurrentHeight;
    if (!sMainWindow)
        WindowSize(width, height);
    return h >= 0 && h <= width && v >= 0 && v <= height;
}

void MacDisplay::GetDisplaySize(int& width, int& height)
{
    width = int(sDisplayRect.width);
    height = int(sDisplayRect.height);
}

void MacDisplay::GetCurrentMode(int& width, int& height, int& depth)
{
    MacResItem mode = sSource->CurrentMode(int(sDisplayID));
    width = sMainWindow ? sCurrentWidth : mode.width;
    height = sMainWindow ? sCurrentHeight : mode.height;
    if (sCurrentDepth == 0)
        sCurrentDepth = mode.depth;
    depth = sCurrentDepth;
}

void MacDisplay::SetMode(int width, int height, int depth)
{
    if (sMainWindow && (SDL_GetWindowFlags(sMainWindow) & SDL_WINDOW_SHOWN))
    {
        if (width == sCurrentWidth && height == sCurrentHeight)
            return;
        SDL_HideWindow(sMainWindow);
    }
    sCurrentDepth = depth;
    if (!sMainWindow)
        return;
    if (sInWindowMode)
    {
        SDL_SetWindowSize(sMainWindow, width, height);
        CenterWindow(sMainWindow);
    }
    SDL_ShowWindow(sMainWindow);
}

int MacDisplay::GetNumModes()
{
    return int(sResolutions.size() + sOfferedResolutions.size());
}

void MacDisplay::GetNthMode(int n, int& width, int& height, int& depth)
{
    if (n < 0 || size_t(n) >= sResolutions.size() + sOfferedResolutions.size())
        return;
    const size_t index = size_t(n);
    const MacResItem& mode =
        index < sResolutions.size() ? sResolutions[index] : sOfferedResolutions[index - sResolutions.size()];
    width = mode.width;
    height = mode.height;
    depth = mode.depth;
}

bool MacDisplay::OfferResolution(int width, int height)
{
    if (!sInitialized || width < kSmallestOfferedWidth || height < kSmallestOfferedHeight ||
        width > int(sDisplayRect.width) || height > int(sDisplayRect.height))
        return false;
    const MacResItem mode{width, height, 32};
    const auto listed = [&](const std::vector<MacResItem>& list)
    { return std::find(list.begin(), list.end(), mode) != list.end(); };
    if (!listed(sResolutions) && !listed(sOfferedResolutions))
        sOfferedResolutions.push_back(mode);
    return true;
}

bool MacDisplay::GetNthNativeResolution(int n, int& width, int& height)
{
    if (n < 0 || size_t(n) >= sNativeResolutions.size())
        return false;
    width = sNativeResolutions[size_t(n)].width;
    height = sNativeResolutions[size_t(n)].height;
    return true;
}

OpaqueContextRef* MacDisplay::CreateScreenContext(void*, bool* flag)
{
    if (flag)
        *flag = false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (!sMainWindow)
        return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(sMainWindow);
    if (!context)
    {
        SDL_Log("No OpenGL context: %s", SDL_GetError());
        return nullptr;
    }
    if (!MacGL::Load())
    {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    sContextRef = new OpaqueContextRef{context, true};
    if (NeedsBackingFramebuffer())
        CreateBackingFramebuffer(*sContextRef);
    return sContextRef;
}

void MacDisplay::ReleaseContext(OpaqueContextRef*& context)
{
    if (!context)
        return;
    if (context->context)
    {
        if (sSwapCount % 2 == 1 && context->presentBeforeDelete && sMainWindow)
            PresentFrame(context);
        else if (gl().Flush)
            gl().Flush();
        if (gl().DeleteFramebuffers)
            DeleteBackingFramebuffer(*context);
        SDL_GL_DeleteContext(context->context);
    }
    if (sContextRef == context)
        sContextRef = nullptr;
    delete context;
    context = nullptr;
}

void MacDisplay::SetCurrentContext(OpaqueContextRef* context)
{
    SDL_GL_MakeCurrent(sMainWindow, context ? context->context : nullptr);
}

void MacDisplay::SwapContext(OpaqueContextRef* context)
{
    if (sMainWindow)
        PresentFrame(context);
}

uint32 MacDisplay::GetPresentedFrameCount()
{
    return sSwapCount;
}

void MacDisplay::GetVideoMemoryInfo(uint32& total, uint32& available)
{
    total = available = kVideoMemoryWithoutCardInfoMB;
    ZTKPCIDisplayInfo_t info;
    if (MacPCIDisplayInfo::Read(sDisplayID, &info) == 0)
        total = available = info.videoMemoryMB;
}

void MacDisplay::GetClientRect(HWND, tagRECT* rectangle)
{
    // The game draws at its own size whatever the window manager made of
    // the window.
    int width = sCurrentWidth, height = sCurrentHeight;
    if (!sMainWindow)
        WindowSize(width, height);
    *rectangle = {0, 0, width, height};
}

void QRT_SetWindowBorderSizes(int left, int top, int right, int bottom)
{
    sMaxWindowWidth = right - left;
    sMaxWindowHeight = bottom - top;
}

void QRT_GetWindowMaxSizes(int& width, int& height)
{
    width = sMaxWindowWidth;
    height = sMaxWindowHeight;
}
