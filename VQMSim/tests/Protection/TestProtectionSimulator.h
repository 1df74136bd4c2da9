/*
 * Supplies the smallest concrete service for the protection base, plus the class registry entries
 * that loading a saved one needs. The base calls the overrides to learn a station's units and
 * effect and to store flags and call numbers, and these go straight to the station's properties.
 * The hooks for tracts and cycle ends just record what they are called with, so tests can read the
 * base's progress. The director creates the saved classes by ID, and the scoped helper keeps it
 * registered for exactly its own lifetime.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/tests/Protection/ProtectionStation.h"

#include <vector>

// A service of the protection base, as small as a test wants it: its
// stations keep their units, strength and radius in their own properties,
// and each unit working away covers like its station. It saves as the base
// does, under a class of its own.
class cTestProtectionSimulator : public cVQMProtectionSimulator
{
public:
    static constexpr uint32 kCLSID = 0x7E5D3C01;
    static constexpr uint32 kDispatchType = 0;
    static constexpr uint32 kCoverageInstance = 0x7E5D3C20;
    static constexpr uint32 kUnadjustedInstance = 0x7E5D3C21;
    // Names the line items that fund these stations: the constructor hands it to the base, and
    // tests use it when they add an item or ask for local funding.
    static constexpr uint32 kPurpose = 0x0A567BAA;
    static constexpr uint32 kAutomataGroup = 0x4202;
    using Station = cProtectionStation;

    cTestProtectionSimulator()
    {
        // One cell per tract and four days per cycle: on a map of 32 by 32 cells the base handles
        // 1024 / 4 = 256 tracts a day.
        mnTractSize = 1;
        mnDaysPerCycle = 4;
        mnCoverageGridInstance = kCoverageInstance;
        mnUnadjustedGridInstance = kUnadjustedInstance;
        mnBudgetPurpose = kPurpose;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The unknown interface is given out through the message target, because several bases
        // derive from it and a direct cast would be ambiguous. The director below casts along the
        // same path.
        if (iid == cIHBUnknown::kIID || iid == cIHBMessageTarget2::kIID)
            *out = static_cast<cIHBMessageTarget2*>(this);
        else if (iid == cIVQMDispatchSource::kIID)
            *out = static_cast<cIVQMDispatchSource*>(this);
        else if (iid == cIHBSerializable::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        // The last reference is not counted down before the shutdown. The count stays at 1
        // meanwhile, so an AddRef and Release pair made during Shutdown goes to 2 and back and
        // cannot start a second deletion.
        if (mRefCount > 1)
            return --mRefCount;
        Shutdown();
        delete this;
        return 0;
    }
    bool Init()
    {
        ProtectionInit();
        return true;
    }
    bool Shutdown()
    {
        ProtectionShutdown();
        return true;
    }

    bool CanHandleDispatchType(uint32 type) const override { return type == kDispatchType; }
    bool GetDispatchesAtStation(cIVQMOccupant* station, uint32* flags, uint32* base, uint32* count) override
    {
        // A missing station, a station without properties and one with no units all give false,
        // and then no output is written.
        const cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr;
        uint32 units = 0;
        if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, Station::kPropUnits, units) || units == 0)
            return false;
        // Each output is optional. The count is the raw property, so 40 units are reported as 40
        // and the base does the cutting to 31.
        if (count)
            *count = units;
        // Flags and base may not be stored yet when the station is first looked at; both then read
        // as 0.
        if (flags && !cKZPropertyHelp::GetPropertyValue(holder, Station::kPropFlags, *flags))
            *flags = 0;
        if (base && !cKZPropertyHelp::GetPropertyValue(holder, Station::kPropBase, *base))
            *base = 0;
        return true;
    }
    bool GetDispatchAutomataProperties(const cIVQMOccupant*, uint32& group, cHBPersistResourceKey& key,
                                       uint32& flags, const cQ3DVector3&) override
    {
        // Gives the same answer for each station and position: a fixed group, a default key and no
        // flags.
        group = kAutomataGroup;
        key = cHBPersistResourceKey();
        flags = 0;
        return true;
    }
    uint32 GetHBCLSID() const override { return kCLSID; }

    void ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags) override
    {
        cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), Station::kPropFlags, flags);
    }
    bool ProtectionGetStationFunding(cIVQMOccupant*, int32* cost) const override
    {
        // The cost is filled in even though the answer is false, so a caller that reads it
        // regardless finds 0.
        if (cost)
            *cost = 0;
        return false;
    }
    bool ProtectionGetDispatchEffect(cIVQMOccupant* station, ProtectionEffect* effect) override
    {
        // The effect comes back with the station's own position. The base has to move it to the
        // unit, and the tests with working units find the coverage where the unit stands.
        return ProtectionGetStationEffect(station, effect);
    }
    uint32 ProtectionGetDispatchType() override { return kDispatchType; }
    bool ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect) override
    {
        const cIKZPropertyHolder* holder = station ? station->AsPropertyHolder() : nullptr;
        int32 strength = 0;
        // The strength is the one property an effect needs; without it the station has no effect,
        // and the output is left untouched.
        if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, Station::kPropStrength, strength))
            return false;
        float position[3] = {};
        station->GetPosition(position);
        effect->x = position[0];
        effect->z = position[2];
        // Both start equal, but they part when the base adjusts the effect, which scales the
        // strength and keeps the base strength.
        effect->strength = effect->baseStrength = strength;
        // Edge strength and radius get their defaults first, and the property, if set, overwrites
        // them. A station with just a strength of 50 therefore covers evenly with 50 out to 16,
        // the width of one tract.
        effect->edgeStrength = strength;
        cKZPropertyHelp::GetPropertyValue(holder, Station::kPropEdgeStrength, effect->edgeStrength);
        effect->radius = 16.0f;
        cKZPropertyHelp::GetPropertyValue(holder, Station::kPropRadius, effect->radius);
        return true;
    }
    void ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base) override
    {
        cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), Station::kPropBase, base);
    }
    void ProtectionProcessCell(int32 x, int32 z, int32 value) override
    {
        mProcessed.push_back({x, z, value});
    }
    // A new simulator closes an empty cycle on its first day, so the count is already 1 before a
    // full cycle has run.
    void ProtectionEndOfCycle() override { ++mnCyclesEnded; }
    // This service never strikes.
    float StationStrikeChance(cIVQMOccupant*) const override { return 0.0f; }
    bool IsFundedToEndStrike(cIVQMOccupant*) const override { return true; }
    uint32 MaxStrikeDays() const override { return 0; }
    const char* StrikerOccupantGroup() const override { return "striking_test"; }

    using cVQMProtectionSimulator::mbOnStrike;
    using cVQMProtectionSimulator::mfAverageCoverage;
    using cVQMProtectionSimulator::mfGridScale;
    using cVQMProtectionSimulator::mnCallNumberLimit;
    using cVQMProtectionSimulator::mnCoverageSum;
    using cVQMProtectionSimulator::mnCoveredTracts;
    using cVQMProtectionSimulator::mnStrikeStartDay;
    using cVQMProtectionSimulator::mnTractsPerDay;
    using cVQMProtectionSimulator::mnZonedTracts;
    using cVQMProtectionSimulator::mpCoverageGrid;
    using cVQMProtectionSimulator::mpDepartmentBudget;
    using cVQMProtectionSimulator::mPercentCoverage;
    using cVQMProtectionSimulator::mpUnadjustedGrid;
    using cVQMProtectionSimulator::mStations;
    using cVQMProtectionSimulator::mTractIterator;

    struct tProcessed
    {
        int32 x, z, value;
    };
    // Grows by one entry per tract handled and is not cleared between cycles, so its size is the
    // total since the simulator was made.
    std::vector<tProcessed> mProcessed;
    int mnCyclesEnded = 0;

private:
    // Starts at zero, so whoever creates the simulator must take the first reference; the first
    // Release without one would delete it.
    uint32 mRefCount = 0;
};

// Makes, by class ID, what a saved protection base or aircraft source
// refers to: the test service, the aircraft sources, their stations and the
// department with its line items, as the game's registry makes its classes.
class cProtectionClassesDirector : public cJXCOMDllDirector
{
public:
    cProtectionClassesDirector()
    {
        // Each maker casts to one named base before the conversion to the unknown interface, since
        // these classes may reach it by more than one path. The new object has no reference added
        // here; that is left to the caller.
        AddCls(cTestProtectionSimulator::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIHBMessageTarget2*>(new cTestProtectionSimulator); });
        AddCls(cVQMFirePlaneDispatchSource::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMDispatchSource*>(new cVQMFirePlaneDispatchSource); });
        AddCls(cVQMPoliceHelicopterDispatchSource::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMDispatchSource*>(new cVQMPoliceHelicopterDispatchSource); });
        AddCls(cProtectionStation::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cProtectionStation); });
        AddCls(cVQMDepartmentBudget::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMDepartmentBudget*>(new cVQMDepartmentBudget); });
        AddCls(cVQMLineItem::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMLineItem*>(new cVQMLineItem); });
    }
    uint32 GetDirectorID() const override { return 0x7E5D3C00; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// The class registry makes the protection classes while this lives.
class cScopedProtectionClasses
{
public:
    // The registry gets the address of the member, which exists before this body runs and is
    // destroyed after the destructor's body. The registry therefore never points to a dead
    // director.
    cScopedProtectionClasses() { JXGetCOMDllDirector()->AddDirector(&mDirector); }
    ~cScopedProtectionClasses() { JXGetCOMDllDirector()->RemoveDirector(&mDirector); }
    // A copy would hold a second director that was never registered, and its destructor would try
    // to remove it.
    cScopedProtectionClasses(const cScopedProtectionClasses&) = delete;
    cScopedProtectionClasses& operator=(const cScopedProtectionClasses&) = delete;

private:
    cProtectionClassesDirector mDirector;
};
