#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSnd;

// A sound placed in space and panned from where it stands relative to the
// listener.
class cIHBSnd3D : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x306077D2;

    // The sound itself, no reference added.
    virtual cIHBSnd* AsIHBSnd() = 0;
    virtual void GetPosition(float* x, float* y, float* z) = 0;
    virtual bool SetPosition(float x, float y, float z) = 0;
    virtual void GetVelocity(float* x, float* y, float* z) = 0;
    virtual bool SetVelocity(float x, float y, float z) = 0;
    // Position and velocity, three values each.
    virtual void GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz) = 0;
    virtual bool SetAll(float px, float py, float pz, float vx, float vy, float vz) = 0;
    virtual void SetPower(uint32 power) = 0;
    virtual void GetMinimumDistance(float* distance) = 0;
    virtual bool SetMinimumDistance(float distance) = 0;
    virtual void GetMaximumDistance(float* distance) = 0;
    virtual bool SetMaximumDistance(float distance) = 0;
    // A head-relative sound moves with the listener.
    virtual bool SetHeadRelative(bool relative) = 0;
    virtual bool GetHeadRelative() = 0;
};
