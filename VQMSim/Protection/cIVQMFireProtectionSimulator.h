#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMDepartmentBudget;
class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's fire protection simulator.
class cIVQMFireProtectionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x88F54C7B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Coverage, 0 where no station reaches. Not counted; null before the
    // simulator has one.
    virtual cIVQMSimGrid<uint8>* GetFireProtectionGrid() = 0;
    // The fire department; not counted, null before Init.
    virtual cIVQMDepartmentBudget* GetDepartmentBudget() = 0;
    // Whether the occupant is one of the city's fire stations.
    virtual bool IsFireStation(cIVQMOccupant* occupant) = 0;
    // The station's budget item: its cost and its funding, each written
    // when asked for; false without an item.
    virtual bool GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) = 0;
    virtual bool SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding) = 0;
    // What funding, road access and a strike leave of the station's
    // coverage, as a factor.
    virtual float GetStationEfficiency(cIVQMOccupant* station) = 0;
    virtual bool IsOnStrike() = 0;
    // The chance, 0 to 1, that some station strikes this month.
    virtual float GetChanceOfStrike() = 0;
    virtual bool BeginStrike(cIVQMOccupant* station) = 0;
    virtual bool EndStrike() = 0;
    // The day number the strike began, 0 when none.
    virtual uint32 GetStrikeStartDate() = 0;
    // Days since the strike began, 0xFFFFFFFF when none.
    virtual uint32 GetStrikeLength() = 0;
    // Appends each striking station with a reference; how many.
    virtual uint32 GetStrikingStations(ilist<cIVQMOccupant*>& stations) = 0;
    virtual bool IsStationOnStrike(cIVQMOccupant* station) = 0;
    // Over the zoned tracts of the last finished coverage cycle.
    virtual float GetAverageCoverage() = 0;
    virtual const VQMPercentage& GetPercentCoverage() = 0;
    // The station's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) = 0;
    // Fills the list with every fire station, each with a reference for the
    // caller.
    virtual void GetFireStations(ilist<cIVQMOccupant*>& stations) = 0;
    virtual uint32 GetFireStationCount() = 0;
    // How far a truck the station sends covers, 0 when it covers nothing.
    virtual float GetStationDispatchRadius(cIVQMOccupant* station) = 0;
    // Trucks over all stations.
    virtual uint32 GetTotalDispatchCount() = 0;
};
