#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <set>
#include <vector>

class cIHBPersistDBSegment;
class cIVQMOccupant;
class cVQMStaticFloraData;

// The city's flora simulator.
class cIVQMFloraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x06C66177;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Writes the flora that survives an obliteration.
    virtual bool SaveObliterated(cIHBPersistDBSegment* segment) = 0;

    // The type's shared data, or null for an unknown type.
    virtual cVQMStaticFloraData* GetStaticFloraData(uint32 floraType) const = 0;
    virtual bool IsFloraTypeValid(uint32 floraType) = 0;
    virtual bool IsFloraFamilyTypeValid(uint32 family) = 0;
    // Adds the flora types of a family.
    virtual void GetFloraTypesByFamily(std::set<uint32>& types, uint32 family) = 0;
    virtual void GetAllFloraTypes(std::vector<uint32>& types) = 0;
    // Plants a new plant at position (x, y, z); type 0 lets the simulator
    // choose the best type for the place. The new plant without a reference
    // (the occupant manager holds it), or null.
    virtual cIVQMOccupant* AddNewFloraOccupant(uint32 floraType, float* position, bool flag) = 0;
    // What removing the plant costs, and removing it.
    virtual int64 GetCostOfOccupantDemolition(cIVQMOccupant* occupant, int reason) = 0;
    virtual void DemolishFloraOccupant(cIVQMOccupant* occupant, int reason) = 0;
    // Removes every plant within the inclusive cell rectangle.
    virtual void DemolishFloraInCellArea(const VQMRect<int>& cells, int reason) = 0;
};
