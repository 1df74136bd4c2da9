#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A whole render state in one word, with a mask word whose set bits say which
// settings the state specifies. Whole states compare with one XOR and one AND.
class cVQMPackedRenderState
{
public:
    // One-bit settings, always specified.
    static constexpr uint32 kColorWrites = 1u << 0;
    static constexpr uint32 kDepthWrites = 1u << 1;
    static constexpr uint32 kDepthTest = 1u << 2;
    static constexpr uint32 kAlphaTest = 1u << 3;
    static constexpr uint32 kBlend = 1u << 4;
    static constexpr uint32 kTexture0 = 1u << 5;
    static constexpr uint32 kCullFace = 1u << 6;
    static constexpr uint32 kTexture1 = 1u << 28;

    // A multi-bit setting of the state word.
    struct cField
    {
        uint32 mShift;
        uint32 mWidth;

        constexpr uint32 Bits() const { return ((1u << mWidth) - 1) << mShift; }
        constexpr int Get(uint32 word) const { return int((word & Bits()) >> mShift); }
        constexpr uint32 With(uint32 word, int value) const
        {
            return (word & ~Bits()) | ((uint32(value) << mShift) & Bits());
        }
    };
    static constexpr cField kDepthFunc{7, 3};
    static constexpr cField kAlphaFunc{10, 3};
    static constexpr cField kBlendSrc{13, 4};
    static constexpr cField kBlendDst{17, 4};
    // The alpha reference in fifteenths.
    static constexpr cField kAlphaRef{21, 4};
    static constexpr cField kStage0Mode{25, 3};
    static constexpr cField kStage1Mode{29, 3};
    // Everything that concerns texture stage 1.
    static constexpr uint32 kStage1Bits = 0xF0000000;

    // -1 for an integer field (or -1.0 for the reference) leaves the setting
    // unspecified. More than one texture stage turns on both stages.
    void PackRenderState(bool colorWrites, bool depthWrites, bool depthTest, bool alphaTest, bool blend,
                         int textureStages, bool cullFace, int depthFunc, int blendSrc, int blendDst,
                         int alphaFunc, float alphaRef, int stage0Mode, int stage1Mode);

    // The reference as the state word stores it: nearest fifteenth, ties to even.
    static int AlphaRefToFifteenths(float reference);

    uint32 mState = 0;
    uint32 mMask = 0;

    constexpr bool operator==(const cVQMPackedRenderState&) const = default;

private:
    void PackField(const cField& field, int value);
};
