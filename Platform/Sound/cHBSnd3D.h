#pragma once
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "Platform/Sound/cHBSnd.h"
#include "Q3DLib/cQ3DVector3.h"

// A platform sound panned from where it stands relative to the listener.
// Callers give (x, y, z); it keeps (-y, z, x), the listener's axes.
class cHBSnd3D : public cHBSnd, public cIHBSnd3D
{
public:
    static constexpr uint32 kCLSID = 0xFDED7F34;

    explicit cHBSnd3D(cIHBSndSys* soundSystem);
    cHBSnd3D();
    ~cHBSnd3D() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBSnd::AddRef(); }
    uint32 Release() override { return cHBSnd::Release(); }

    cIHBSnd* AsIHBSnd() override { return this; }
    void GetPosition(float*, float*, float*) override {}
    bool SetPosition(float x, float y, float z) override;
    void GetVelocity(float*, float*, float*) override {}
    bool SetVelocity(float, float, float) override { return true; }
    void GetAll(float*, float*, float*, float*, float*, float*) override {}
    bool SetAll(float, float, float, float, float, float) override { return false; }
    void SetPower(uint32) override {}
    void GetMinimumDistance(float*) override {}
    bool SetMinimumDistance(float distance) override;
    void GetMaximumDistance(float*) override {}
    bool SetMaximumDistance(float distance) override;
    bool SetHeadRelative(bool relative) override;
    bool GetHeadRelative() override { return false; }

    // Pans the sound from the current listener; nothing without one.
    void Update3DSound();
    // The stored position, in the panning axes.
    cQ3DVector3 GetInternalPosition();

private:
    // Marks the sound and updates it at once.
    bool Reposition();

    bool mNeedsUpdate = true;
    cQ3DVector3 mPosition;
    float mMinimumDistance = 0.0f;
    float mMaximumDistance = 100000.0f;
    bool mHeadRelative = false;
};

cIHBUnknown* HBSnd3DCreate();
