#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"

#include <vector>

class cIHBString;
class cIVQMLot;
class cIVQMOccupant;
struct cHBPersistResourceKey;

// The city's prop manager and the process-wide prop catalogue behind it.
// Every occupant a query puts into a list carries one reference for the
// caller, who gives the list back with the occupant manager's
// ReleaseOccupantList.
class cIVQMPropManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x28326F3E;

    // Usage codes of filed props.
    enum : uint8
    {
        kUsageCity = 1,
        kUsageLot = 2,
        kUsageBuilding = 3,
        kUsageStreet = 4,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual void GetAllPropTypes(std::vector<uint32>& types) = 0;
    virtual void GetAllPropFamilyTypes(std::vector<uint32>& families) = 0;
    virtual bool GetPropKeyFromType(uint32 type, cHBPersistResourceKey& key) = 0;
    virtual bool IsPropTypeValid(uint32 type) = 0;
    // A family gives its members and their number; a plain prop type gives
    // itself and 0; anything else leaves the list and gives 0.
    virtual uint32 GetPropTypesByFamily(std::vector<uint32>& types, uint32 id) = 0;
    virtual bool IsPropInFamily(uint32 type, uint32 family) = 0;
    // A family or a prop type.
    virtual bool IsPropFamilyTypeValid(uint32 id) = 0;
    virtual const cIHBString& GetPropName(uint32 type) = 0;
    virtual const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32 type) = 0;
    // Null for an unknown type.
    virtual const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32 type) = 0;

    // A new prop with one reference for the caller; false for an unknown type.
    virtual bool CreateProp(uint32 type, cIVQMPropOccupant*& out) = 0;
    // A prop of type 0 from any exemplar; false when the key does not load.
    virtual bool CreateGenericProp(cHBPersistResourceKey& key, cIVQMPropOccupant*& out) = 0;

    virtual bool GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells) = 0;
    virtual bool GetCityProps(ilist<cIVQMOccupant*>& list, const VQMRect<float>& area) = 0;
    // The position is the footprint's centre at its base.
    virtual bool AddCityProp(uint32 type, const float* position, int orientation) = 0;
    virtual bool AddCityProp(cIVQMOccupant* occupant) = 0;
    virtual bool RemoveCityProps(const VQMRect<int>& cells) = 0;
    virtual bool RemoveCityProps(const VQMRect<float>& area) = 0;

    virtual bool GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot) = 0;
    virtual bool GetLotProps(ilist<cIVQMOccupant*>& list, int x, int z) = 0;
    // The new prop without a reference (the occupant manager holds it), or null.
    virtual cIVQMOccupant* AddLotProp(uint32 type, const float* position, int orientation) = 0;
    virtual bool AddLotProp(cIVQMLot* lot, cIVQMOccupant* occupant) = 0;
    virtual bool RemoveLotProps(cIVQMLot* lot) = 0;
    virtual bool RemoveLotProps(int x, int z) = 0;
    virtual bool RemovePropA(cIVQMOccupant* occupant) = 0;

    // Always false; the list is the answer.
    virtual bool GetStreetProps(ilist<cIVQMOccupant*>& list, int x, int z) = 0;
    virtual bool GetStreetProps(ilist<cIVQMOccupant*>& list, const VQMRect<int>& cells) = 0;
    virtual cIVQMOccupant* AddStreetProp(uint32 type, const float* position, int orientation) = 0;
    virtual void RemoveStreetPropsFromTile(int x, int z) = 0;

    virtual bool GetBuildingProps(ilist<cIVQMOccupant*>& list, cIVQMOccupant* building) = 0;
    virtual bool GetBuildingProps(ilist<cIVQMOccupant*>& list, int x, int z) = 0;
    virtual bool AddBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop) = 0;
    virtual bool RemoveBuildingProps(cIVQMOccupant* building) = 0;
    virtual bool RemoveBuildingProps(int x, int z) = 0;
    virtual bool RemoveBuildingProp(cIVQMOccupant* building, cIVQMOccupant* prop) = 0;
};
