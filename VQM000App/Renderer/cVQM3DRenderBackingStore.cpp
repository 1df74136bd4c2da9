// The stored static image: an off-screen frame buffer of colour and depth
// that frames restore instead of drawing the static part again.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Platform/ZTK/MacGL.h"
#include "Platform/ZTK/MacGLFrameFormat.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Equal to the window's formats: depth blits need them alike, and a copy
// between equal formats is a plain copy even for a software renderer.
constexpr GLenum kStoreDepthFormat = MacGLFrameFormat::kDepthFormat;
constexpr GLint kStoreColorFormat = MacGLFrameFormat::kColorFormat;
constexpr GLenum kStoreColorLayout = MacGLFrameFormat::kColorLayout;
constexpr GLenum kStoreColorType = MacGLFrameFormat::kColorType;
// Depth and stencil share one buffer: copying both lets the driver copy it
// whole instead of rewriting depth pixel by pixel.
constexpr GLbitfield kStoreBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

GLuint CurrentBinding(GLenum name)
{
    GLint bound = 0;
    gl().GetIntegerv(name, &bound);
    return GLuint(bound);
}

// The bindings a store operation changes, put back when it ends so that the
// driver's own view of the GL state stays true.
class cBackingStoreBindings
{
public:
    cBackingStoreBindings()
        : mRead(CurrentBinding(GL_READ_FRAMEBUFFER_BINDING)),
          mDraw(CurrentBinding(GL_DRAW_FRAMEBUFFER_BINDING)),
          mRenderbuffer(CurrentBinding(GL_RENDERBUFFER_BINDING)),
          mTexture(CurrentBinding(GL_TEXTURE_BINDING_2D)), mbScissor(gl().IsEnabled(GL_SCISSOR_TEST))
    {
    }
    ~cBackingStoreBindings()
    {
        gl().BindTexture(GL_TEXTURE_2D, mTexture);
        gl().BindRenderbuffer(GL_RENDERBUFFER, mRenderbuffer);
        gl().BindFramebuffer(GL_READ_FRAMEBUFFER, mRead);
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, mDraw);
        if (mbScissor)
            gl().Enable(GL_SCISSOR_TEST);
    }
    cBackingStoreBindings(const cBackingStoreBindings&) = delete;
    cBackingStoreBindings& operator=(const cBackingStoreBindings&) = delete;

    // The framebuffer the driver draws into: not always 0.
    GLuint Window() const { return mDraw; }
    bool ScissorWasOn() const { return mbScissor; }

private:
    GLuint mRead;
    GLuint mDraw;
    GLuint mRenderbuffer;
    GLuint mTexture;
    bool mbScissor;
};

void DeleteStoreObjects(GLuint framebuffer, GLuint color, GLuint depth)
{
    gl().DeleteFramebuffers(1, &framebuffer);
    gl().DeleteTextures(1, &color);
    gl().DeleteRenderbuffers(1, &depth);
}

int32 ClampSpan(int32 value, int32 low, int32 high)
{
    return std::clamp(value, low, std::max(low, high));
}
} // namespace

uint32 cVQM3DRender::sBackingStoreColorTexture = 0;
uint32 cVQM3DRender::sBackingStoreDepthRenderbuffer = 0;
int32 cVQM3DRender::sBackingStoreWidth = 0;
int32 cVQM3DRender::sBackingStoreHeight = 0;

void cVQM3DRender::DeleteBackingStoreFrameBuffer()
{
    if (!sMacBackingStoreFBO)
        return;
    if (gl().DeleteFramebuffers)
        DeleteStoreObjects(sMacBackingStoreFBO, sBackingStoreColorTexture, sBackingStoreDepthRenderbuffer);
    sMacBackingStoreFBO = 0;
    sBackingStoreColorTexture = sBackingStoreDepthRenderbuffer = 0;
    sBackingStoreWidth = sBackingStoreHeight = 0;
}

bool cVQM3DRender::CreateBackingStore()
{
    DeleteBackingStoreFrameBuffer();
    if (!spDriver || !gl().GenFramebuffers || !gl().CheckFramebufferStatus)
        return false;
    const cJXRect viewport = spDriver->GetViewport();
    if (viewport.IsEmpty())
        return false;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    bool complete = false;
    {
        const cBackingStoreBindings bindings;
        gl().GenTextures(1, &color);
        gl().GenRenderbuffers(1, &depth);
        gl().GenFramebuffers(1, &framebuffer);
        gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl().BindTexture(GL_TEXTURE_2D, color);
        gl().TexImage2D(GL_TEXTURE_2D, 0, kStoreColorFormat, viewport.Width(), viewport.Height(), 0,
                        kStoreColorLayout, kStoreColorType, nullptr);
        gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        gl().BindRenderbuffer(GL_RENDERBUFFER, depth);
        gl().RenderbufferStorage(GL_RENDERBUFFER, kStoreDepthFormat, viewport.Width(), viewport.Height());
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        complete = gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete)
    {
        DeleteStoreObjects(framebuffer, color, depth);
        return false;
    }
    sMacBackingStoreFBO = framebuffer;
    sBackingStoreColorTexture = color;
    sBackingStoreDepthRenderbuffer = depth;
    sBackingStoreWidth = viewport.Width();
    sBackingStoreHeight = viewport.Height();
    return true;
}

// The driver batches primitives: what it holds must reach the window before
// the window is copied. Setting the viewport it already has sends them.
void cVQM3DRender::SubmitQueuedDrawing()
{
    ApplyDriverViewport();
}

// Rectangles are in window pixels with rows from the top; GL counts rows
// from the bottom. The store keeps its rows the way the window does: the
// default framebuffer holds them top down where an off-screen one holds them
// bottom up, so the store of a default-framebuffer window is filled upside
// down in GL's terms and every copy stays a straight copy of rows.
void cVQM3DRender::BlitBackingStore(bool toStore, const cBlit& blit)
{
    if (!sMacBackingStoreFBO || blit.width <= 0 || blit.height <= 0)
        return;
    const cBackingStoreBindings bindings;
    const int32 rows = sBackingStoreHeight;
    const int32 windowTop = toStore ? blit.sourceY : blit.destY;
    const int32 storeTop = toStore ? blit.destY : blit.sourceY;
    const GLint window[2] = {rows - windowTop - blit.height, rows - windowTop};
    const bool topDown = bindings.Window() == 0;
    const GLint store[2] = {topDown ? storeTop + blit.height : rows - storeTop - blit.height,
                            topDown ? storeTop : rows - storeTop};
    const GLint* source = toStore ? window : store;
    const GLint* dest = toStore ? store : window;
    gl().Disable(GL_SCISSOR_TEST);
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, toStore ? bindings.Window() : sMacBackingStoreFBO);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, toStore ? sMacBackingStoreFBO : bindings.Window());
    gl().BlitFramebuffer(blit.sourceX, source[0], blit.sourceX + blit.width, source[1], blit.destX, dest[0],
                         blit.destX + blit.width, dest[1], kStoreBuffers, GL_NEAREST);
}

bool cVQM3DRender::GetBackingStoreEnabled()
{
    return sbBackingStoreEnabled && HasBackingStore();
}

bool cVQM3DRender::SaveBackingStore(int32 x, int32 y, int32 width, int32 height)
{
    if (width <= 0 || height <= 0 || !sMacBackingStoreFBO)
        return false;
    const int32 fullWidth = sBackingStoreWidth;
    const int32 fullHeight = sBackingStoreHeight;
    if (!mbPartialCopiesAllowed && (width < fullWidth || height < fullHeight))
        return false;
    // Clipped so that both the window's rectangle and its place in the store,
    // shifted back by the shake, lie inside.
    const int32 sx = mShakeOffsetX;
    const int32 sy = mShakeOffsetY;
    const int32 left = std::max({x, 0, sx});
    const int32 top = std::max({y, 0, sy});
    const int32 right = int32(std::min<int64>({int64(x) + width, fullWidth, int64(fullWidth) + sx}));
    const int32 bottom = int32(std::min<int64>({int64(y) + height, fullHeight, int64(fullHeight) + sy}));
    if (right <= left || bottom <= top)
        return true;
    SubmitQueuedDrawing();
    BlitBackingStore(true, {left, top, right - left, bottom - top, left - sx, top - sy});
    return true;
}

bool cVQM3DRender::SaveBackingStoreOnce()
{
    return SaveBackingStore(0, 0, sBackingStoreWidth, sBackingStoreHeight);
}

// Just after a zoom the shaken image would leave a border of the old view
// in the store: the unshaken image is saved under it first.
bool cVQM3DRender::SaveBackingStore()
{
    if (mpCameraControl && mpCameraControl->GetJustZoomed() && (mShakeOffsetX || mShakeOffsetY))
    {
        const int32 x = mShakeOffsetX;
        const int32 y = mShakeOffsetY;
        mShakeOffsetX = mShakeOffsetY = 0;
        SaveBackingStoreOnce();
        mShakeOffsetX = x;
        mShakeOffsetY = y;
        mpCameraControl->ClearJustZoomed();
    }
    return SaveBackingStoreOnce();
}

void cVQM3DRender::RestoreBackingStore()
{
    const int32 sx = mShakeOffsetX;
    const int32 sy = mShakeOffsetY;
    RestoreBackingStore(std::max(-sx, 0), std::max(-sy, 0), sBackingStoreWidth - std::abs(sx),
                        sBackingStoreHeight - std::abs(sy), std::max(sx, 0), std::max(sy, 0));
}

void cVQM3DRender::RestoreBackingStore(int32 sourceX, int32 sourceY, int32 width, int32 height, int32 destX,
                                       int32 destY)
{
    SubmitQueuedDrawing();
    BlitBackingStore(false, {sourceX, sourceY, ClampSpan(width, 0, sBackingStoreWidth),
                             ClampSpan(height, 0, sBackingStoreHeight), destX, destY});
}

void cVQM3DRender::SetShakeOffset(int32 x, int32 y)
{
    mShakeOffsetX = x;
    mShakeOffsetY = y;
}

void cVQM3DRender::SetBackingStoreEnabled(bool enable)
{
    sbBackingStoreEnabled = enable && HasBackingStore();
}
