// The window's painting side: targets and draw areas, private buffers,
// the composite and present halves of a plot, fades and fill colours.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/HBWinBltColour.h"
#include "HBFrame/HBWin/Window/HBWinFadeClock.h"
#include "HBFrame/HBWin/Window/cHBFadeTmpWin.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

namespace
{
constexpr uint32 kFadeStartAlphaParam = 0xE6E998FB;
constexpr uint32 kFadeStartTimeParam = 0xE6E998FC;
constexpr uint32 kFadePeriodParam = 0xE6E998FD;
// The control manager's colour that buffered windows show through.
constexpr int kColorKeyColorID = 0x08963F6C;

cIHBBuffer* ActiveDrawBuffer()
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    return graphicSystem ? graphicSystem->ActiveDrawBuffer() : nullptr;
}

void MoveRect(cJXRect& rect, int32 dx, int32 dy)
{
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool Overlaps(const cJXRect& a, const cJXRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool OverlapsAny(const cJXRect& area, const std::vector<cJXRect>& occupied)
{
    for (const cJXRect& other : occupied)
        if (Overlaps(area, other))
            return true;
    return false;
}

bool IsAnyAncestorHidden(cIHBWin* window)
{
    for (cIHBWin* ancestor = window->GetParentWin(); ancestor; ancestor = ancestor->GetParentWin())
        if (!ancestor->IsVisible())
            return true;
    return false;
}

void QueueDelayed(cIHBWin* window)
{
    window->SetFlag(cIHBWin::DelayedPlotPending, true);
    if (cIHBWinMgr* manager = window->GetWindowManager())
        manager->AppendToPlotStrategy(window);
}

// A window that does not repaint still queues its visible delayed
// descendants, which draw over the kept image; the walk stops at each.
bool QueueDelayedDescendant(cIHBWin*, uint32, void* asWindow, void*)
{
    auto* child = static_cast<cIHBWin*>(asWindow);
    if (!child->IsVisible())
        return true;
    if (child->GetFlag(cIHBWin::DelayedPlot))
        QueueDelayed(child);
    else
        child->EnumChildren(cIHBWin::kIID, QueueDelayedDescendant, nullptr);
    return true;
}

// The areas of a window's visible delayed descendants, which are drawn
// after the window's later siblings; the walk stops at each.
bool NoteDelayedDescendantArea(cIHBWin*, uint32, void* asWindow, void* areas)
{
    auto* child = static_cast<cIHBWin*>(asWindow);
    if (!child->IsVisible())
        return true;
    if (child->GetFlag(cIHBWin::DelayedPlot))
        static_cast<std::vector<cJXRect>*>(areas)->push_back(child->GetAreaAbsolute());
    else
        child->EnumChildren(cIHBWin::kIID, NoteDelayedDescendantArea, areas);
    return true;
}

cJXAutoRefCount<cIHBVariant> MakeVariant(const cJXVariant& value)
{
    return cJXAutoRefCount<cIHBVariant>(new cJXVariant(value));
}
} // namespace

bool cHBWin::HBPaint()
{
    return true;
}

bool cHBWin::Plot()
{
    bool plotted = PlotComposite() && PlotPresent();
    // Drawn straight to the screen: what waits for this window comes next.
    if (!mbDrawsIntoPrivateBuffer && mpWindowManager)
        mpWindowManager->ExecutePlotStrategy();
    return plotted;
}

bool cHBWin::PlotComposite()
{
    if (GetFlag(FadeEffects))
    {
        if (!IsVisible() && !IsFadeInProgress())
            return false;
        AdvanceFade();
    }
    else if (!IsVisible())
        return false;

    cHBMessage paint{cHBMessage::Paint, 0, 0, 0};
    if (OfferToFilters(paint))
        return true;
    if (!mbNeedsPaint)
    {
        EnumChildren(cIHBWin::kIID, QueueDelayedDescendant, nullptr);
        return true;
    }
    if (mpPrivateBuffer)
    {
        if (mpParent)
            mbNeedsPaint = false;
        if (GetFlag(PBuffTrans) && GetFlag(PBuffErase))
            ErasePrivateBuffer();
    }
    PaintSelf();
    PlotChildren();
    return true;
}

void cHBWin::ErasePrivateBuffer()
{
    uint32 key = 0;
    if (!mpPrivateBuffer->GetTransparentColor(key))
        return;
    const auto flags = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
    mpPrivateBuffer->Lock(flags);
    mpPrivateBuffer->Fill(key, mAreaToDrawTo, nullptr);
    mpPrivateBuffer->Unlock(flags);
}

void cHBWin::PaintSelf()
{
    cJXAutoRefCount<cIHBDrawContext> context(mpDrawContext);
    if (context)
    {
        context->PushTransform();
        context->OffsetAbsolute({mDrawArea.left, mDrawArea.top});
        context->ClipAbsolute(mDrawArea);
        context->ClipReset();
        context->PushState();
        context->ResetToDefaultState();
        const bool blending = GetFlag(AlphaBlend) && !GetFlag(PBuff);
        context->SetAlphaBlend(blending);
        context->SetBltModulate(blending);
        context->SetColor(HBWinPaintColour(*this));
        context->Resume();
    }
    HBPaint();
    if (mpPrivateBuffer)
        mFlags |= PBuffPainted;
    if (context)
    {
        context->Suspend();
        context->PopState();
        context->PopTransform();
    }
}

void cHBWin::PlotChildren()
{
    cHBWinChildList::cReader children(mChildren);
    if (GetFlag(DelayedPlot))
    {
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            QueueDelayed(*child);
        return;
    }
    // Whatever overlaps a delayed window beneath it, or a delayed window
    // inside a child beneath it, must wait to be drawn over it.
    std::vector<cJXRect> occupied;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        cIHBWin* child = *it;
        if (!child->IsVisible())
            continue;
        const cJXRect& area = child->GetAreaAbsolute();
        if (child->GetFlag(DelayedPlot) || OverlapsAny(area, occupied))
        {
            occupied.push_back(area);
            QueueDelayed(child);
            continue;
        }
        child->Plot();
        child->EnumChildren(cIHBWin::kIID, NoteDelayedDescendantArea, &occupied);
    }
}

bool cHBWin::PlotPresent()
{
    if (!mpPrivateBuffer)
        return true;
    cIHBBuffer* target = nullptr;
    cJXRect destination = mBlitArea;
    if (GetFlag(DelayedPlotPending) && mpParent)
    {
        target = ActiveDrawBuffer();
        destination = mAbsoluteArea;
        mFlags &= ~uint32(DelayedPlotPending);
    }
    else if (mpParent && mpParent->GetBufferToDrawTo())
        target = mpParent->GetBufferToDrawTo();
    else
        target = ActiveDrawBuffer();
    if (!target)
        return false;

    cJXAutoRefCount<cIHBDrawContextAsBuffer> contextTarget;
    if (target->QueryInterface(cIHBDrawContextAsBuffer::kIID, contextTarget.AsPPVoidParam()))
        return PresentThroughContext(contextTarget, destination);
    const auto flags = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
    target->Lock(flags);
    const bool copied = target->Blt(mpPrivateBuffer, mAreaToDrawTo, destination, nullptr);
    target->Unlock(flags);
    return copied;
}

bool cHBWin::PresentThroughContext(cIHBDrawContextAsBuffer* target, const cJXRect& destination)
{
    cIHBDrawContext* context = target->LockContext();
    if (!context)
        return false;
    context->ClipReset();
    context->OffsetAbsolute({0, 0});
    context->PushState();
    context->SetAlphaBlend(GetFlag(AlphaBlend));
    context->SetBltModulate(GetFlag(AlphaBlend));
    context->SetColor(GetFlag(Shaded) ? mShadeColor.value : kHBWinOpaqueWhite);
    uint32 shaded = 0;
    if (HBWinShadedBltColour(*this, mpPrivateBuffer, shaded))
        context->SetColor(shaded);
    context->Blt(mpPrivateBuffer, mAreaToDrawTo, destination);
    context->PopState();
    target->UnlockContext();
    return true;
}

bool cHBWin::InvalidateSelf()
{
    mbNeedsPaint = true;
    return true;
}

bool cHBWin::InvalidateSelfAndParents()
{
    InvalidateSelf();
    if (GetFlag(DelayedPlot))
        return true;
    // Up to the first ancestor drawn on its own, which repaints all above it.
    for (cIHBWin* ancestor = mpParent; ancestor; ancestor = ancestor->GetParentWin())
    {
        ancestor->InvalidateSelf();
        if (ancestor->GetFlag(DelayedPlot))
            break;
    }
    return true;
}

bool cHBWin::SetBufferToDrawTo()
{
    ChooseBufferToDrawTo();
    return SetAreaToDrawToRecursive();
}

void cHBWin::ChooseBufferToDrawTo()
{
    mpBufferToDrawTo = mpPrivateBuffer;
    mbDrawsIntoPrivateBuffer = true;
    if (!mpBufferToDrawTo)
        mpBufferToDrawTo = NearestAncestorBuffer();
    if (!mpBufferToDrawTo)
    {
        mpBufferToDrawTo = ActiveDrawBuffer();
        mbDrawsIntoPrivateBuffer = false;
    }
    mpDrawContext = nullptr;
    cJXAutoRefCount<cIHBDrawContextAsBuffer> asContext;
    if (mpBufferToDrawTo &&
        mpBufferToDrawTo->QueryInterface(cIHBDrawContextAsBuffer::kIID, asContext.AsPPVoidParam()))
        mpDrawContext = asContext->GetContext();
}

// A delayed window draws on its own, straight to the screen: it is plotted
// after its parent's buffer was presented and at its place on the screen,
// so a buffer of its parent would take its pixels too late and elsewhere.
cIHBBuffer* cHBWin::NearestAncestorBuffer()
{
    if (GetFlag(DelayedPlot))
        return nullptr;
    for (cIHBWin* ancestor = mpParent; ancestor; ancestor = ancestor->GetParentWin())
        if (cIHBBuffer* buffer = ancestor->GetPrivateBuffer())
            return buffer;
    return nullptr;
}

// The areas follow once for the whole tree: setting them after each
// window's buffer would walk every subtree again, which a deep tree cannot
// afford.
bool cHBWin::SetBufferToDrawToRecursive()
{
    ChooseBuffersToDrawTo();
    return SetAreaToDrawToRecursive();
}

void cHBWin::ChooseBuffersToDrawTo()
{
    ChooseBufferToDrawTo();
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
    {
        if (auto* window = dynamic_cast<cHBWin*>(child))
            window->ChooseBuffersToDrawTo();
        else
            child->SetBufferToDrawToRecursive();
    }
}

bool cHBWin::SetAreaToDrawTo()
{
    mAreaToDrawTo = {0, 0, GetW(), GetH()};
    if (mpPrivateBuffer)
    {
        // Presented into the nearest buffered ancestor, in its coordinates.
        mBlitArea = mAreaToDrawTo;
        for (cIHBWin* window = this; window && !(window != this && window->GetPrivateBuffer());
             window = window->GetParentWin())
            MoveRect(mBlitArea, window->GetL(), window->GetT());
    }
    mDrawArea = mAreaToDrawTo;
    for (cIHBWin* window = this; window && !window->GetPrivateBuffer(); window = window->GetParentWin())
    {
        if (window->GetFlag(DelayedPlot))
        {
            MoveRect(mDrawArea, window->GetAreaAbsolute().left, window->GetAreaAbsolute().top);
            break;
        }
        MoveRect(mDrawArea, window->GetL(), window->GetT());
    }
    return true;
}

bool cHBWin::SetAreaToDrawToRecursive()
{
    bool all = SetAreaToDrawTo();
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        all = child->SetAreaToDrawToRecursive() && all;
    return all;
}

bool cHBWin::PrivateBuffer(bool create)
{
    const bool made = create && !IsAnyAncestorHidden(this) ? MakePrivateBuffer() : DropPrivateBuffer();
    SetBufferToDrawToRecursive();
    UpdateChildrenPrivateBuffers(IsVisible());
    InvalidateSelfAndParents();
    return made;
}

bool cHBWin::MakePrivateBuffer()
{
    mFlags |= PBuff;
    if (mpPrivateBuffer && int32(mpPrivateBuffer->Width()) == GetW() &&
        int32(mpPrivateBuffer->Height()) == GetH())
        return true;
    if (!create_private_buffer(GetW(), GetH()))
        return false;
    if (GetFlag(PBuffTrans))
        SetPrivateBufferColorKey(true);
    SetArea(GetArea());
    return true;
}

bool cHBWin::DropPrivateBuffer()
{
    if (!mpPrivateBuffer || !mpPrivateBuffer->IsReady())
        return true;
    if (GetFlag(FadeEffects) && GetFlag(PBuffPainted))
    {
        mFlags &= ~uint32(PBuffPainted);
        // The last image fades out on a stand-in while the window is gone.
        if (!IsAnyAncestorHidden(this) && !mParams.contains(cHBFadeTmpWin::kFadeWindowParam))
            HandBufferToFadeWindow();
        else
            mpPrivateBuffer->Shutdown();
    }
    else if (!GetFlag(FadeEffects))
        mpPrivateBuffer->Shutdown();
    ReleasePrivateBuffer();
    return true;
}

void cHBWin::HandBufferToFadeWindow()
{
    cJXAutoRefCount<cHBFadeTmpWin> fade(new cHBFadeTmpWin(mpWindowManager, mpKeyboard));
    fade->SetFlag(AlphaBlend, true);
    fade->StealBuffer(this);
}

void cHBWin::ReleasePrivateBuffer()
{
    if (!mpPrivateBuffer)
        return;
    cIHBBuffer* buffer = mpPrivateBuffer;
    mpPrivateBuffer = nullptr;
    buffer->Release();
}

void cHBWin::AdoptPrivateBuffer(cIHBBuffer* buffer)
{
    if (buffer)
        buffer->AddRef();
    ReleasePrivateBuffer();
    mpPrivateBuffer = buffer;
}

bool cHBWin::create_private_buffer(int32 width, int32 height)
{
    if (width < 1 && height < 1)
    {
        ReleasePrivateBuffer();
        return false;
    }
    constexpr auto kScreenType = cHBBufferColorType::kColorTypeScreen;
    if (auto* drawSystem =
            JXFindSystemService<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID>())
    {
        if (mpPrivateBuffer)
            mpPrivateBuffer->Shutdown();
        ReleasePrivateBuffer();
        return drawSystem->CreatePrivateBuffer(&mpPrivateBuffer, width, height, kScreenType);
    }
    if (mpPrivateBuffer)
        mpPrivateBuffer->Shutdown();
    else if (cIHBGraphicSystem* graphicSystem = JX::GS())
        graphicSystem->CreateBuffer(&mpPrivateBuffer);
    if (mpPrivateBuffer && mpPrivateBuffer->Init(uint32(width), uint32(height), {kScreenType, 0}))
        return true;
    ReleasePrivateBuffer();
    return false;
}

// Without a private buffer no pixel is transparent.
bool cHBWin::is_point_transparent(int32, int32)
{
    return false;
}

namespace
{
void UpdatePrivateBuffersBelow(cIHBWin* window, bool on);

// Buffered children follow the visibility; unbuffered ones pass it down.
bool UpdatePrivateBuffersOfChild(cIHBWin*, uint32, void* asWindow, void* on)
{
    auto* child = static_cast<cIHBWin*>(asWindow);
    const bool show = *static_cast<bool*>(on);
    if (!child->GetFlag(cIHBWin::PBuff))
        UpdatePrivateBuffersBelow(child, show);
    else if (child->IsVisible())
        child->PrivateBuffer(show);
    else
        UpdatePrivateBuffersBelow(child, false);
    // Moving a child to where it is recomputes its areas.
    if (show)
        child->HBWinMoveTo(child->GetL(), child->GetT());
    return true;
}

void UpdatePrivateBuffersBelow(cIHBWin* window, bool on)
{
    window->EnumChildren(cIHBWin::kIID, UpdatePrivateBuffersOfChild, &on);
}
} // namespace

void cHBWin::UpdateChildrenPrivateBuffers(bool on)
{
    UpdatePrivateBuffersBelow(this, on);
}

void cHBWin::StartFade(uint8 startAlpha, int32 period)
{
    if (!GetFlag(PBuff) || !GetFlag(FadeEffects))
        return;
    SetParam(kFadeStartAlphaParam, MakeVariant(cJXVariant(startAlpha)));
    SetParam(kFadeStartTimeParam, MakeVariant(cJXVariant(HBWinFadeClock::Now())));
    SetParam(kFadePeriodParam, MakeVariant(cJXVariant(period)));
    SetPrivateBufferAlpha(startAlpha);
}

int32 cHBWin::FadePeriod()
{
    const auto found = mParams.find(kFadePeriodParam);
    return found == mParams.end() ? 0 : found->second->GetValSint32();
}

bool cHBWin::IsFadeInProgress()
{
    return GetFlag(PBuff) && GetFlag(FadeEffects) && FadePeriod() != 0;
}

void cHBWin::AdvanceFade()
{
    const int32 period = FadePeriod();
    const auto startAlpha = mParams.find(kFadeStartAlphaParam);
    const auto startTime = mParams.find(kFadeStartTimeParam);
    if (period == 0 || startAlpha == mParams.end() || startTime == mParams.end())
        return;
    const uint32 elapsed = HBWinFadeClock::Now() - startTime->second->GetValUint32();
    const double alpha = double(elapsed) * 255.0 / period + startAlpha->second->GetValUint8();
    if (alpha >= 0 && alpha < 256)
    {
        SetPrivateBufferAlpha(uint8(alpha));
        return;
    }
    SetParam(kFadePeriodParam, MakeVariant(cJXVariant(int32(0))));
    SetPrivateBufferAlpha(alpha >= 0 ? 255 : 0);
}

void cHBWin::SetPrivateBufferAlpha(uint8 alpha)
{
    cJXAutoRefCount<cIHBBufferShader> shader;
    if (mpPrivateBuffer && mpPrivateBuffer->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()))
        shader->SetShadeColor(255, 255, 255, alpha);
}

void cHBWin::SetPrivateBufferColorKey(bool on)
{
    if (!mpPrivateBuffer)
        return;
    if (!on)
        mpPrivateBuffer->RemoveTransparency();
    else if (cIHBWinCtrlMgr* controls = JX::WCM())
        mpPrivateBuffer->SetTransparency(controls->DefaultColor(kColorKeyColorID));
}

void cHBWin::GetFillColor(uint8& red, uint8& green, uint8& blue)
{
    red = uint8(mFillColor.value >> 16);
    green = uint8(mFillColor.value >> 8);
    blue = uint8(mFillColor.value);
}

void cHBWin::SetFillColor(uint8 red, uint8 green, uint8 blue)
{
    mFillColor = cJXColor(uint32(red) << 16 | uint32(green) << 8 | blue);
}

uint32 cHBWin::GetFillColor()
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    if (!graphicSystem)
        return 0;
    uint8 red = 0, green = 0, blue = 0;
    GetFillColor(red, green, blue);
    return graphicSystem->ConvertRGBValueToNative(red, green, blue);
}

void cHBWin::SetFillColor(uint32 native)
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    uint8 red = 0, green = 0, blue = 0;
    if (graphicSystem && graphicSystem->ConvertNativeValueToRGB(native, red, green, blue))
        SetFillColor(red, green, blue);
}

uint32 cHBWin::MakeFillColor(uint8 red, uint8 green, uint8 blue)
{
    if (mpBufferToDrawTo)
        return mpBufferToDrawTo->ConvertRGBValueToNative(red, green, blue);
    cIHBGraphicSystem* graphicSystem = JX::GS();
    return graphicSystem ? graphicSystem->ConvertRGBValueToNative(red, green, blue) : 0;
}

uint32 cHBWin::ConvertPackedRGBToNative(uint32 packed)
{
    return MakeFillColor(uint8(packed >> 16), uint8(packed >> 8), uint8(packed));
}

uint32 cHBWin::ConvertNativeToPackedRGB(uint32 native)
{
    uint8 red = 0, green = 0, blue = 0;
    if (mpBufferToDrawTo)
        mpBufferToDrawTo->ConvertNativeValueToRGB(native, red, green, blue);
    else if (cIHBGraphicSystem* graphicSystem = JX::GS())
        graphicSystem->ConvertNativeValueToRGB(native, red, green, blue);
    return 0xFF000000 | uint32(red) << 16 | uint32(green) << 8 | blue;
}

void cHBWin::SetFadeEffectPeriod(int32 fadeIn, int32 fadeOut)
{
    mFadeInPeriod = fadeIn;
    mFadeOutPeriod = fadeOut;
}

void cHBWin::GetFadeEffectPeriod(int32& fadeIn, int32& fadeOut)
{
    fadeIn = mFadeInPeriod;
    fadeOut = mFadeOutPeriod;
}
