/*
 * Builds a small city of doubles around a real cVQMAudioOccupantSounds. OccupantSoundsWorld owns
 * the services and passes their addresses in through Attach. From there Send wraps a message and
 * hands it to the handler for its type, At sets the clock and runs the alarms, and Posted returns
 * and clears what reached the sound system. The doubles answer from public members that a test
 * fills in beforehand.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Ambience/cVQMAudioOccupantSounds.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMAudio/tests/cWalkedOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/UncountedLot.h"

#include <set>
#include <vector>

// An occupant in the city, flags 0x05 set.
class cSoundingOccupant : public cFilterTestOccupant
{
public:
    explicit cSoundingOccupant(uint32 type = kTypeOccupant) : cFilterTestOccupant(type) { SetAllFlags(0x05); }
    void Name(uint32 property, uint32 value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, property, value);
    }
    void Times(const std::vector<float>& hours)
    {
        // Times are hours with a fraction: 7.5 is 7:30.
        cKZPropertyHelp::SetPropertyValue(&mProperties, cVQMAudioOccupantSounds::kPropertyAlarmTimes, hours);
    }
};

// An automaton that is its own occupant and records its callback targets.
class cSoundingAutomaton : public cNullVQMAutomaton
{
public:
    // Body and automaton are two objects that lead to each other: AsOccupant gives the body, and a
    // query for the automaton interface on the body gives the automaton back.
    class cBody : public cSoundingOccupant
    {
    public:
        explicit cBody(cSoundingAutomaton& automaton) : cSoundingOccupant(0xC7CC75F1), mAutomaton(automaton)
        {
        }
        bool QueryInterface(uint32 iid, void** out) override
        {
            if (iid != cIVQMAutomaton::kIID)
                return cSoundingOccupant::QueryInterface(iid, out);
            *out = static_cast<cIVQMAutomaton*>(&mAutomaton);
            return true;
        }
        cSoundingAutomaton& mAutomaton;
    };

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMAutomaton::kIID)
            return false;
        *out = static_cast<cIVQMAutomaton*>(this);
        return true;
    }
    // Fixed answers instead of a count, as the automaton lives on the test's stack and no Release
    // may delete it. That is why QueryInterface can hand out pointers without an AddRef.
    uint32 AddRef() override { return 2; }
    uint32 Release() override { return 1; }
    cIVQMOccupant* AsOccupant() override { return &mBody; }
    bool AddCallback(cIHBMessageTarget2* target) override { return mCallbacks.insert(target).second; }
    bool RemoveCallback(cIHBMessageTarget2* target) override { return mCallbacks.erase(target) != 0; }
    // Only whether the state exists is asked.
    tAutomataState* FindState(uint32 type) override
    {
        // The pointer only says yes: it points at mState, not at a tAutomataState, and must not be
        // dereferenced. mState 0 stands for no state, so even a question for type 0 gets null.
        return type == mState && mState != 0 ? reinterpret_cast<tAutomataState*>(&mState) : nullptr;
    }

    // The body merely stores the reference, which is why *this can be passed before the members
    // below are constructed.
    cBody mBody{*this};
    std::set<cIHBMessageTarget2*> mCallbacks;
    uint32 mState = 0;
};

class cConditionLot : public cUncountedLot
{
public:
    BuildingCondition GetCondition() const override { return mCondition; }
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        for (cIVQMOccupant* occupant : mOccupants)
        {
            // The caller has to release each occupant it receives; tests compare mRefCount
            // afterwards to see that it did.
            occupant->AddRef();
            occupants.push_back(occupant);
        }
    }
    BuildingCondition mCondition = kNew;
    std::vector<cIVQMOccupant*> mOccupants;
};

class cOccupantLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Any occupant stands on the one lot, so a change of mLot.mCondition holds for all of them.
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override { return occupant ? &mLot : nullptr; }
    cConditionLot mLot;
};

class cSettableClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return mHour; }
    uint32 GetMinute() const override { return mMinute; }
    void At(uint32 hour, uint32 minute)
    {
        mHour = hour;
        mMinute = minute;
    }
    uint32 mHour = 0;
    uint32 mMinute = 0;
};

// Counts the occupants it is told are dirty industry.
class cIndustryFilter : public cUncounted<cIVQMAmbienceOccupantFilter>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Compares pointers, so a test has to insert the very object it sends.
    bool IsTrueOccupant(cIVQMOccupant* occupant) override { return mIndustry.count(occupant) != 0; }
    std::set<cIVQMOccupant*> mIndustry;
};

// The owner the automata call back.
class cCallbackOwner : public cUncounted<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2*) override { return true; }
};

class OccupantSoundsWorld
{
protected:
    OccupantSoundsWorld() { Attach(true); }

    void Attach(bool withSounds)
    {
        cVQMAudioOccupantSounds::tServices services;
        // Null stands for a missing sound system; the other services stay the same on every call.
        services.sounds = withSounds ? &mSounds : nullptr;
        services.industrial = &mIndustry;
        services.lots = &mLots;
        services.occupants = &mCity;
        services.clock = &mClock;
        services.callbacks = &mOwner;
        mOccupantSounds.Attach(services);
    }

    void Send(uint32 type, cIHBUnknown* object, uint64 data1 = 0, uint64 data2 = 0, uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetIHBUnknown(object);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData3(data3);
        // Two types have handlers of their own; any other, lot condition messages included, goes
        // to DoOccupantMessage. The handlers run before Send returns, so their posts can be read
        // right after it.
        if (type == cIVQMAutomaton::kMsgCallback)
            mOccupantSounds.HandleAutomatonMessage(*message);
        else if (type == cVQMAudioOccupantSounds::kMsgRailwayCrossing)
            mOccupantSounds.HandleRailwayCrossingMessage(*message);
        else
            mOccupantSounds.DoOccupantMessage(*message);
    }

    void At(uint32 hour, uint32 minute)
    {
        // The time has to be set first, or the alarms would be updated for the previous one.
        mClock.At(hour, minute);
        mOccupantSounds.UpdateAlarms();
    }

    // The events posted since the last call, as (event, data 1, data 2).
    std::vector<std::vector<uint32>> Posted()
    {
        std::vector<std::vector<uint32>> posted;
        // The third data word is left out; a test that needs it, as for the pause flag, must read
        // mSounds before this call clears the log.
        for (const cPostingGameSndSys::tPosted& event : mSounds.mPosted)
            posted.push_back({event.id, event.data[0], event.data[1]});
        mSounds.mPosted.clear();
        return posted;
    }

    cPostingGameSndSys mSounds;
    cIndustryFilter mIndustry;
    cOccupantLots mLots;
    cWalkedOccupants mCity;
    cSettableClock mClock;
    cCallbackOwner mOwner;
    // Declared last and so destroyed first, while the services whose addresses it was given still
    // exist.
    cVQMAudioOccupantSounds mOccupantSounds;
};
