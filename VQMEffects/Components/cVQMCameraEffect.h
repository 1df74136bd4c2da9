#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"

class cIVQMCameraControl;
class cVQMCameraDescription;

// Moves the city view to its effect when started: zooms in, turns, jumps
// there, and follows the effect from the start or once the player clicks
// close to it, until the view moves by another hand.
class cVQMCameraEffect : public cVQMCountedComponentEffect, public cIHBMessageTarget2
{
public:
    // The camera control's view target moved.
    static constexpr uint32 kMsgViewTargetMoved = 0xA6B79611;
    static constexpr tParamType kPickRayParam = 14;

    explicit cVQMCameraEffect(cVQMCameraDescription* description);
    ~cVQMCameraEffect() override;
    cVQMCameraEffect(const cVQMCameraEffect&) = delete;
    cVQMCameraEffect& operator=(const cVQMCameraEffect&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMCountedComponentEffect::AddRef(); }
    uint32 Release() override { return cVQMCountedComponentEffect::Release(); }

    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;
    bool SetFloatParams(tParamType type, const float* values, int count) override;

    bool DoMessage(cIHBMessage2* message) override;

    bool IsFollowing() const { return mbFollowing; }
    bool IsListening() const { return mbListening; }

private:
    void ZoomAndTurn(cIVQMCameraControl& control) const;
    void Listen(bool listen);
    // Moves the view target to the effect without ending the following.
    void MoveViewHere(cIVQMCameraControl& control);
    void FollowIfRayPassesClose(const float* ray);

    cJXAutoRefCount<cVQMCameraDescription> mpDescription;
    cQ3DVector3 mPosition;
    bool mbStarted = false;
    bool mbMovingView = false;
    bool mbFollowing = false;
    bool mbListening = false;
};
