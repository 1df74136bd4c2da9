#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

class cIKZPropertyHolder;

// The lighting's tuning values, the built-in defaults until an exemplar
// overrides them.
struct VQMLightingTuning
{
    float mTextureFloor = 0.1f;
    bool mbUseEnvironmentMap = true;
    bool mbTestEnvironmentMap = false;
    float mTerrainShadowAmount = 0.6f;
    bool mbTestTerrainShadowing = false;
    cQ3DVector3 mDaytimeLight{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mNighttimeLight{1.0f, 1.0f, 1.0f};
    float mFloraTerrainShadowAmount = 0.6f;
    float mModelTerrainShadowAmount = 0.6f;
    float mAutomataTerrainShadowAmount = 0.6f;
    cQ3DVector3 mScatterColor{0.0f, 0.5f, 1.0f};
    float mScatterStrength = 0.5f;
    float mLightingUpdateDelta = 0.0001f;
    float mNightThreshold = 0.8f;
    float mShadowStrength = 0.5f;
    float mShadowThreshold = 0.0f;
    uint32 mShadowTextureID = 0x0917660E;
    cQ3DVector2 mShadowOffset{0.0f, 0.0f};
    float mShadowSize = 8.0f;
    cQ3DVector3 mShadowColor{0.0f, 0.0f, 0.0f};
    // Degrees.
    float mSunDirection = 90.0f;
    float mSunPitch = 45.0f;
    float mHillShadowStrength = 1.0f;
    float mHillShadowWarp = 0.7f;
    // Metres.
    float mHillShadowFadeDepth = 50.0f;
    float mNightShadowFade = 0.6f;

    // Each value the holder has replaces the one held; a vector of another
    // length than the value's is ignored.
    void Read(const cIKZPropertyHolder* holder);
    // The drop-shadow values alone, as an occupant's own properties give them.
    void ReadDecalShadow(const cIKZPropertyHolder* holder);
    // The sun's direction in the view's frame, pointing the way the light travels.
    cQ3DVector3 SunDirection() const;
};
