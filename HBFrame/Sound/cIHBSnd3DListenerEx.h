/*
 * Adds velocity and three scalar factors to the listener. The interface derives from cIHBUnknown
 * and not from cIHBSnd3DListener, so a pointer to one is no pointer to the other;
 * AsIHBSnd3DListenerEx() on the listener leads here.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The listener's motion and the factors that shape distance and Doppler.
class cIHBSnd3DListenerEx : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B30E7B3;

    virtual void GetVelocity(float* x, float* y, float* z) = 0;
    virtual bool SetVelocity(float x, float y, float z) = 0;
    // Position, velocity, front and top, three values each.
    virtual void GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz, float* fx,
                        float* fy, float* fz, float* tx, float* ty, float* tz) = 0;
    // Takes the twelve floats in the order of GetAll; swapped groups still compile.
    virtual bool SetAll(float px, float py, float pz, float vx, float vy, float vz, float fx, float fy,
                        float fz, float tx, float ty, float tz) = 0;
    virtual void GetDopplerFactor(float* factor) = 0;
    virtual bool SetDopplerFactor(float factor) = 0;
    virtual void GetRolloffFactor(float* factor) = 0;
    virtual bool SetRolloffFactor(float factor) = 0;
    virtual void GetDistanceFactor(float* factor) = 0;
    virtual bool SetDistanceFactor(float factor) = 0;
};
