#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"

#include <algorithm>

// A counted automaton that keeps its leader, position and radius, and
// notes where it is sent and whether it was removed.
class cQueuedAutomaton : public cJXCountedInterface<cNullVQMAutomaton>
{
public:
    cIVQMAutomaton* GetLeader() const override { return mpLeader; }
    void SetLeader(cIVQMAutomaton* leader) override { mpLeader = leader; }
    void GetPosition(float* position) override { std::copy_n(&mPosition.x, 3, position); }
    float GetRadius() const override { return mRadius; }
    void SetDestination(const float* destination) override
    {
        mDestination = {destination[0], destination[1], destination[2]};
    }
    bool Remove(bool) override { return ++mRemoved, true; }

    uint32 References() const { return mRefCount; }

    cIVQMAutomaton* mpLeader = nullptr;
    cQ3DVector3 mPosition;
    float mRadius = 0.5f;
    cQ3DVector3 mDestination{-1.0f, -1.0f, -1.0f};
    int mRemoved = 0;
};
