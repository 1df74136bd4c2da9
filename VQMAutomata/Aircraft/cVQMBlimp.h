#pragma once
#include "VQMAutomata/Aircraft/cVQMAircraft.h"

// The ambient airship: it picks a direction towards a random point of the
// city when it starts and otherwise hangs where it is. It is an aircraft
// to the class registry and in the saved city; only the aircraft manager
// makes one.
class cVQMBlimp : public cVQMAircraft
{
public:
    cVQMBlimp(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    bool Init() override;
    // Does nothing: no states, no movement, no effects.
    bool DoAnimationTick(uint32 tickCount, float dt) override;

    // The horizontal unit vector from the point towards a random point of
    // the city at the point's height; (0, 0, 0) when there is none.
    virtual void GetNewDirection(const cQ3DVector3& from, cQ3DVector3& direction);

    const cQ3DVector3& GetTravelDirection() const { return mTravelDirection; }

protected:
    ~cVQMBlimp() override;

    cQ3DVector3 mTravelDirection{0.0f, 0.0f, 0.0f};
};
