#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMDepartmentBudget;
class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's police simulator: police stations and their coverage, arrests,
// the jails and the criminals in custody, strikes and jailbreaks.
class cIVQMPoliceSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67659895;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Police coverage, 0 to 255 per tract. Not counted.
    virtual cIVQMSimGrid<uint8>* GetPolicePowerGrid() const = 0;
    // Not counted.
    virtual cIVQMDepartmentBudget* GetDepartmentBudget() const = 0;
    // The station's budget item: its cost and funding; false without one.
    virtual bool GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) const = 0;
    virtual bool SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding) = 0;
    // Not counted.
    virtual cIVQMDepartmentBudget* GetJailDepartmentBudget() const = 0;

    virtual bool IsOnStrike() = 0;
    // The chance that a station strikes at the next monthly check; 1 on
    // strike.
    virtual float GetChanceOfStrike() = 0;
    // False when the service already is (begin) or is not (end) on strike.
    virtual bool BeginStrike(cIVQMOccupant* station) = 0;
    virtual bool EndStrike() = 0;
    virtual uint32 GetStrikeStartDate() = 0;
    // Days since the strike began, -1 when none.
    virtual int32 GetStrikeLength() = 0;
    // Appends each striking station with a reference; how many.
    virtual uint32 GetStrikingStations(ilist<cIVQMOccupant*>& stations) = 0;
    virtual bool IsStationOnStrike(cIVQMOccupant* station) = 0;

    // The last finished coverage cycle: mean coverage over zoned tracts and
    // the share of them covered.
    virtual float GetAverageCoverage() = 0;
    virtual const VQMPercentage& GetPercentCoverage() = 0;
    // The station's reach at the coverage level (0 to 1): the distance at
    // which its coverage falls to the level and the radius in metres; false
    // when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& levelRadius,
                                     float& radius) = 0;
    // The list emptied and filled with every police station, each with a
    // reference for the caller.
    virtual void GetPoliceStations(ilist<cIVQMOccupant*>& stations) = 0;
    // Whether the occupant is one of the city's police stations.
    virtual bool IsPoliceStation(cIVQMOccupant* occupant) = 0;
    // The radius a car working away covers; 0 when its cars cover nothing.
    virtual float GetStationDispatchRadius(cIVQMOccupant* station) = 0;
    virtual uint32 GetPoliceStationCount() = 0;
    // 0 to about 1.1: what funding and strikes leave of the station.
    virtual float GetStationEfficiency(cIVQMOccupant* station) = 0;
    // Cars over every station.
    virtual uint32 GetTotalDispatchCount() = 0;

    // Criminals in custody past what the jails hold go free, with the
    // crimes left unsolved; how many are at large.
    virtual int32 ResetUnjailedCriminals() = 0;
    virtual int32 GetJailCapacity() = 0;
    virtual int32 GetJailPopulation() = 0;
    virtual int32 GetCriminalCount() = 0;
    // Appends every jail with a reference; how many.
    virtual uint32 GetJails(ilist<cIVQMOccupant*>& jails) = 0;
    virtual bool IsJail(cIVQMOccupant* occupant) const = 0;
    // Arrests of the last closed month.
    virtual int32 GetArrestCount() = 0;
    virtual uint32 GetJailCount() = 0;
    // What the jail holds at its funding.
    virtual int32 GetJailCapacity(cIVQMOccupant* jail) = 0;
    // Custody over capacity, at most 1.
    virtual float GetJailedPercentage() = 0;
    virtual int64 GetJailCurrentUpkeepCost(cIVQMOccupant* jail) = 0;
    // Closes the month of crimes and arrests.
    virtual void ProcessMonthlyCrimeStats() = 0;

    virtual bool IsInJailbreak(cIVQMOccupant* jail) = 0;
    // False for what is no jail and for a jail breaking out already.
    virtual bool BeginJailbreak(cIVQMOccupant* jail) = 0;
    virtual bool EndJailbreak(cIVQMOccupant* jail) = 0;
    // Appends the breaking jails with a reference each; how many.
    virtual uint32 GetJailbreakBuildings(ilist<cIVQMOccupant*>& jails) = 0;

    // The station's last closed month.
    virtual uint32 GetPoliceStationArrestCount(cIVQMOccupant* station) = 0;
    virtual uint32 GetPoliceStationCrimeCount(cIVQMOccupant* station) = 0;
};
