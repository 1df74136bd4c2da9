/*
 * Plays both listener interfaces with one object and stores position, orientation and rolloff for
 * a test to read back. The velocity, Doppler and distance setters, and SetAll, report success but
 * store nothing, and their getters leave the caller's variables untouched.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "Q3DLib/cQ3DVector3.h"

// The sound system's 3D listener, keeping where it was last put, which way
// it faces, how often it moved and the rolloff factor.
class cRecording3DListener : public cUncounted<cIHBSnd3DListener>, public cUncounted<cIHBSnd3DListenerEx>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void CommitDeferredSettings() override {}
    void GetPosition(float* x, float* y, float* z) override
    {
        *x = mPosition.x, *y = mPosition.y, *z = mPosition.z;
    }
    bool SetPosition(float x, float y, float z) override
    {
        mPosition = {x, y, z};
        // Counts each call, even one that puts the listener where it already is. SetOrientation
        // leaves the count alone, so turning on the spot is no move.
        ++mMoves;
        return true;
    }
    void GetOrientation(float* fx, float* fy, float* fz, float* tx, float* ty, float* tz) override
    {
        *fx = mFront.x, *fy = mFront.y, *fz = mFront.z, *tx = mTop.x, *ty = mTop.y, *tz = mTop.z;
    }
    bool SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz) override
    {
        mFront = {fx, fy, fz};
        mTop = {tx, ty, tz};
        return true;
    }
    // The object is itself the extended interface, so settings made through either one land in the
    // same members.
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return this; }

    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float, float, float) override { return true; }
    void GetAll(float*, float*, float*, float*, float*, float*, float*, float*, float*, float*, float*,
                float*) override
    {
    }
    // Accepted without effect: position, orientation, rolloff and the move count keep their
    // values, so a test can't follow a listener that is moved this way.
    bool SetAll(float, float, float, float, float, float, float, float, float, float, float, float) override
    {
        return true;
    }
    void GetDopplerFactor(float*) override {}
    bool SetDopplerFactor(float) override { return true; }
    void GetRolloffFactor(float* factor) override { *factor = mRolloff; }
    bool SetRolloffFactor(float factor) override
    {
        mRolloff = factor;
        return true;
    }
    void GetDistanceFactor(float*) override {}
    bool SetDistanceFactor(float) override { return true; }

    cQ3DVector3 mPosition;
    cQ3DVector3 mFront;
    cQ3DVector3 mTop;
    int mMoves = 0;
    float mRolloff = 0.0f;
};
