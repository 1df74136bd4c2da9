#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// A decal laid on the terrain or the water: its texture, how it is drawn,
// how long it lives and how it changes over its life.
struct cVQMDecalDescription
{
    enum : uint32
    {
        kDecalLight = 0x02,
        kDecalWater = 0x04,
        kDecalRepeat = 0x08,
        kDecalCityScale = 0x10,
        kDecalRing = 0x20,
        kDecalStatic = 0x40,
    };
    enum : uint8
    {
        kLifeLoop = 1,
        kLifeSingle = 2,
        kLifeSustain = 3,
    };

    uint32 mFlags = 0;
    uint32 mTextureID = 0;
    // decal, additive, modulate, decalInvertDepth, decalNoOverlap.
    uint8 mDrawMode = 0;
    uint8 mLifeMode = kLifeLoop;
    float mLife = 5.0f;
    std::vector<float> mRotateCurve{0.0f};
    std::vector<float> mSizeCurve{1.0f};
    std::vector<float> mAlphaCurve{1.0f};
    std::vector<cQ3DVector3> mColorCurve{cQ3DVector3{1.0f, 1.0f, 1.0f}};
    std::vector<float> mAspectCurve{1.0f};
    // Random variations, 0 to 1.
    float mAlphaVary = 0.0f;
    float mSizeVary = 0.0f;
    float mRotateVary = 0.0f;
    float mTextureRepeat = 1.0f;
    cQ3DVector2 mTextureOffset;

    // The record of the packed effects resource; it has no version of its
    // own.
    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U32(self.mFlags);
        stream.U32(self.mTextureID);
        stream.U8(self.mDrawMode);
        stream.U8(self.mLifeMode);
        stream.F32(self.mLife);
        stream.FloatList(self.mRotateCurve);
        stream.FloatList(self.mSizeCurve);
        stream.FloatList(self.mAlphaCurve);
        stream.List(self.mColorCurve, 3 * sizeof(float),
                    [](tStream& each, auto& colour) { each.Vector(colour); });
        stream.FloatList(self.mAspectCurve);
        stream.F32(self.mAlphaVary);
        stream.F32(self.mSizeVary);
        stream.F32(self.mRotateVary);
        stream.F32(self.mTextureRepeat);
        stream.F32(self.mTextureOffset.x);
        stream.F32(self.mTextureOffset.y);
    }
    bool Read(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};
