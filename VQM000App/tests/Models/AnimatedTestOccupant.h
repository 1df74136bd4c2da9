/*
 * Provides a test occupant that can be both placed on the map and ticked as a message target. Its
 * model class is set on construction, and its position and its answer as a target are plain
 * members that a test chooses.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <vector>

// An occupant at a fixed ground position with an animated model class; it
// answers as a message target unless told not to.
class cAnimatedTestOccupant : public cVQMOccupant, public cIHBMessageTarget2
{
public:
    cAnimatedTestOccupant(float x, float z, bool answersAsTarget = true)
        : mX(x), mZ(z), mbAnswersAsTarget(answersAsTarget)
    {
        SetModelClass(cVQMAnimatableOccupantFilter::kAnimatedModelClass);
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBMessageTarget2::kIID)
            return cVQMOccupant::QueryInterface(iid, out);
        // Refuses without touching the out pointer, so the occupant is valid but cannot be ticked.
        if (!mbAnswersAsTarget)
            return false;
        *out = static_cast<cIHBMessageTarget2*>(this);
        // The caller receives its own reference and has to release it.
        AddRef();
        return true;
    }
    // Both bases share the occupant's one reference count.
    uint32 AddRef() override { return cVQMOccupant::AddRef(); }
    uint32 Release() override { return cVQMOccupant::Release(); }
    bool DoMessage(cIHBMessage2*) override { return true; }

    void GetPosition(float pos[3]) override
    {
        pos[0] = mX;
        pos[1] = 0.0f;
        pos[2] = mZ;
    }
    void SetModelClass(uint32 modelClass)
    {
        // Replaces the earlier value, so a test can take the animated class away again.
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), cVQMModelMakerUtility::kModelClassProperty,
                                          std::vector<uint32>{modelClass});
    }

    float mX;
    float mZ;
    bool mbAnswersAsTarget;
};
