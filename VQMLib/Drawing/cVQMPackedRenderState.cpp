/*
 * Packs render settings into a state word and records in a mask word which of them are specified.
 * PackRenderState rebuilds both words from scratch, then PackField writes each multi-bit field or
 * takes it out of the mask.
 */
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <cmath>

void cVQMPackedRenderState::PackRenderState(bool colorWrites, bool depthWrites, bool depthTest,
                                            bool alphaTest, bool blend, int textureStages, bool cullFace,
                                            int depthFunc, int blendSrc, int blendDst, int alphaFunc,
                                            float alphaRef, int stage0Mode, int stage1Mode)
{
    // The mask must be full before the fields are packed, since PackField only clears bits in it.
    mMask = 0xFFFFFFFF;
    mState = (colorWrites ? kColorWrites : 0) | (depthWrites ? kDepthWrites : 0) |
             (depthTest ? kDepthTest : 0) | (alphaTest ? kAlphaTest : 0) | (blend ? kBlend : 0);
    if (textureStages > 1)
        mState |= kTexture0 | kTexture1;
    else if (textureStages == 1)
        mState |= kTexture0;
    if (cullFace)
        mState |= kCullFace;
    PackField(kDepthFunc, depthFunc);
    PackField(kBlendSrc, blendSrc);
    PackField(kBlendDst, blendDst);
    PackField(kAlphaFunc, alphaFunc);
    PackField(kAlphaRef, alphaRef == -1.0f ? -1 : AlphaRefToFifteenths(alphaRef));
    PackField(kStage0Mode, stage0Mode);
    PackField(kStage1Mode, stage1Mode);
}

// A reference of 0.5 gives 7.5 and is stored as 8. References should stay within 0 to 1, as a
// result of 16 would wrap to 0.
int cVQMPackedRenderState::AlphaRefToFifteenths(float reference)
{
    // The default rounding mode rounds halves to even; the field keeps 4 bits.
    return int(std::lrint(reference * 15.0f) & 0xF);
}

void cVQMPackedRenderState::PackField(const cField& field, int value)
{
    // A field left out keeps zero bits in the state, so equal settings give equal words.
    if (value == -1)
        mMask &= ~field.Bits();
    else
        mState = field.With(mState, value);
}
