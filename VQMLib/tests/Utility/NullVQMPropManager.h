/*
 * Stands in for a prop manager that knows no props, so code that needs one can run without a
 * catalogue or a city. Each call answers at once from constants and keeps nothing it is given, so
 * adding a prop never changes a later query. The only state is a default-built name and profile,
 * which back the calls that must return a reference.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"

// A prop manager whose catalogue is empty.
class cNullVQMPropManager : public cIVQMPropManager
{
public:
    void GetAllPropTypes(std::vector<uint32>& types) override { types.clear(); }
    void GetAllPropFamilyTypes(std::vector<uint32>& families) override { families.clear(); }
    // False means that no key was written; the caller's key keeps its earlier value.
    bool GetPropKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool IsPropTypeValid(uint32) override { return false; }
    // Reports zero through the return value alone and leaves the vector as it came, unlike
    // GetAllPropTypes, so a caller that reuses a vector must go by the count.
    uint32 GetPropTypesByFamily(std::vector<uint32>&, uint32) override { return 0; }
    bool IsPropInFamily(uint32, uint32) override { return false; }
    bool IsPropFamilyTypeValid(uint32) override { return false; }
    // The reference points into this object, so it is valid only as long as the manager lives.
    const cIHBString& GetPropName(uint32) override { return mEmptyName; }
    const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32) override { return mEmptyProfile; }
    const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32) override { return nullptr; }
    // The comma expression clears the caller's pointer and then yields false, so a caller that
    // tests either the pointer or the result sees the failure.
    bool CreateProp(uint32, cIVQMPropOccupant*& out) override { return (out = nullptr), false; }
    bool CreateGenericProp(cHBPersistResourceKey&, cIVQMPropOccupant*& out) override
    {
        return (out = nullptr), false;
    }
    // The list is not cleared, so entries from an earlier query stay in it.
    bool GetCityProps(ilist<cIVQMOccupant*>&, const VQMRect<int>&) override { return false; }
    bool GetCityProps(ilist<cIVQMOccupant*>&, const VQMRect<float>&) override { return false; }
    bool AddCityProp(uint32, const float*, int) override { return false; }
    bool AddCityProp(cIVQMOccupant*) override { return false; }
    // Clearing an area that holds nothing counts as done, hence true; the building removals at the
    // end answer false instead.
    bool RemoveCityProps(const VQMRect<int>&) override { return true; }
    bool RemoveCityProps(const VQMRect<float>&) override { return true; }
    bool GetLotProps(ilist<cIVQMOccupant*>&, cIVQMLot*) override { return false; }
    bool GetLotProps(ilist<cIVQMOccupant*>&, int, int) override { return false; }
    cIVQMOccupant* AddLotProp(uint32, const float*, int) override { return nullptr; }
    bool AddLotProp(cIVQMLot*, cIVQMOccupant*) override { return false; }
    bool RemoveLotProps(cIVQMLot*) override { return true; }
    bool RemoveLotProps(int, int) override { return true; }
    bool RemovePropA(cIVQMOccupant*) override { return true; }
    bool GetStreetProps(ilist<cIVQMOccupant*>&, int, int) override { return false; }
    bool GetStreetProps(ilist<cIVQMOccupant*>&, const VQMRect<int>&) override { return false; }
    cIVQMOccupant* AddStreetProp(uint32, const float*, int) override { return nullptr; }
    void RemoveStreetPropsFromTile(int, int) override {}
    bool GetBuildingProps(ilist<cIVQMOccupant*>&, cIVQMOccupant*) override { return false; }
    bool GetBuildingProps(ilist<cIVQMOccupant*>&, int, int) override { return false; }
    bool AddBuildingProp(cIVQMOccupant*, cIVQMOccupant*) override { return false; }
    bool RemoveBuildingProps(cIVQMOccupant*) override { return false; }
    bool RemoveBuildingProps(int, int) override { return false; }
    bool RemoveBuildingProp(cIVQMOccupant*, cIVQMOccupant*) override { return false; }

private:
    cJXString mEmptyName;
    cIVQMPropOccupant::PropProfile mEmptyProfile;
};
