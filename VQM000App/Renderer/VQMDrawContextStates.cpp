/*
 * Sends render and texture-stage settings to the driver and skips many calls that would change
 * nothing. The packed word mCachedState holds the switches, the functions and the modes of stages
 * 0 and 1, while mStages holds what each stage was last given. A typical setter compares with the
 * record, updates it and then calls the driver. SetRenderState does this for a whole packed state
 * at once and then returns stage 0's wrapping and filtering and both stages' matrices to their
 * defaults. Skipping works only while the records match the driver, so
 * SetDefaultRenderStateUnilaterally sends the defaults without comparing and starts the records
 * afresh.
 */
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"

#include <algorithm>
#include <cstring>

namespace
{
using tState = cVQMPackedRenderState;

constexpr eGDTextureEnvParamType kTexEnvColor = eGDTextureEnvParamType(1);
constexpr eGDTexMatFlags kTexMatFlags = eGDTexMatFlags(1);
constexpr uint32 kTexMatSet = 4;
constexpr uint32 kTexMatClear = 3;
constexpr uint32 kTexMatCount = 2;

// The driver enums are one wide type each; the cache keeps plain ints.
template <class T> T As(int value)
{
    return T(uint32(value));
}
} // namespace

bool VQMDrawContext::BoolProperty(uint32 index) const
{
    // Without a property table each option read here is off, so nothing is forced.
    return mpRenderProperties && mpRenderProperties->BoolValue(index);
}

bool VQMDrawContext::UseSecondStage() const
{
    // Without a table the table's default, on, holds.
    return !mpRenderProperties || mpRenderProperties->BoolValue(cIVQMRenderProperties::kUseSecondStage);
}

// Stage 0 always goes to the driver. With the second stage switched off, setters that ask here
// still record what was requested for the other stages but skip the driver calls.
bool VQMDrawContext::StageReachesDriver(int stage) const
{
    return stage == 0 || UseSecondStage();
}

// Changes the record alone; the caller has to make the matching driver call, or the two drift
// apart.
void VQMDrawContext::SetCachedBit(uint32 bit, bool on)
{
    mCachedState = on ? (mCachedState | bit) : (mCachedState & ~bit);
}

// For kGDStateTexture the switch belongs to the stage last chosen with TexStage, so callers select
// the stage first.
void VQMDrawContext::SwitchDriverState(eGDDriverState state, bool on)
{
    if (on)
        mpDriver->Enable(state);
    else
        mpDriver->Disable(state);
}

void VQMDrawContext::EnableColorMaskFlag(bool on)
{
    if (bool(mCachedState & tState::kColorWrites) == on)
        return;
    SetCachedBit(tState::kColorWrites, on);
    mpDriver->ColorMask(on);
}

void VQMDrawContext::EnableDepthMaskFlag(bool on)
{
    if (bool(mCachedState & tState::kDepthWrites) == on)
        return;
    SetCachedBit(tState::kDepthWrites, on);
    mpDriver->DepthMask(on);
}

// The record alone decides whether the driver is called. A switch changed in the driver without
// updating the bit would make a later request look already met, and it would be dropped.
void VQMDrawContext::SwitchCached(uint32 bit, eGDDriverState state, bool on)
{
    if (bool(mCachedState & bit) == on)
        return;
    SetCachedBit(bit, on);
    SwitchDriverState(state, on);
}

void VQMDrawContext::EnableDepthTestFlag(bool on)
{
    SwitchCached(tState::kDepthTest, kGDStateDepthTest, on);
}

void VQMDrawContext::EnableCullFaceFlag(bool on)
{
    SwitchCached(tState::kCullFace, kGDStateCullFace, on);
}

void VQMDrawContext::EnableAlphaTestFlag(bool on)
{
    // The property is applied before the comparison, so while it forces the test off the record
    // says off too, and repeated requests to turn it on cost no driver call.
    SwitchCached(tState::kAlphaTest, kGDStateAlphaTest,
                 on && !BoolProperty(cIVQMRenderProperties::kForceNoAlphaTest));
}

void VQMDrawContext::EnableBlendStateFlag(bool on)
{
    // The forced value is what gets recorded here, whereas SetRenderState records the requested
    // bit and applies the property only to what it sends.
    SwitchCached(tState::kBlend, kGDStateBlend,
                 on && !BoolProperty(cIVQMRenderProperties::kForceNoAlphaBlend));
}

// Turning stage 1 on turns stage 0 on first, and turning stage 0 off turns stage 1 off first. The
// inner call meets neither condition, so the recursion goes one level deep.
void VQMDrawContext::EnableTextureStateFlag(bool on, int stage)
{
    if (!IsCachedStage(stage))
        return;
    // The packed word has texture bits for stages 0 and 1 only, so a higher stage has nothing to
    // compare with and is sent on each call.
    if (stage > 1)
    {
        mpDriver->TexStage(uint32(stage));
        SwitchDriverState(kGDStateTexture, on);
        return;
    }
    // Stage 1 never textures without stage 0.
    if (on && stage == 1)
        EnableTextureStateFlag(true, 0);
    else if (!on && stage == 0)
        EnableTextureStateFlag(false, 1);
    const uint32 bit = stage == 0 ? tState::kTexture0 : tState::kTexture1;
    if (bool(mCachedState & bit) == on)
        return;
    SetCachedBit(bit, on);
    if (!StageReachesDriver(stage))
        return;
    // Selected only now, because the recursive call for the other stage may have moved the
    // driver's selection.
    mpDriver->TexStage(uint32(stage));
    SwitchDriverState(kGDStateTexture, on);
}

void VQMDrawContext::SetDepthFunc(int function)
{
    // A function of -1 means keep the current one.
    if (function == -1 || tState::kDepthFunc.Get(mCachedState) == function)
        return;
    mCachedState = tState::kDepthFunc.With(mCachedState, function);
    mpDriver->DepthFunc(As<eGDTestFunc>(function));
}

void VQMDrawContext::SetBlendFunc(int source, int destination)
{
    // A factor of -1 keeps the cached one, so the source or the destination can be changed alone;
    // with both at -1 the comparison below finds no change and returns.
    if (source == -1)
        source = tState::kBlendSrc.Get(mCachedState);
    if (destination == -1)
        destination = tState::kBlendDst.Get(mCachedState);
    if (source == tState::kBlendSrc.Get(mCachedState) && destination == tState::kBlendDst.Get(mCachedState))
        return;
    mCachedState = tState::kBlendDst.With(tState::kBlendSrc.With(mCachedState, source), destination);
    mpDriver->BlendFunc(As<eGDBlend>(source), As<eGDBlend>(destination));
}

void VQMDrawContext::SetAlphaFunc(int function, float reference)
{
    if (function == -1)
        function = tState::kAlphaFunc.Get(mCachedState);
    // The record keeps the reference in fifteenths, and -1.0f asks for the recorded one: a stored
    // 3 goes out as 3 / 15 = 0.2. A given reference is sent as it is but compared in fifteenths,
    // so a change too small to alter that number sends nothing.
    const int fifteenths =
        reference == -1.0f ? tState::kAlphaRef.Get(mCachedState) : tState::AlphaRefToFifteenths(reference);
    if (reference == -1.0f)
        reference = float(fifteenths) / 15.0f;
    if (function == tState::kAlphaFunc.Get(mCachedState) && fifteenths == tState::kAlphaRef.Get(mCachedState))
        return;
    mCachedState = tState::kAlphaRef.With(tState::kAlphaFunc.With(mCachedState, function), fifteenths);
    mpDriver->AlphaFunc(As<eGDTestFunc>(function), reference);
}

void VQMDrawContext::SetTexEnvMode(int mode, int stage)
{
    if (mode == -1 || !IsCachedStage(stage))
        return;
    // Set before the comparison, so that even a repeated mode marks the stage as using a mode;
    // SetTexCombiner clears the flag.
    mStages[size_t(stage)].mbEnvModeSet = true;
    if (stage <= 1)
    {
        const tState::cField& field = stage == 0 ? tState::kStage0Mode : tState::kStage1Mode;
        if (field.Get(mCachedState) == mode)
            return;
        mCachedState = field.With(mCachedState, mode);
        if (!StageReachesDriver(stage))
            return;
    }
    mpDriver->TexStage(uint32(stage));
    mpDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, As<eGDTextureEnvModeParam>(mode));
}

void VQMDrawContext::SetTexture(int id, int stage)
{
    if (!IsCachedStage(stage))
        return;
    // Sent without comparing with the recorded id. The driver call names its stage, so no TexStage
    // goes before it.
    if (StageReachesDriver(stage))
        mpDriver->SetTexture(uint32(stage), uint32(id));
    mStages[size_t(stage)].mTextureID = id;
}

void VQMDrawContext::SetTexCoord(eGDTexCoordSource source, int stage)
{
    if (!IsCachedStage(stage))
        return;
    cStageInfo& info = mStages[size_t(stage)];
    if (info.mCoordSource != int32(source) && StageReachesDriver(stage))
    {
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexStageCoord(source);
    }
    info.mCoordSource = int32(source);
}

void VQMDrawContext::SetTexWrapModes(eGDTextureParam u, eGDTextureParam v, int stage)
{
    if (!IsCachedStage(stage))
        return;
    cStageInfo& info = mStages[size_t(stage)];
    if ((info.mWrapU != int32(u) || info.mWrapV != int32(v)) && StageReachesDriver(stage))
    {
        // The property changes only what is sent. The record keeps the requested modes, so a
        // repeated request still compares equal, and a switch of the property shows only when the
        // requested modes next change.
        const bool repeat = BoolProperty(cIVQMRenderProperties::kForceTextureRepeat);
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexParameter(kGDTexture2D, kGDTextureWrapS, repeat ? kGDRepeat : u);
        mpDriver->TexParameter(kGDTexture2D, kGDTextureWrapT, repeat ? kGDRepeat : v);
    }
    info.mWrapU = int32(u);
    info.mWrapV = int32(v);
}

void VQMDrawContext::SetTexFiltering(eGDTextureParam magnification, eGDTextureParam minification, int stage)
{
    if (!IsCachedStage(stage))
        return;
    cStageInfo& info = mStages[size_t(stage)];
    if ((info.mMagFilter != int32(magnification) || info.mMinFilter != int32(minification)) &&
        StageReachesDriver(stage))
    {
        eGDTextureParam mag = magnification;
        eGDTextureParam min = minification;
        // Point sampling wins when both properties are on. As with wrapping, the record below
        // keeps the filters that were asked for.
        if (BoolProperty(cIVQMRenderProperties::kForcePointSampling))
            mag = min = kGDNearest;
        else if (BoolProperty(cIVQMRenderProperties::kForceBilinear))
            mag = kGDLinear, min = kGDLinearMipmapLinear;
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexParameter(kGDTexture2D, kGDTextureMagFilter, mag);
        mpDriver->TexParameter(kGDTexture2D, kGDTextureMinFilter, min);
    }
    info.mMagFilter = int32(magnification);
    info.mMinFilter = int32(minification);
}

void VQMDrawContext::SetTexCombiner(const cGDCombiner& combiner, int stage)
{
    if (!IsCachedStage(stage))
        return;
    mpDriver->SetCombiner(combiner, uint32(stage));
    // Recording kGDCombine as the stage's mode makes a later SetTexEnvMode with another mode
    // differ from the record, so that mode is sent and not skipped.
    if (stage <= 1)
        mCachedState =
            (stage == 0 ? tState::kStage0Mode : tState::kStage1Mode).With(mCachedState, kGDCombine);
    mStages[size_t(stage)].mCombiner = combiner;
    mStages[size_t(stage)].mbEnvModeSet = false;
}

void VQMDrawContext::SetTexColor(const cQ3DVector4& color)
{
    const float rgba[4] = {color.x, color.y, color.z, color.w};
    // The colour is neither recorded nor tied to a stage here: it goes to the stage that the last
    // TexStage call selected.
    mpDriver->TexEnv(kGDTextureEnv, kTexEnvColor, rgba);
}

void VQMDrawContext::SetTexTransform4(const cQ3DMatrix4& matrix, int stage)
{
    if (!IsCachedStage(stage))
        return;
    if (StageReachesDriver(stage))
    {
        SetTexCoord(kGDTexCoordEyePosition, stage);
        // SetTexCoord selects the stage only when the source changes, so the matrix needs a
        // selection of its own.
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexStageMatrix(&matrix.m[0][0], kTexMatSet, kTexMatCount, kTexMatFlags);
    }
    cStageInfo& info = mStages[size_t(stage)];
    // ClearTexTransform returns at once without this flag, so it is set even when the driver was
    // not called.
    info.mbMatrixSet = true;
    // The emulated second stage replays stage 1's matrix on stage 0.
    if (stage == 1)
        std::memcpy(info.mMatrix, &matrix.m[0][0], sizeof info.mMatrix);
}

void VQMDrawContext::ClearTexTransform(int stage)
{
    if (!IsCachedStage(stage) || !mStages[size_t(stage)].mbMatrixSet)
        return;
    if (StageReachesDriver(stage))
    {
        // Undoes the eye-position source that SetTexTransform4 chose along with the matrix.
        SetTexCoord(kGDTexCoordFromVertex, stage);
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexStageMatrix(nullptr, kTexMatClear, kTexMatCount, kTexMatFlags);
    }
    mStages[size_t(stage)].mbMatrixSet = false;
}

void VQMDrawContext::SetRenderState(const cVQMPackedRenderState& state)
{
    // Only settings named in the mask can count as changed. With a cache of 0110, a mask of 0011
    // and a state of 0001, the difference is 0111 and changed is 0011; the cache becomes 0101, its
    // third bit untouched.
    const uint32 changed = state.mMask & (mCachedState ^ state.mState);
    if (changed)
    {
        // The state is merged in whole, so it must have no bits outside its mask. This comes
        // before the Apply calls because they read the new values from mCachedState.
        mCachedState = (mCachedState & ~state.mMask) | state.mState;
        // The next two calls set stage 0's texture switch and mode without selecting a stage
        // themselves.
        mpDriver->TexStage(0);
        ApplyChangedSwitches(changed);
        ApplyChangedFunctions(changed);
        ApplyChangedStage1(changed);
    }
    // Runs even when no bit changed, since wrapping, filtering and matrices are not part of the
    // packed word.
    ApplyStageDefaults();
}

void VQMDrawContext::ApplyChangedSwitches(uint32 changed)
{
    const bool noAlphaTest = BoolProperty(cIVQMRenderProperties::kForceNoAlphaTest);
    const bool noBlend = BoolProperty(cIVQMRenderProperties::kForceNoAlphaBlend);
    if (changed & tState::kColorWrites)
        mpDriver->ColorMask(mCachedState & tState::kColorWrites);
    if (changed & tState::kDepthWrites)
        mpDriver->DepthMask(mCachedState & tState::kDepthWrites);
    if (changed & tState::kDepthTest)
        SwitchDriverState(kGDStateDepthTest, mCachedState & tState::kDepthTest);
    if (changed & tState::kAlphaTest)
        SwitchDriverState(kGDStateAlphaTest, (mCachedState & tState::kAlphaTest) && !noAlphaTest);
    if (changed & tState::kBlend)
        SwitchDriverState(kGDStateBlend, (mCachedState & tState::kBlend) && !noBlend);
    if (changed & tState::kTexture0)
        SwitchDriverState(kGDStateTexture, mCachedState & tState::kTexture0);
    if (changed & tState::kCullFace)
        SwitchDriverState(kGDStateCullFace, mCachedState & tState::kCullFace);
    // The function spans a whole field, so a change in any of its bits sends the full value.
    if (changed & tState::kDepthFunc.Bits())
        mpDriver->DepthFunc(As<eGDTestFunc>(tState::kDepthFunc.Get(mCachedState)));
}

void VQMDrawContext::ApplyChangedFunctions(uint32 changed)
{
    // Function and reference share one driver call, so a change in either sends both; the blend
    // factors below work the same way.
    if (changed & (tState::kAlphaFunc.Bits() | tState::kAlphaRef.Bits()))
        mpDriver->AlphaFunc(As<eGDTestFunc>(tState::kAlphaFunc.Get(mCachedState)),
                            float(tState::kAlphaRef.Get(mCachedState)) / 15.0f);
    if (changed & (tState::kBlendSrc.Bits() | tState::kBlendDst.Bits()))
        mpDriver->BlendFunc(As<eGDBlend>(tState::kBlendSrc.Get(mCachedState)),
                            As<eGDBlend>(tState::kBlendDst.Get(mCachedState)));
    if (changed & tState::kStage0Mode.Bits())
        mpDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode,
                         As<eGDTextureEnvModeParam>(tState::kStage0Mode.Get(mCachedState)));
}

void VQMDrawContext::ApplyChangedStage1(uint32 changed)
{
    if (!(changed & tState::kStage1Bits) || !UseSecondStage())
        return;
    mpDriver->TexStage(1);
    if (changed & tState::kTexture1)
        SwitchDriverState(kGDStateTexture, mCachedState & tState::kTexture1);
    if (changed & tState::kStage1Mode.Bits())
        mpDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode,
                         As<eGDTextureEnvModeParam>(tState::kStage1Mode.Get(mCachedState)));
    // Restores the selection of stage 0 that SetRenderState made.
    mpDriver->TexStage(0);
}

void VQMDrawContext::ApplyStageDefaults()
{
    SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
    SetTexFiltering(kGDLinear, kGDLinearMipmapLinear, 0);
    ClearTexTransform(1);
    ClearTexTransform(0);
}

void VQMDrawContext::SetDefaultRenderState()
{
    // The top of the state stack counts as the default while anything is on the stack.
    SetRenderState(mStateStack.empty() ? mDefaultState : mStateStack.back());
}

void VQMDrawContext::SetDefaultRenderStateUnilaterally()
{
    for (size_t stage = 0; stage < mStages.size(); ++stage)
    {
        // Sent to each stage without consulting its record or whether the second stage is in use.
        mpDriver->TexStage(uint32(stage));
        mpDriver->TexStageMatrix(nullptr, kTexMatClear, kTexMatCount, kTexMatFlags);
        mpDriver->TexStageCoord(kGDTexCoordFromVertex);
        // Stages the context no longer drives must not texture what it draws.
        if (stage > 0 && !UseSecondStage())
            mpDriver->Disable(kGDStateTexture);
        mStages[stage] = cStageInfo();
    }
    // Every specified setting then differs from the cache and is sent.
    mCachedState = ~mDefaultState.mState;
    // Applies mDefaultState itself even when states are stacked, unlike SetDefaultRenderState.
    SetRenderState(mDefaultState);
    SendLighting();
}
