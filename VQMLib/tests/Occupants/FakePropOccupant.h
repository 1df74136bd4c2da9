/*
 * Joins the prop interface to a real occupant implementation, which supplies reference counting
 * and the remaining interface lookups. Only orientation and state are remembered; other prop
 * setters drop their values, and the matching getters give fixed answers.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

// A prop that is a plain occupant with an orientation and a state; the rest
// of the prop interface does nothing.
class cFakePropOccupant : public cIVQMPropOccupant, public cVQMOccupant
{
public:
    cFakePropOccupant() : cVQMOccupant(kTypeProp) {}

    // Answers the prop interface and class ids itself and passes every other id to cVQMOccupant,
    // so one object can be reached as either.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMPropOccupant::kIID && iid != cIVQMPropOccupant::kClassID)
            return cVQMOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMPropOccupant*>(this);
        AddRef();
        return true;
    }
    // Both bases are served by the one count in cVQMOccupant, so a reference taken through the
    // prop interface can be released through the occupant.
    uint32 AddRef() override { return cVQMOccupant::AddRef(); }
    uint32 Release() override { return cVQMOccupant::Release(); }

    cIVQMOccupant* AsOccupant() override { return this; }
    void SetBoundingBox(const float*, const float*) override {}
    cVQMPropPlacementProperties* GetPropPlacementProperties() override { return nullptr; }
    void SetPropPlacementProperties(cVQMPropPlacementProperties*) override {}
    uint32 GetPropType() override { return 0; }
    void SetPropType(uint32) override {}
    int GetOrientation() override { return mOrientation; }
    bool SetOrientation(int orientation) override
    {
        mOrientation = orientation;
        return true;
    }
    void SetState(uint32 state) override { mPropState = state; }
    uint32 GetState() override { return mPropState; }
    void SetTimeOfDayRange(float, float) override {}
    void GetTimeOfDayRange(float& start, float& end) override { start = end = 0.0f; }
    void SetSimulatorDateRange(uint32, uint32, uint8, uint8) override {}
    void TickSimulatorDate(const cIHBDate&) override {}
    void SetRandomChance(uint8) override {}
    // Stays 100 whatever SetRandomChance was given.
    uint8 GetRandomChance() override { return 100; }
    uint8 GetPropTimerBitfield() override { return 0; }
    bool GetPropTimerState(tPropTimerMask) override { return false; }
    void SetPropTimerState(tPropTimerMask, bool) override {}
    uint8 GetPropUsage() override { return 0; }
    void SetPropUsage(uint8) override {}

    int mOrientation = 0;
    uint32 mPropState = 0;

protected:
    // Protected, so outside code can neither delete the prop directly nor create it as a local
    // variable; its lifetime goes through the reference count.
    ~cFakePropOccupant() override = default;
};
