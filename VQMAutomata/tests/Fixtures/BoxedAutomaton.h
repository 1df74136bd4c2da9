#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Models/AutomataOBB.h"

// A model instance with bounds of its own, as if its model had loaded.
class cBoxedModelInstance : public cQ3DModelInstanceAnimated
{
public:
    explicit cBoxedModelInstance(const cQ3DBoundingBox& bounds) { SetBounds(bounds); }
};

// An automaton with one model of the given bounds, turned about y by the
// angle; a train car when asked.
class cBoxedAutomaton : public cVQMAutomaton
{
public:
    cBoxedAutomaton(const cQ3DBoundingBox& bounds, float yawRadians = 0.0f, bool trainCar = false)
        : cVQMAutomaton(nullptr, {}), mbTrainCar(trainCar)
    {
        mModels.emplace_back(new cBoxedModelInstance(bounds));
        cQ3DTransform transform;
        transform.rotation = cQ3DMatrix3{{{std::cos(yawRadians), 0.0f, std::sin(yawRadians)},
                                          {0.0f, 1.0f, 0.0f},
                                          {-std::sin(yawRadians), 0.0f, std::cos(yawRadians)}}};
        mModels.front()->SetTransform(transform);
    }
    // An automaton without a model.
    cBoxedAutomaton() : cVQMAutomaton(nullptr, {}) {}

    uint32 GetHBCLSID() const override { return 0x7E57A0B0; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cVQMAutomaton::AutomataOBB::kTrainCarIID)
            return cVQMAutomaton::QueryInterface(iid, out);
        if (!mbTrainCar || !out)
            return false;
        *out = static_cast<cIVQMAutomaton*>(this);
        AddRef();
        return true;
    }

private:
    bool mbTrainCar = false;
};

// A model 4 m long (x) and 2 m wide (z) once the ordinary 0.5 m margins
// come off.
inline constexpr cQ3DBoundingBox kFourByTwoModel{{-2.25f, 0.0f, -1.25f}, {2.25f, 1.0f, 1.25f}};
