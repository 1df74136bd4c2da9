/*
 * Holds the full set of values for one particle system and the single field list that stores them.
 * Fields runs through Head, Looks, Forces and Behaviours with either a reader or a writer, so both
 * directions share one order. The stream has no field tags: a value added, removed or moved in one
 * of these methods shifts all that follow, and older records then need a form of their own, as
 * firstForm provides.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

// Everything one particle system is: how it emits, how its particles look
// over their lives, what moves them and what they launch. Read only once
// built; the particle systems never change it.
class cVQMParticlesDescriptionBase
{
public:
    // mFlags.
    enum : uint32
    {
        // The bits are stored as they stand, so a flag keeps its value once records exist.
        kParticleLight = 0x00000001,
        kParticleInject = 0x00000002,
        kParticleMaintain = 0x00000004,
        kParticleSustain = 0x00000008,
        kParticleNoCull = 0x00000010,
        kParticleEmitBase = 0x00000020,
        kParticleSourceModel = 0x00000040,
        kParticleSourceModelBase = 0x00000080,
        kParticleCollide = 0x00000100,
        kParticleSticky = 0x00000200,
        kParticleTerrainRepel = 0x00000400,
        kParticleKillOutsideCity = 0x00000800,
        kParticleSourceCity = 0x00001000,
        kParticleCityWindySide = 0x00002000,
        kParticlePinToTerrain = 0x00004000,
        kParticlePinToWater = 0x00008000,
        kParticleHeightLimited = 0x00010000,
        kParticleSeaOnly = 0x00020000,
        kParticleLakeOnly = 0x00040000,
        kParticleRateScale = 0x00080000,
        kParticleRateAreaScale = 0x00100000,
        kParticleRateVolumeScale = 0x00200000,
        kParticleScaleParticles = 0x00400000,
        kParticleRandomWalk = 0x00800000,
        kParticleRandomWalkWait = 0x01000000,
        kParticlePreferSea = 0x02000000,
        kParticleAlphaAttractor = 0x04000000,
        kParticleMotherDuck = 0x08000000,
        kParticleTractor = 0x10000000,
        kParticleHFlip = 0x20000000,
        kParticleVFlip = 0x40000000,
        // The last free bit of a uint32; further flags have to go into mFlags2 or mFlags3.
        kParticleTimedEffects = 0x80000000,
    };
    // mFlags2.
    enum : uint32
    {
        // Absent from the first stored form, where Fields leaves mFlags2 as it is.
        kParticleDestroyBuildings = 0x1,
    };
    // mFlags3.
    enum : uint32
    {
        kParticleModel = 0x0001,
        kParticleFakePerspective = 0x0002,
        kParticleApplyLighting = 0x0004,
        kParticleMoveEntireSlave = 0x0008,
        kParticleApplyAlpha = 0x0010,
        kParticleModelSustain = 0x0020,
        kParticleModelSpeed = 0x0040,
        kParticleWindBank = 0x0080,
        kParticleWarp = 0x0100,
        kParticleResetIncoming = 0x0200,
        kParticleNoCullFaces = 0x0400,
    };
    // Stored as one byte holding the position in this list, from 0 for kDrawDecal to 7 for
    // kDrawModulate. New modes belong at the end, since one put in between would renumber those
    // after it.
    enum tDrawMode : uint8
    {
        kDrawDecal,
        kDrawDecalInvertDepth,
        kDrawDecalIgnoreDepth,
        kDrawDepthDecal,
        kDrawDepthDecalMasked,
        kDrawAdditive,
        kDrawAdditiveIgnoreDepth,
        kDrawModulate,
    };
    // Stored by position like the draw mode, from 0 to 4, with the same rule for additions.
    enum tAlignMode : uint8
    {
        kAlignCamera,
        kAlignGround,
        kAlignDirX,
        kAlignDirY,
        kAlignDirZ,
    };

    struct cVec2
    {
        float x = 0.0f;
        float y = 0.0f;
        // Compares the floats exactly, with no tolerance, and a NaN makes a pair unequal even to
        // itself.
        bool operator==(const cVec2&) const = default;
    };
    // A displacement of mAmplitude times sin(mRate × time + mWaveVector · position).
    struct cWiggle
    {
        // With a rate of 0 the time drops out and the displacement depends on position alone.
        float mRate = 0.0f;
        cQ3DVector3 mWaveVector;
        cQ3DVector3 mAmplitude;
        bool operator==(const cWiggle&) const = default;
    };
    // Takes 8 floats in the stream, 32 bytes, in the order declared here; Behaviours names that
    // size when it reads the list.
    struct cTractorPoint
    {
        cQ3DVector3 mPosition;
        cQ3DVector3 mVelocity;
        float mStartTime = 0.0f;
        // 0 for a point without a duration.
        float mEndTime = 0.0f;
        bool operator==(const cTractorPoint&) const = default;
    };
    // An effect launched when a particle reaches the age mTime.
    struct cTimedEffect
    {
        cJXString mName;
        float mTime = 0.0f;
    };

    cVQMParticlesDescriptionBase() = default;
    // Declaring the copies and the destructor means no move is generated, so even std::move on a
    // description copies its vectors.
    cVQMParticlesDescriptionBase(const cVQMParticlesDescriptionBase&) = default;
    cVQMParticlesDescriptionBase& operator=(const cVQMParticlesDescriptionBase&) = default;
    // Not virtual, so an object of a derived class must not be deleted through a pointer to this
    // base.
    ~cVQMParticlesDescriptionBase() = default;

    uint32 mFlags = 0;
    uint32 mFlags2 = 0;
    uint32 mFlags3 = 0;
    cVec2 mLife{2.0f, 2.0f};
    float mRateCurveTime = 1.0f;
    // 0 plays the rate curve for ever.
    uint32 mRateCurveLoops = 0;
    float mPreroll = 0.0f;
    cVec2 mDelay{-1.0f, -1.0f};
    cVec2 mRetrigger{-1.0f, -1.0f};
    // Both corners are equal, so the default box shrinks to the single direction (0, 1, 0).
    cQ3DBoundingBox mEmitDirection{{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    cVec2 mEmitSpeed;
    // The default is a cube two units wide around the origin.
    cQ3DBoundingBox mEmitVolume{{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
    float mSizeVary = 0.0f;
    float mAspectVary = 0.0f;
    float mRotateVary = 0.0f;
    float mRotateOffset = 0.0f;
    float mAlphaVary = 0.0f;
    cQ3DVector3 mColorVary;
    // With kParticleInject or kParticleMaintain its one value is a count.
    std::vector<float> mRateCurve{30.0f};
    std::vector<cQ3DVector3> mColorCurve{{1.0f, 1.0f, 1.0f}};
    std::vector<float> mAlphaCurve{1.0f};
    // 50 times the size the text gives.
    std::vector<float> mSizeCurve{1.0f};
    std::vector<float> mAspectCurve{1.0f};
    std::vector<float> mRotateCurve{0.0f};
    // The texture, or the model when exactly one is named.
    uint32 mTextureID = 0;
    // Kept as a plain byte and not as tDrawMode, to match the U8 that stores it; mAlignMode is the
    // same.
    uint8 mDrawMode = kDrawDecal;
    uint8 mAlignMode = kAlignCamera;
    float mSortOffset = 0.0f;
    float mStretch = 0.0f;
    // Gravity and wind together.
    cQ3DVector3 mForce;
    float mGlobalWind = 0.0f;
    float mBombStrength = 0.0f;
    cQ3DVector3 mBombPosition;
    float mDrag = 0.0f;
    float mScrew = 0.0f;
    std::vector<cWiggle> mWiggles;
    float mUVWarpRate = 0.0f;
    cVec2 mUVWarp{1.0f, 0.0f};
    cQ3DVector3 mAlphaWarpDirection{0.0f, 1.0f, 0.0f};
    std::vector<float> mAlphaWarpCurve;
    // 0 makes particles slide and stick.
    float mBounce = 0.0f;
    float mTerrainRepelHeight = 0.0f;
    float mTerrainRepelStrength = 0.0f;
    float mTerrainRepelScout = 0.0f;
    float mTerrainRepelVertical = 0.0f;
    float mTerrainRepelKillHeight = -1000000000.0f;
    float mDeathProbability = 0.0f;
    float mDeathByWaterProbability = 1.0f;
    cVec2 mHeightRange{-10000.0f, 10000.0f};
    // Prefix of the names of the effects the particles launch.
    cJXString mEffectBase;
    // Carried and saved, never read.
    uint16 mReserved1 = 0;
    // These defaults are written out for any description that does not set them, so they are part
    // of what a new record contains.
    uint16 mReserved2 = 1;
    float mReserved3 = 1.0f;
    cVec2 mRandomWalkDelay{5.0f, 5.0f};
    cVec2 mRandomWalkStrength{50.0f, 50.0f};
    // Fractions of a full turn.
    float mRandomWalkTurn = 0.1f;
    float mRandomWalkTurnOffset = 0.2f;
    cQ3DVector3 mRandomWalkPreferDir;
    float mAlignDamping = 0.0f;
    cVec2 mBank;
    // Over the distance to the attractor divided by mAttractorRange.
    std::vector<float> mAttractorStrengthCurve;
    float mAttractorRange = 1.0f;
    uint32 mAttractorAutomataGroup = 0;
    std::vector<cTractorPoint> mTractorPoints;
    float mTractorResetSpeed = 0.0f;
    // Sorted by time.
    std::vector<cTimedEffect> mTimedEffects;
    float mDiceSize = 0.0f;
    float mModelSpeed = 0.0f;
    // The models chosen among when two or more are named.
    std::vector<uint32> mModelIDList;
    // 0: no explosion.
    float mExplosionSpeed = 0.0f;
    float mExplosionFrontWidth = 4.0f;
    std::vector<float> mExplosionCurve{400.0f};
    float mExplosionFrontFalloff = 4.0f;

    // The one list of stored fields, in stored order, for both directions.
    // The first stored form lacks mFlags2 and the timed effects.
    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self, bool firstForm)
    {
        Head(stream, self, firstForm);
        Looks(stream, self);
        Forces(stream, self);
        Behaviours(stream, self, firstForm);
    }

private:
    // Stores x before y, 8 bytes together.
    template <class tStream, class tPair> static void Pair(tStream& stream, tPair& pair)
    {
        stream.F32(pair.x);
        stream.F32(pair.y);
    }
    // Stores the minimum corner before the maximum, 6 floats in all.
    template <class tStream, class tBox> static void Box(tStream& stream, tBox& box)
    {
        stream.Vector(box.minimum);
        stream.Vector(box.maximum);
    }
    template <class tStream, class tList> static void Vectors(tStream& stream, tList& list)
    {
        // The size is the least one element takes, here 12 bytes, which bounds the count a record
        // may claim: 120 bytes left cannot hold more than 10 vectors.
        stream.List(list, 3 * sizeof(float), [](tStream& each, auto& value) { each.Vector(value); });
    }
    template <class tStream, class tSelf> static void Head(tStream& stream, tSelf& self, bool firstForm)
    {
        stream.U32(self.mFlags);
        // In the first form mFlags3 follows mFlags directly, at byte 4; in the current one it sits
        // at byte 8. Reading with the wrong form would misplace every later field.
        if (!firstForm)
            stream.U32(self.mFlags2);
        stream.U32(self.mFlags3);
        Pair(stream, self.mLife);
        stream.F32(self.mRateCurveTime);
        stream.U32(self.mRateCurveLoops);
        stream.F32(self.mPreroll);
        Pair(stream, self.mDelay);
        Pair(stream, self.mRetrigger);
        Box(stream, self.mEmitDirection);
        Pair(stream, self.mEmitSpeed);
        Box(stream, self.mEmitVolume);
        stream.F32(self.mSizeVary);
        stream.F32(self.mAspectVary);
        stream.F32(self.mRotateVary);
        stream.F32(self.mRotateOffset);
        stream.F32(self.mAlphaVary);
        stream.Vector(self.mColorVary);
    }
    template <class tStream, class tSelf> static void Looks(tStream& stream, tSelf& self)
    {
        stream.FloatList(self.mRateCurve);
        Vectors(stream, self.mColorCurve);
        stream.FloatList(self.mAlphaCurve);
        stream.FloatList(self.mSizeCurve);
        stream.FloatList(self.mAspectCurve);
        stream.FloatList(self.mRotateCurve);
        stream.U32(self.mTextureID);
        // The two modes take a byte each with no padding, so mSortOffset starts right after them.
        stream.U8(self.mDrawMode);
        stream.U8(self.mAlignMode);
        stream.F32(self.mSortOffset);
        stream.F32(self.mStretch);
    }
    template <class tStream, class tSelf> static void Forces(tStream& stream, tSelf& self)
    {
        stream.Vector(self.mForce);
        stream.F32(self.mGlobalWind);
        stream.F32(self.mBombStrength);
        stream.Vector(self.mBombPosition);
        stream.F32(self.mDrag);
        stream.F32(self.mScrew);
        // One float for the rate and three for each of the two vectors make 7, or 28 bytes a
        // wiggle. A field added to cWiggle has to be added to the lambda and to this size.
        stream.List(self.mWiggles, 7 * sizeof(float),
                    [](tStream& each, auto& wiggle)
                    {
                        each.F32(wiggle.mRate);
                        each.Vector(wiggle.mWaveVector);
                        each.Vector(wiggle.mAmplitude);
                    });
        stream.F32(self.mUVWarpRate);
        Pair(stream, self.mUVWarp);
        stream.Vector(self.mAlphaWarpDirection);
        stream.FloatList(self.mAlphaWarpCurve);
        // The order inside the braces is the stored order. The loop works on pointers so that a
        // reader fills the members themselves and not copies, and all of them must be of one type
        // for the list to be deduced.
        for (auto* value :
             {&self.mBounce, &self.mTerrainRepelHeight, &self.mTerrainRepelStrength, &self.mTerrainRepelScout,
              &self.mTerrainRepelVertical, &self.mTerrainRepelKillHeight, &self.mDeathProbability,
              &self.mDeathByWaterProbability})
            stream.F32(*value);
        Pair(stream, self.mHeightRange);
        stream.String(self.mEffectBase);
        // The reserved values still hold their places in the stream; leaving one out would shift
        // mRandomWalkDelay and everything behind it.
        stream.U16(self.mReserved1);
        stream.U16(self.mReserved2);
        stream.F32(self.mReserved3);
    }
    template <class tStream, class tSelf> static void Behaviours(tStream& stream, tSelf& self, bool firstForm)
    {
        Pair(stream, self.mRandomWalkDelay);
        Pair(stream, self.mRandomWalkStrength);
        stream.F32(self.mRandomWalkTurn);
        stream.F32(self.mRandomWalkTurnOffset);
        stream.Vector(self.mRandomWalkPreferDir);
        stream.F32(self.mAlignDamping);
        Pair(stream, self.mBank);
        stream.FloatList(self.mAttractorStrengthCurve);
        stream.F32(self.mAttractorRange);
        stream.U32(self.mAttractorAutomataGroup);
        // Two vectors and two times make 8 floats.
        stream.List(self.mTractorPoints, 8 * sizeof(float),
                    [](tStream& each, auto& point)
                    {
                        each.Vector(point.mPosition);
                        each.Vector(point.mVelocity);
                        each.F32(point.mStartTime);
                        each.F32(point.mEndTime);
                    });
        stream.F32(self.mTractorResetSpeed);
        // In the first form mDiceSize follows mTractorResetSpeed at once. The names vary in
        // length, so the size given is a minimum: 4 bytes for the name and 4 for the time, 8 in
        // all.
        if (!firstForm)
            stream.List(self.mTimedEffects, sizeof(uint32) + sizeof(float),
                        [](tStream& each, auto& timed)
                        {
                            each.String(timed.mName);
                            each.F32(timed.mTime);
                        });
        stream.F32(self.mDiceSize);
        stream.F32(self.mModelSpeed);
        stream.List(self.mModelIDList, sizeof(uint32), [](tStream& each, auto& id) { each.U32(id); });
        stream.F32(self.mExplosionSpeed);
        stream.F32(self.mExplosionFrontWidth);
        stream.FloatList(self.mExplosionCurve);
        // The last field of both forms; anything appended after it would be missing from the
        // records already stored.
        stream.F32(self.mExplosionFrontFalloff);
    }
};
