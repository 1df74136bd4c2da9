#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <set>
#include <vector>

class cIHBPersistDBSegment;
class cIKZResExemplar;
class cIVQMFloraTypeFilter;
class cIVQMOccupant;
struct cHBPersistResourceKey;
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

    // Registers a flora type's shared data (false when the type has some
    // already), or reads it from the exemplar (loaded by key when null).
    virtual bool AddStaticFloraData(cVQMStaticFloraData* data) = 0;
    virtual bool AddStaticFloraData(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar) = 0;
    // The type's shared data, or null for an unknown type.
    virtual cVQMStaticFloraData* GetStaticFloraData(uint32 floraType) const = 0;
    // With a null array, count becomes the number of types; else at most
    // count types are copied in registration order and count says how many.
    virtual void GetAllFloraTypes(uint32* types, uint32& count) = 0;
    // Every family, ascending.
    virtual void GetAllFloraFamilyTypes(std::vector<uint32>& families) = 0;
    // Adds the types the filter takes (all for none); how many it took.
    virtual uint32 GetFloraTypesByFilter(std::set<uint32>& types, cIVQMFloraTypeFilter* filter) = 0;
    virtual bool IsFloraTypeValid(uint32 floraType) = 0;
    virtual bool IsFloraFamilyTypeValid(uint32 family) = 0;
    // Adds the flora types of a family.
    virtual void GetFloraTypesByFamily(std::set<uint32>& types, uint32 family) = 0;
    virtual void GetAllFloraTypes(std::vector<uint32>& types) = 0;
    // Whether a new plant of the type fits at (x, z), the ignored occupant
    // left out of the free-space test.
    virtual bool LocationIsOKForNewFlora(uint32 floraType, float x, float z, cIVQMOccupant* ignore) = 0;
    // The best-scoring type for the place, or 0 when none scores above 0.
    virtual uint32 GetBestFloraTypeForLocation(float x, float z, float& score) = 0;
    // Files a made plant with the occupant manager.
    virtual bool AddNewFloraOccupant(cIVQMOccupant* occupant) = 0;
    // Plants a new plant at position (x, y, z); type 0 lets the simulator
    // choose the best type for the place. The new plant without a reference
    // (the occupant manager holds it), or null.
    virtual cIVQMOccupant* AddNewFloraOccupant(uint32 floraType, float* position, bool flag) = 0;
    // What removing the plant costs, and removing it.
    virtual int64 GetCostOfOccupantDemolition(cIVQMOccupant* occupant, int reason) = 0;
    virtual void DemolishFloraOccupant(cIVQMOccupant* occupant, int reason) = 0;
    // Removes every plant within the inclusive cell rectangle.
    virtual void DemolishFloraInCellArea(const VQMRect<int>& cells, int reason) = 0;
    // Removes every plant within the box; true when every removal succeeded.
    virtual bool DemolishFloraInBoundingBox(const float* min, const float* max, int reason) = 0;
    // Burns a placed plant: it keeps standing, burnt, until cleared away.
    virtual bool KillFloraOccupant(cIVQMOccupant* occupant) = 0;
};
