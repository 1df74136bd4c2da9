#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"

class cIHBIStream;
class cIHBOStream;
class cIVQMVisualEffect;

// One flame of a fire: a visual effect standing at a point of the burning
// object, turned by quarter turns about the vertical axis, whose effect
// grows with the fire's stage.
class cVQMFlame
{
public:
    static constexpr uint16 kRecordVersion = 3;
    // Earlier records keep the transform in the legacy fixed layout.
    static constexpr uint16 kFirstVersionWithSerialTransform = 3;
    static constexpr uint16 kOldestRecordVersion = 2;
    // The stage effects stop growing here.
    static constexpr uint32 kLastStageWithEffect = 4;

    cVQMFlame();
    cVQMFlame(const cVQMFlame&) = delete;
    cVQMFlame& operator=(const cVQMFlame&) = delete;
    ~cVQMFlame();

    // The effect of the stage, started when the flame is visible; without
    // such an effect the flame stays undrawn.
    void Update(uint32 stage);
    // Puts the effect where the flame stands.
    void UpdateTransform();
    void SetVisible(bool visible);
    // Stops and drops the effect of an initialised flame.
    void Shutdown();

    void SetInitialized() { mbInitialized = true; }
    bool IsInitialized() const { return mbInitialized; }
    bool IsVisible() const { return mbVisible; }
    bool IsSide() const { return mbSide; }
    void SetSide(bool side) { mbSide = side; }
    uint32 GetOrientation() const { return mOrientation; }
    void SetOrientation(uint32 orientation) { mOrientation = orientation; }
    const cQ3DVector3& GetPosition() const { return mPosition; }
    void SetPosition(const cQ3DVector3& position) { mPosition = position; }
    const cQ3DTransform& GetTransform() const { return mTransform; }
    cIVQMVisualEffect* GetEffect() const { return mpEffect; }

    // Version 3: side, orientation, position, then the transform in its
    // serial form.
    bool Write(cIHBOStream& stream) const;
    // Versions 2 and 3; anything else answers false. A flame that does not
    // read stays as it was.
    bool Read(cIHBIStream& stream);

    // The names of the stage effects of top and side flames.
    static const char* EffectName(uint32 stage, bool side);

private:
    void ReleaseEffect();

    bool mbInitialized = false;
    bool mbVisible = true;
    bool mbSide = false;
    uint32 mOrientation = 0;
    cQ3DVector3 mPosition;
    cQ3DTransform mTransform;
    cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
};
