#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's police simulator.
class cIVQMPoliceSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67659895;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Whether the occupant is one of the city's police stations.
    virtual bool IsPoliceStation(cIVQMOccupant* occupant) = 0;
    // Appends every police station, each with a reference for the caller.
    virtual void GetPoliceStations(ilist<cIVQMOccupant*>& stations) = 0;
    // The station's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) = 0;
    // The police coverage per tract, 0 to 255; not counted, null before the
    // simulator has it.
    virtual cIVQMSimGrid<uint8>* GetPolicePowerGrid() const = 0;
    // The criminals at large this month (those past the custody limit and
    // the unsolved crimes); the custody is held at its limit and the
    // unsolved crimes start again from 0.
    virtual int32 ResetUnjailedCriminals() = 0;
    virtual int32 GetJailPopulation() const = 0;
    // Closes the month's crimes and arrests; the crime simulator calls it
    // after each monthly pass.
    virtual void ProcessMonthlyCrimeStats() = 0;
};
