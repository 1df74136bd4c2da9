// The stored static image: an off-screen frame buffer of colour and depth
// that frames restore instead of drawing the static part again.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Platform/ZTK/MacGL.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Equal to the window's formats: depth blits need them alike.
constexpr GLenum kStoreFormats[2] = {GL_RGBA8, GL_DEPTH24_STENCIL8};
constexpr GLenum kStoreAttachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};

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
          mRenderbuffer(CurrentBinding(GL_RENDERBUFFER_BINDING)), mbScissor(gl().IsEnabled(GL_SCISSOR_TEST))
    {
    }
    ~cBackingStoreBindings()
    {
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
    bool mbScissor;
};

int32 ClampSpan(int32 value, int32 low, int32 high)
{
    return std::clamp(value, low, std::max(low, high));
}
} // namespace

uint32 cVQM3DRender::sBackingStoreRenderbuffers[2] = {};
int32 cVQM3DRender::sBackingStoreWidth = 0;
int32 cVQM3DRender::sBackingStoreHeight = 0;

void cVQM3DRender::DeleteBackingStoreFrameBuffer()
{
    if (!sMacBackingStoreFBO)
        return;
    if (gl().DeleteFramebuffers)
    {
        const GLuint framebuffer = sMacBackingStoreFBO;
        const GLuint renderbuffers[2] = {sBackingStoreRenderbuffers[0], sBackingStoreRenderbuffers[1]};
        gl().DeleteFramebuffers(1, &framebuffer);
        gl().DeleteRenderbuffers(2, renderbuffers);
    }
    sMacBackingStoreFBO = 0;
    sBackingStoreRenderbuffers[0] = sBackingStoreRenderbuffers[1] = 0;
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
    GLuint renderbuffers[2] = {};
    bool complete = false;
    {
        const cBackingStoreBindings bindings;
        gl().GenRenderbuffers(2, renderbuffers);
        gl().GenFramebuffers(1, &framebuffer);
        gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (int i = 0; i < 2; ++i)
        {
            gl().BindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]);
            gl().RenderbufferStorage(GL_RENDERBUFFER, kStoreFormats[i], viewport.Width(), viewport.Height());
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, kStoreAttachments[i], GL_RENDERBUFFER,
                                         renderbuffers[i]);
        }
        complete = gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete)
    {
        gl().DeleteFramebuffers(1, &framebuffer);
        gl().DeleteRenderbuffers(2, renderbuffers);
        return false;
    }
    sMacBackingStoreFBO = framebuffer;
    sBackingStoreRenderbuffers[0] = renderbuffers[0];
    sBackingStoreRenderbuffers[1] = renderbuffers[1];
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
// from the bottom.
void cVQM3DRender::BlitBackingStore(bool toStore, const cBlit& blit)
{
    if (!sMacBackingStoreFBO || blit.width <= 0 || blit.height <= 0)
        return;
    const cBackingStoreBindings bindings;
    const int32 rows = sBackingStoreHeight;
    const GLint sourceY = rows - blit.sourceY - blit.height;
    const GLint destY = rows - blit.destY - blit.height;
    gl().Disable(GL_SCISSOR_TEST);
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, toStore ? bindings.Window() : sMacBackingStoreFBO);
    gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, toStore ? sMacBackingStoreFBO : bindings.Window());
    gl().BlitFramebuffer(blit.sourceX, sourceY, blit.sourceX + blit.width, sourceY + blit.height, blit.destX,
                         destY, blit.destX + blit.width, destY + blit.height,
                         GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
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
