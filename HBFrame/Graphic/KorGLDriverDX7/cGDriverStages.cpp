// The texture stages: the one device state the driver keeps, handed to the
// device lazily before a draw.
#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/cGDCombiner.h"
#include "Platform/DirectX/IDirect3DDevice7.h"

#include <cstring>

namespace
{
using namespace nKGLDX7;

// The stage's envMode holds one of these numbers. ApplyEnvironment names only 0 to 3 in its switch
// and sends anything else, 4 included, to ApplyCombine.
constexpr int32 kEnvReplace = 0;
constexpr int32 kEnvModulate = 1;
constexpr int32 kEnvDecal = 2;
constexpr int32 kEnvOff = 3;
constexpr int32 kEnvCombine = 4;

// Indexed by a combiner source number from 0 to 3, so the order of the entries matters.
// SourceArgument does the range check.
constexpr DWORD kSourceArguments[4] = {kTATexture, kTACurrent, kTAFactor, kTADiffuse};
// Indexed by bits 4 and 5 of a coordinate source. Entry 0 adds no flag, so the vertex's own
// coordinates are used.
constexpr DWORD kTexCoordGeneration[4] = {0, kTexCoordCameraSpacePosition, kTexCoordCameraSpaceNormal,
                                          kTexCoordCameraSpaceReflection};
// Combiner operand nibbles 0 to 3 as blend operands.
constexpr int32 kColourOperands[4] = {2, 3, 4, 5};
// An alpha argument has no colour to read, so nibbles 2 and 3 fold onto the same operands as 0 and
// 1: plain alpha (4) and inverted alpha (5).
constexpr int32 kAlphaOperands[4] = {4, 5, 4, 5};

DWORD SourceArgument(int32 source)
{
    // SetCombiner can store source numbers up to 15; those past the table read the diffuse colour
    // instead of running off its end.
    return source >= 0 && source < 4 ? kSourceArguments[source] : kTADiffuse;
}

// Operands 2 to 5 mean colour, inverted colour, alpha and inverted alpha. Source 0 with operand 5
// therefore gives the texture argument with both the complement and the alpha-replicate flags.
DWORD ColourArgument(int32 source, int32 operand)
{
    DWORD argument = SourceArgument(source);
    if (operand == 3 || operand == 5)
        argument |= kTAComplement;
    if (operand == 4 || operand == 5)
        argument |= kTAAlphaReplicate;
    return argument;
}

// Only operand 5 inverts; with any other value the source is read as it is.
DWORD AlphaArgument(int32 source, int32 operand)
{
    return SourceArgument(source) | (operand == 5 ? kTAComplement : 0);
}

// Turns a combiner mode into a device operation. The scale counts only for modes 1 and 3, because
// Direct3D 7 builds the multiplier into the operation instead of having a separate scale state.
// Mode 1 with scale 2 gives Modulate4x.
DWORD CombineOp(int32 mode, int32 scale, int32 thirdSource)
{
    constexpr DWORD kInterpolations[4] = {kTOPBlendTextureAlpha, kTOPBlendCurrentAlpha, kTOPBlendFactorAlpha,
                                          kTOPBlendDiffuseAlpha};
    switch (mode)
    {
    case 0:
        return kTOPSelectArg1;
    case 1:
        return scale == 0   ? kTOPModulate
               : scale == 1 ? kTOPModulate2x
               : scale == 2 ? kTOPModulate4x
                            : kTOPInvalid;
    case 2:
        return kTOPAdd;
    case 3:
        // There is no fourfold signed add among the device's operations, so every scale other than
        // 0 becomes the doubled one.
        return scale == 0 ? kTOPAddSigned : kTOPAddSigned2x;
    case 4:
        // Interpolation takes its weight from the alpha of the third source, which Direct3D 7
        // expresses through the choice of operation and not as a third argument. Source 1 selects
        // the blend by current alpha.
        return thirdSource >= 0 && thirdSource < 4 ? kInterpolations[thirdSource] : kTOPInvalid;
    case 5:
        return kTOPDotProduct3;
    default:
        return kTOPDisable;
    }
}

bool IsIdentity(const float* matrix)
{
    // The comparison is by bytes, so a matrix holding a negative zero does not count as identity
    // and is sent as an ordinary transform.
    return std::memcmp(matrix, &cGDriver::sD3DIdentMat, sizeof(D3DMATRIX)) == 0;
}
} // namespace

namespace nKGLDX7
{
// Both flags are needed: ApplyDirtyStages returns at once unless the shared one is set, then uses
// the stage's own flag to pick which records to send.
void cGDriver::MarkDirty(cTextureStageData& stage)
{
    stage.dirty = true;
    mbStagesDirty = true;
}

void cGDriver::TexStage(uint32 stage)
{
    if (stage >= mStageCount)
        return SetError(kErrorBadValue);
    // The calls that take no stage number, such as TexEnv and BindTexture, act on this stage from
    // now on.
    mCurrentStage = stage;
}

uint32 cGDriver::GetTexture(uint32 stage)
{
    // A stage out of range reads as texture 0 and raises no error.
    return stage < mStages.size() ? mStages[stage].texture : 0;
}

void cGDriver::TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam mode)
{
    if (mStages.empty())
        return;
    // appliedEnvMode is left alone: ApplyState compares the two modes, so setting the mode the
    // device already has sends no environment again.
    CurrentStage().envMode = int32(mode);
    MarkDirty(CurrentStage());
}

void cGDriver::TexStageCombine(eGDTextureStageCombineParamType part, eGDTextureStageCombineModeParam mode)
{
    if (mStages.empty())
        return;
    cTextureStageData& stage = CurrentStage();
    (part == kGDCombineAlpha ? stage.alphaMode : stage.colourMode) = int32(mode);
    // Changing a combiner part leaves envMode at the same number, so ApplyState would see 4
    // against 4 and skip the new settings. No mode is -1, which forces them out.
    stage.appliedEnvMode = -1;
    MarkDirty(stage);
}

void cGDriver::TexStageCombine(eGDTextureStageCombineSourceParamType argument,
                               eGDTextureStageCombineSourceParam source)
{
    if (mStages.empty())
        return;
    // Colour arguments are 0 to 2 and alpha arguments start at 4, leaving 3 as a gap that belongs
    // to neither array. Argument 5, for example, lands in alphaSource[1].
    if (argument > kGDSourceAlpha2 || argument == 3)
        return SetError(kErrorBadEnum);
    cTextureStageData& stage = CurrentStage();
    (argument < 4 ? stage.colourSource[argument] : stage.alphaSource[argument - 4]) = int32(source);
    stage.appliedEnvMode = -1;
    MarkDirty(stage);
}

void cGDriver::TexStageCombine(eGDTextureStageCombineOperandParamType argument, eGDBlend operand)
{
    if (mStages.empty())
        return;
    // Operands are numbered like the sources: 0 to 2 for colour, 3 unused, alpha from 4.
    if (argument > kGDOperandAlpha2 || argument == 3)
        return SetError(kErrorBadEnum);
    cTextureStageData& stage = CurrentStage();
    (argument < 4 ? stage.colourOperand[argument] : stage.alphaOperand[argument - 4]) = int32(operand);
    stage.appliedEnvMode = -1;
    MarkDirty(stage);
}

void cGDriver::TexStageCombine(eGDTextureStageCombineScaleParamType part,
                               eGDTextureStageCombineScaleParam scale)
{
    if (mStages.empty())
        return;
    // The scale is kept as a number that CombineOp reads as a power of two: 0 for single, 1 for
    // double, 2 for fourfold.
    cTextureStageData& stage = CurrentStage();
    (part == kGDScaleAlpha ? stage.alphaScale : stage.colourScale) = int32(scale);
    stage.appliedEnvMode = -1;
    MarkDirty(stage);
}

void cGDriver::SetCombiner(const cGDCombiner& combiner, uint32 stageNumber)
{
    // Flushed before the record changes, so that work already queued does not pick up the new
    // combiner.
    FlushQueue();
    if (stageNumber >= mStages.size())
        return SetError(kErrorBadValue);
    cTextureStageData& stage = mStages[stageNumber];
    stage.envMode = kEnvCombine;
    stage.appliedEnvMode = -1;
    MarkDirty(stage);
    // A colour mode of 0xFF marks a combiner without settings of its own: the stage still switches
    // to combine mode, but with the modes, sources, operands and scales already in its record.
    if (combiner.colourMode == 0xFF)
        return;
    stage.colourMode = combiner.colourMode;
    stage.alphaMode = combiner.alphaMode;
    for (int i = 0; i < 3; ++i)
    {
        // Each packed argument has its source in the low four bits and its operand in the next
        // two. 0x31 means source 1, the current colour, with operand index 3, which both tables
        // turn into 5, inverted alpha.
        stage.colourSource[i] = combiner.colourArgs[i] & 0xF;
        stage.alphaSource[i] = combiner.alphaArgs[i] & 0xF;
        stage.colourOperand[i] = kColourOperands[(combiner.colourArgs[i] >> 4) & 3];
        stage.alphaOperand[i] = kAlphaOperands[(combiner.alphaArgs[i] >> 4) & 3];
    }
    stage.colourScale = combiner.colourScale;
    stage.alphaScale = combiner.alphaScale;
}

// Without a device the value is dropped. The result of the device call is not recorded, unlike in
// the calls that go through RecordFailure.
void cGDriver::SetStageState(uint32 stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (HasDevice())
        mpD3DDevice->SetTextureStageState(stage, type, value);
}

void cGDriver::TexStageCoord(eGDTexCoordSource source)
{
    // This state has no field in the stage record and goes straight to the device, so the queue
    // has to be flushed first.
    FlushQueue();
    if (!HasDevice() || mStages.empty())
        return;
    // The low three bits pick the coordinate set and bits 4 and 5 the generation. A source of 0x12
    // gives set 2 combined with camera-space position.
    const DWORD index = (source & 7) | kTexCoordGeneration[(source >> 4) & 3];
    RecordFailure(mpD3DDevice->SetTextureStageState(mCurrentStage, D3DTSS_TEXCOORDINDEX, index));
}

void cGDriver::TexStageMatrix(const float* matrix, uint32, uint32 count, eGDTexMatFlags flags)
{
    FlushQueue();
    if (!HasDevice() || mStages.empty())
        return;
    // For a null or identity matrix the transform is switched off, and the matrix last given to
    // the device stays there unused.
    if (!matrix || IsIdentity(matrix))
        return RecordFailure(
            mpD3DDevice->SetTextureStageState(mCurrentStage, D3DTSS_TEXTURETRANSFORMFLAGS, 0));
    // Direct3D's count flags equal the number of coordinates, so count goes in unchanged. With the
    // projected flag the device divides by the last coordinate: a count of 3 then yields two
    // usable ones.
    const DWORD transformFlags = count | (flags & kGDTexMatProjective ? kTextureTransformProjected : 0);
    RecordFailure(
        mpD3DDevice->SetTextureStageState(mCurrentStage, D3DTSS_TEXTURETRANSFORMFLAGS, transformFlags));
    D3DMATRIX copy;
    // Reads sixteen floats, so the caller must pass a full matrix.
    std::memcpy(&copy, matrix, sizeof copy);
    RecordFailure(
        mpD3DDevice->SetTransform(D3DTRANSFORMSTATETYPE(D3DTRANSFORMSTATE_TEXTURE0 + mCurrentStage), &copy));
}

void cGDriver::ApplyDirtyStages()
{
    if (!mbStagesDirty)
        return;
    for (uint32 stage = 0; stage < mStages.size(); ++stage)
    {
        if (mStages[stage].dirty)
            ApplyState(stage);
    }
    // ApplyState has cleared the flag of each stage it handled, so by now no record is left
    // waiting.
    mbStagesDirty = false;
}

void cGDriver::ApplyState(uint32 stage)
{
    cTextureStageData& record = mStages[stage];
    // Cleared even when no surface is found below. Such a stage stays disabled until something
    // marks it dirty again.
    record.dirty = false;
    IDirectDrawSurface7* surface = record.enabled ? StoreSurface(record.texture) : nullptr;
    if (!surface || !HasDevice())
    {
        // The disabling overwrites the device's operations, so the environment counts as not
        // applied. A modulating stage that comes back then compares 1 with -1 and is sent in full.
        record.appliedEnvMode = -1;
        SetStageState(stage, D3DTSS_COLOROP, kTOPDisable);
        SetStageState(stage, D3DTSS_ALPHAOP, kTOPDisable);
        return;
    }
    mpD3DDevice->SetTexture(stage, surface);
    SetStageState(stage, D3DTSS_MAGFILTER, record.magFilter == 1 ? kFilterLinear : kFilterPoint);
    struct MinMip
    {
        DWORD min, mip;
    };
    // Indexed by the minification filter, giving the filter within a level and the one between
    // levels: 5 is linear within and nearest between. Entries 2 and 3 stand for no filter, which
    // their zero min marks.
    constexpr MinMip kMinFilters[8] = {{kFilterPoint, kMipNone},
                                       {kFilterLinear, kMipNone},
                                       {0, 0},
                                       {0, 0},
                                       {kFilterPoint, kMipPoint},
                                       {kFilterLinear, kMipPoint},
                                       {kFilterPoint, kMipLinear},
                                       {kFilterLinear, kMipLinear}};
    // An unknown filter leaves the device with the one it had.
    if (record.minFilter >= 0 && record.minFilter < 8 && kMinFilters[record.minFilter].min)
    {
        SetStageState(stage, D3DTSS_MINFILTER, kMinFilters[record.minFilter].min);
        SetStageState(stage, D3DTSS_MIPFILTER, kMinFilters[record.minFilter].mip);
    }
    const auto wrap = [&](D3DTEXTURESTAGESTATETYPE type, int32 value)
    {
        // Any other wrap value leaves the addressing mode as it was.
        if (value == 2 || value == 3)
            SetStageState(stage, type, value == 2 ? kAddressClamp : kAddressWrap);
    };
    wrap(D3DTSS_ADDRESSU, record.wrapS);
    wrap(D3DTSS_ADDRESSV, record.wrapT);
    // A change of filter or wrapping alone does not resend the environment. Whatever else affects
    // it, such as a new texture's hasAlpha, must reset appliedEnvMode.
    if (record.envMode != record.appliedEnvMode)
    {
        record.appliedEnvMode = record.envMode;
        ApplyEnvironment(stage, record);
    }
}

void cGDriver::ApplyEnvironment(uint32 stage, const cTextureStageData& record)
{
    const auto set = [&](D3DTEXTURESTAGESTATETYPE type, DWORD value) { SetStageState(stage, type, value); };
    switch (record.envMode)
    {
    case kEnvReplace:
        set(D3DTSS_COLORARG1, kTATexture);
        set(D3DTSS_COLOROP, kTOPSelectArg1);
        set(D3DTSS_ALPHAARG1, kTATexture);
        set(D3DTSS_ALPHAOP, kTOPSelectArg1);
        break;
    case kEnvModulate:
        set(D3DTSS_COLOROP, kTOPModulate);
        set(D3DTSS_COLORARG1, kTATexture);
        set(D3DTSS_COLORARG2, kTACurrent);
        // A texture without alpha must not touch the alpha result, so the current alpha passes
        // through unchanged.
        if (record.hasAlpha)
        {
            set(D3DTSS_ALPHAOP, kTOPModulate);
            set(D3DTSS_ALPHAARG1, kTATexture);
            set(D3DTSS_ALPHAARG2, kTACurrent);
        }
        else
        {
            set(D3DTSS_ALPHAOP, kTOPSelectArg1);
            set(D3DTSS_ALPHAARG1, kTACurrent);
        }
        break;
    case kEnvDecal:
        // With alpha, the texture is laid over the current colour: at a texture alpha of 0.25 the
        // result is a quarter texture and three quarters current. Without alpha it simply covers.
        // The current alpha is kept either way.
        if (record.hasAlpha)
        {
            set(D3DTSS_COLORARG1, kTATexture);
            set(D3DTSS_COLOROP, kTOPBlendTextureAlpha);
            set(D3DTSS_COLORARG2, kTACurrent);
        }
        else
        {
            set(D3DTSS_COLOROP, kTOPSelectArg1);
            set(D3DTSS_COLORARG1, kTATexture);
        }
        set(D3DTSS_ALPHAOP, kTOPSelectArg1);
        set(D3DTSS_ALPHAARG1, kTACurrent);
        break;
    // Disabling the colour operation also ends the device's texture cascade here, so later stages
    // have no effect.
    case kEnvOff:
        set(D3DTSS_COLOROP, kTOPDisable);
        set(D3DTSS_ALPHAOP, kTOPDisable);
        break;
    default:
        ApplyCombine(stage, record);
        break;
    }
}

// Only the first two sources become device arguments. The third goes to CombineOp, where it
// matters for interpolation alone.
void cGDriver::ApplyCombine(uint32 stage, const cTextureStageData& record)
{
    const auto set = [&](D3DTEXTURESTAGESTATETYPE type, DWORD value) { SetStageState(stage, type, value); };
    set(D3DTSS_COLORARG1, ColourArgument(record.colourSource[0], record.colourOperand[0]));
    set(D3DTSS_COLORARG2, ColourArgument(record.colourSource[1], record.colourOperand[1]));
    set(D3DTSS_COLOROP, CombineOp(record.colourMode, record.colourScale, record.colourSource[2]));
    set(D3DTSS_ALPHAARG1, AlphaArgument(record.alphaSource[0], record.alphaOperand[0]));
    set(D3DTSS_ALPHAARG2, AlphaArgument(record.alphaSource[1], record.alphaOperand[1]));
    set(D3DTSS_ALPHAOP, CombineOp(record.alphaMode, record.alphaScale, record.alphaSource[2]));
}

// Back to the defaults at each scene start, all handed to the device again
// so that it matches the records.
void cGDriver::ResetStages()
{
    for (cTextureStageData& stage : mStages)
    {
        stage = cTextureStageData();
        // Must follow the assignment, which overwrites the record's dirty flag along with the
        // rest.
        MarkDirty(stage);
    }
}

// Makes the device let go of its references to the surfaces. The records keep their texture
// numbers, but a stage is bound again only after it is next marked dirty.
void cGDriver::UnsetStageTextures()
{
    if (!HasDevice())
        return;
    for (uint32 stage = 0; stage < mStages.size(); ++stage)
        mpD3DDevice->SetTexture(stage, nullptr);
}
} // namespace nKGLDX7
