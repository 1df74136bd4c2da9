#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

template <class T> class cIVQMSimGrid;
class cIVQMAutomaton;
class cIVQMPropOccupant;
struct cQ3DVector3;

// The city's crime simulator.
class cIVQMCrimeSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67659555;

    // One crime of the last monthly pass, for the automata that show it.
    struct tCrimeIncident
    {
        // The cell of the lot's centre.
        int32 x = 0;
        int32 z = 0;
        uint32 crimeType = 0;
        bool visualsCreated = false;
        cHBPersistResourceKey resourceKey;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Not counted; null before the simulator has it.
    virtual cIVQMSimGrid<uint8>* GetCrimeGrid() = 0;
    // The whole part of the mean crime over the zoned tracts.
    virtual uint8 GetAverageCrime() const = 0;
    virtual uint32 GetMonthlyCrimeCount() const = 0;
    // The tract of the most crime seen, as its first cell; false while no
    // tract has any. Null pointers are skipped.
    virtual bool GetCrimeHotspot(uint8* value, int32* x, int32* z) const = 0;
    // The nearest crime pedestrian or crime prop strictly within the
    // distance (metres) of the position; not counted, null for none.
    virtual cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3& position, float distance) = 0;
    virtual cIVQMPropOccupant* GetNearestCrimeProp(const cQ3DVector3& position, float distance) = 0;
    // One incident per crime of the last pass, in order; false for none.
    virtual bool GetCrimeIncidentArray(std::vector<tCrimeIncident>& incidents) = 0;
    // An incident's index holds until the next monthly pass; false out of
    // range.
    virtual bool SetVisualsCreated(uint32 index, bool created) = 0;
    virtual bool GetVisualsCreated(uint32 index) const = 0;
};
