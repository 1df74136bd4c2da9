#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"

#include <list>
#include <vector>

// The dispatch types the tests send: police cars and fire trucks.
inline constexpr int32 kPolice = 0;
inline constexpr int32 kFire = 1;

// A unit on the road as the automata layer would make it: it keeps what the
// manager sets on it and reports its dispatch state to its callbacks at
// once.
class cFakeDispatchAutomaton : public cNullVQMAutomaton
{
public:
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        const uint32 count = --mRefCount;
        if (count == 0)
            delete this;
        return count;
    }

    const cIVQMOccupant* AsOccupant() const override { return mpOccupant; }
    cIVQMOccupant* AsOccupant() override { return mpOccupant; }
    uint16 GetCallNumber() const override { return mCallNumber; }
    void SetCallNumber(uint16 number) override { mCallNumber = number; }
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override { mState = state; }
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override { return mState; }
    uint32 GetDispatchInfoID() const override { return mDispatchID; }
    void SetDispatchInfoID(uint32 id) override { mDispatchID = id; }
    bool ReturnToSourceOccupant() override { return ++mReturns != 0; }
    bool Remove(bool) override { return mbRemoved = true; }
    bool AddCallback(cIHBMessageTarget2* target) override
    {
        mCallbacks.emplace_back(target);
        return true;
    }

    // Reports an event to every callback target, as an automaton does at
    // once.
    void Report(uint32 event, uint64 value)
    {
        for (cIHBMessageTarget2* target : std::vector<cIHBMessageTarget2*>(mCallbacks))
        {
            cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
            message->SetType(kMsgCallback);
            message->SetVoid1(static_cast<cIVQMAutomaton*>(this));
            message->SetData2(event);
            message->SetData3(value);
            target->DoMessage(message);
        }
    }
    // A dispatch state change, as the vehicles report it.
    void ReportState(cIVQMDispatchManager::tDispatchState state)
    {
        mState = state;
        Report(kEventDispatchStateChanged, uint64(uint32(state)));
    }

    uint32 mRefCount = 0;
    uint16 mCallNumber = 0;
    cIVQMDispatchManager::tDispatchState mState = 0;
    uint32 mDispatchID = 0;
    int mReturns = 0;
    bool mbRemoved = false;
    int mRoutes = 1;
    cQ3DVector3 mDestination;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    // Not held: the manager outlives its units in the tests, and a held
    // manager would never go.
    std::vector<cIHBMessageTarget2*> mCallbacks;
};

// An automata manager that makes every unit it is asked for and keeps it,
// as the city's managers keep their automata.
class cFakeDispatchAutomata : public cUncounted<cNullVQMAutomataManager>
{
public:
    cIVQMAutomaton* Dispatch(uint32, const tDispatchLocation&, const tDispatchLocation& to, uint32, uint8,
                             const cHBPersistResourceKey&, uint8) override
    {
        if (!mbMakes)
            return nullptr;
        cJXAutoRefCount<cFakeDispatchAutomaton> automaton(new cFakeDispatchAutomaton());
        automaton->mDestination = to.position;
        automaton->mpOccupant = mpOccupant;
        mMade.push_back(automaton);
        return automaton;
    }
    cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation&, const tDispatchLocation& to,
                             uint32, uint8) override
    {
        auto* unit = static_cast<cFakeDispatchAutomaton*>(automaton);
        ++unit->mRoutes;
        unit->mDestination = to.position;
        return automaton;
    }
    bool CanCreateGroup(uint32) const override { return true; }

    bool mbMakes = true;
    // The occupant of every unit made; none when null.
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    std::vector<cJXAutoRefCount<cFakeDispatchAutomaton>> mMade;
};

// A service of one dispatch type with stations of a few units each, all at
// home at first; the nearest station is the first with a unit at home.
class cFakeDispatchSource : public cUncounted<cIVQMDispatchSource>
{
public:
    struct Station
    {
        cJXAutoRefCount<cTestOccupant> occupant;
        uint32 base = 0;
        uint32 count = 0;
        uint32 flags = 0;
    };

    explicit cFakeDispatchSource(uint32 type) : mType(type) {}

    // A station whose cells span the box, with call numbers base onwards.
    cIVQMOccupant* AddStation(float x1, float z1, float x2, float z2, uint32 count, uint32 base)
    {
        Station& station = mStations.emplace_back();
        station.occupant = new cTestOccupant(x1, z1, x2, z2);
        station.base = base;
        station.count = count;
        station.flags = (1u << count) - 1u;
        return station.occupant;
    }
    Station* Find(const cIVQMOccupant* occupant)
    {
        for (Station& station : mStations)
            if (static_cast<cIVQMOccupant*>(station.occupant) == occupant)
                return &station;
        return nullptr;
    }

    bool CanHandleDispatchType(uint32 type) const override { return type == mType; }
    bool CanDispatch(float, float, bool* limitReached) override
    {
        if (limitReached)
        {
            *limitReached = true;
            for (const Station& station : mStations)
                *limitReached = *limitReached && station.flags == 0;
        }
        return true;
    }
    uint32 GetMaxPossibleDispatchCount() override
    {
        uint32 total = 0;
        for (const Station& station : mStations)
            total += station.count;
        return total;
    }
    bool GetStations(ilist<cIVQMOccupant*>& stations) override
    {
        stations.clear();
        for (Station& station : mStations)
        {
            station.occupant->AddRef();
            stations.push_back(station.occupant);
        }
        return !stations.empty();
    }
    bool GetDispatchesAtStation(cIVQMOccupant* occupant, uint32* flags, uint32* base, uint32* count) override
    {
        const Station* station = Find(occupant);
        if (!station || station->count == 0)
            return false;
        if (flags)
            *flags = station->flags;
        if (base)
            *base = station->base;
        if (count)
            *count = station->count;
        return true;
    }
    cIVQMOccupant* DispatchFromNearestStation(float, float, uint32* callNumber) override
    {
        for (Station& station : mStations)
            if (station.flags != 0 && DispatchFromStation(station.occupant, callNumber))
                return station.occupant;
        *callNumber = 0;
        return nullptr;
    }
    bool DispatchFromStation(cIVQMOccupant* occupant, uint32* callNumber) override
    {
        Station* station = Find(occupant);
        if (!station)
            return false;
        for (uint32 unit = 0; unit < station->count; ++unit)
            if (((station->flags >> unit) & 1u) && (*callNumber == 0 || *callNumber == station->base + unit))
            {
                station->flags &= ~(1u << unit);
                *callNumber = station->base + unit;
                return true;
            }
        return false;
    }
    bool RevokeDispatchFromStation(cIVQMOccupant* occupant, uint32 callNumber) override
    {
        Station* station = Find(occupant);
        if (!station || callNumber < station->base || callNumber - station->base >= station->count)
            return false;
        station->flags |= 1u << (callNumber - station->base);
        return true;
    }
    bool GetDispatchAutomataProperties(const cIVQMOccupant*, uint32& group, cHBPersistResourceKey& key,
                                       uint32& flags, const cQ3DVector3&) override
    {
        group = 0x4202;
        key = {};
        flags = 0;
        return true;
    }

    uint32 mType;
    std::list<Station> mStations;
};

// The automata managers as the game's accessors find them.
class cDispatchAutomataInCity
{
public:
    explicit cDispatchAutomataInCity(cIVQMAutomataManager* vehicles) { WL::spVehicleManager = vehicles; }
    ~cDispatchAutomataInCity() { WL::spVehicleManager = nullptr; }
    cDispatchAutomataInCity(const cDispatchAutomataInCity&) = delete;
    cDispatchAutomataInCity& operator=(const cDispatchAutomataInCity&) = delete;
};

// The dispatch manager and its pylons, made by class ID as a city makes and
// loads them.
class cDispatchClassDirector : public cJXCOMDllDirector
{
public:
    cDispatchClassDirector()
    {
        AddCls(cVQMDispatchManager::kCLSID,
               [] {
                   return static_cast<cIHBUnknown*>(
                       static_cast<cIVQMDispatchManager*>(new cVQMDispatchManager));
               });
        AddCls(cVQMPylonOccupant::kCLSID, &ZADID_CreatecVQMPylonOccupant);
    }
    uint32 GetDirectorID() const override { return 0x7E5AD15B; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};
