// Everything the driver asks of its texture store.
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cTextureManager.h"

namespace nKGLDX7
{
// Null, for an unknown texture or one without a surface, is a normal answer: ApplyState then
// disables the stage.
IDirectDrawSurface7* cGDriver::StoreSurface(uint32 texture)
{
    const auto* record = mpTextureManager->TextureHandle(texture);
    return record ? record->mpSurface : nullptr;
}

void cGDriver::StartTextureStore()
{
    // The three members are passed on as they stand, so they must be set before this call.
    mpTextureManager->Init(mpDD, mpD3DDevice, mAcceptedFormats);
}

void cGDriver::StopTextureStore()
{
    mpTextureManager->Shutdown();
}

// Hands over only the device; the DirectDraw object and the accepted formats are those given to
// StartTextureStore.
void cGDriver::StartTextureDevice()
{
    mpTextureManager->InitDevice(mpD3DDevice);
}

void cGDriver::StopTextureDevice()
{
    mpTextureManager->ShutdownDevice();
}

void cGDriver::BindTexture(eGDTextureTarget target, uint32 texture)
{
    if (target != kGDTexture2D)
        return SetError(kErrorBadEnum);
    if (mStages.empty())
        return;
    cTextureStageData& stage = CurrentStage();
    stage.texture = texture;
    cTextureParams params;
    // The stage takes the texture's own parameters, failing that those of texture 0, and failing
    // both the built-in defaults.
    if (!mpTextureManager->GetTextureParams(texture, params) &&
        !mpTextureManager->GetTextureParams(0, params))
        params = cTextureParams();
    stage.magFilter = int32(params.magFilter);
    stage.minFilter = int32(params.minFilter);
    stage.wrapS = int32(params.wrapS);
    stage.wrapT = int32(params.wrapT);
    stage.hasAlpha = mpTextureManager->HasAlpha(texture);
    // The mode is the same, but modulate and decal depend on hasAlpha, so the environment has to
    // be sent again.
    stage.appliedEnvMode = -1;
    // From here on TexParameter writes to the texture in the store as well as to the stage.
    mbBoundWithBindTexture = true;
    MarkDirty(stage);
}

void cGDriver::SetTexture(uint32 stageNumber, uint32 texture)
{
    if (stageNumber >= mStages.size())
        return SetError(kErrorBadValue);
    cTextureStageData& stage = mStages[stageNumber];
    // Returns before mbBoundWithBindTexture is touched, so setting the same texture again keeps
    // the earlier way of binding.
    if (stage.texture == texture)
        return;
    stage.texture = texture;
    stage.hasAlpha = mpTextureManager->HasAlpha(texture);
    stage.appliedEnvMode = -1;
    // The stage keeps its filters and wrapping instead of loading the texture's, and later
    // TexParameter calls change only the stage record.
    mbBoundWithBindTexture = false;
    MarkDirty(stage);
}

void cGDriver::TexParameter(eGDTextureTarget, eGDTextureParamType type, eGDTextureParam value)
{
    if (type > kGDTextureWrapT)
        return SetError(kErrorBadEnum);
    if (mStages.empty())
        return;
    cTextureStageData& stage = CurrentStage();
    // Indexed by the parameter type, so the order must match the enumeration: magnification,
    // minification, then the two wraps.
    int32* fields[4] = {&stage.magFilter, &stage.minFilter, &stage.wrapS, &stage.wrapT};
    if (*fields[type] == int32(value))
        return;
    // The store is asked first; if it refuses the value, the stage record stays as it was and the
    // two do not drift apart.
    if (mbBoundWithBindTexture && !mpTextureManager->SetTextureParam(stage.texture, type, value))
        return SetError(kErrorBadEnum);
    *fields[type] = int32(value);
    MarkDirty(stage);
}

void cGDriver::TexImage2D(eGDTextureTarget, int32 level, eGDInternalTextureFormat internalFormat, int32 width,
                          int32 height, int32, eGDTextureFormat format, eGDType type, const void* pixels)
{
    // The image goes to the texture bound to the current stage. With no stages this is 0, which
    // the next check rejects.
    const uint32 texture = mStages.empty() ? 0 : CurrentStage().texture;
    if (width <= 0 || height <= 0 || level < 0 || texture == 0)
        return SetError(kErrorBadValue);
    FlushQueue();
    // A name from GenTextures may have no storage yet, so the first image creates it, with any
    // hints already recorded for that name.
    if (!mpTextureManager->HasTexture(texture))
    {
        const auto* record = mpTextureManager->TextureHandle(texture);
        const eGDTextureHintFlags hints = record ? record->mHints : kGDTextureHintNone;
        if (!mpTextureManager->CreateTexture(texture, hints, internalFormat, uint32(width), uint32(height),
                                             1))
            return SetError(kErrorUnsupported);
    }
    // A row length of 0 means tightly packed rows. For an image 64 wide, 0 gives 64, while 256
    // steps over the rest of a wider source picture.
    const uint32 rowLength = mUnpackRowLength > 0 ? uint32(mUnpackRowLength) : uint32(width);
    if (!mpTextureManager->LoadTextureLevel(texture, uint32(level), 0, 0, uint32(width), uint32(height),
                                            format, type, rowLength, pixels))
        SetError(kErrorUnsupported);
}

uint32 cGDriver::CreateTexture(eGDInternalTextureFormat format, uint32 width, uint32 height, uint32 levels,
                               eGDTextureHintFlags hints)
{
    const uint32 texture = mpTextureManager->NewTexture();
    if (!mpTextureManager->CreateTexture(texture, hints, format, width, height, levels))
        SetError(kErrorUnsupported);
    // The new name is returned even when creation failed; only the error tells the caller, who
    // still has the name to delete.
    return texture;
}

void cGDriver::LoadTextureLevel(uint32 texture, uint32 level, uint32 x, uint32 y, uint32 width, uint32 height,
                                eGDTextureFormat format, eGDType type, uint32 rowLength, const void* pixels)
{
    FlushQueue();
    if (!mpTextureManager->LoadTextureLevel(texture, level, x, y, width, height, format, type, rowLength,
                                            pixels))
        SetError(kErrorUnsupported);
}

void cGDriver::GenTextures(int32 count, uint32* names)
{
    // A null array or a count of zero or less does nothing.
    for (int32 i = 0; i < count && names; ++i)
        names[i] = mpTextureManager->NewTexture();
}

void cGDriver::DeleteTextures(int32 count, const uint32* names)
{
    if (!mb3DEnvironmentSetUp || !names)
        return;
    for (int32 i = 0; i < count; ++i)
    {
        // Name 0 is skipped: BindTexture falls back on its parameters.
        if (names[i] != 0)
            mpTextureManager->FreeTexture(names[i]);
    }
}

bool cGDriver::IsTexture(uint32 texture)
{
    return mpTextureManager->IsValid(texture);
}

void cGDriver::PrioritizeTextures(int32 count, const uint32* names, const float* priorities)
{
    for (int32 i = 0; i < count && names && priorities; ++i)
        mpTextureManager->SetPriority(names[i], priorities[i]);
}

bool cGDriver::AreTexturesResident(int32 count, const uint32* names, bool* resident)
{
    for (int32 i = 0; i < count && names && resident; ++i)
        resident[i] = mpTextureManager->IsResident(names[i]);
    // The answers are in the resident array; the return value does not sum them up.
    return true;
}
} // namespace nKGLDX7
