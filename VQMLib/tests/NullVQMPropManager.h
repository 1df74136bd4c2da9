/*
 * Describes an empty prop catalogue: lookups fail, and references lead to one shared empty name
 * and one default-constructed profile held as members.
 */
#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/cIVQMPropManager.h"

// A prop manager whose catalogue is empty.
class cNullVQMPropManager : public cIVQMPropManager
{
public:
    // Clears the vector, so entries from an earlier call don't pass for prop types.
    // GetPropTypesByFamily, by contrast, leaves its vector alone and reports a count of 0.
    void GetAllPropTypes(std::vector<uint32>& types) override { types.clear(); }
    void GetAllPropFamilyTypes(std::vector<uint32>& families) override { families.clear(); }
    bool GetPropKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool IsPropTypeValid(uint32) override { return false; }
    uint32 GetPropTypesByFamily(std::vector<uint32>&, uint32) override { return 0; }
    bool IsPropInFamily(uint32, uint32) override { return false; }
    bool IsPropFamilyTypeValid(uint32) override { return false; }
    const cIHBString& GetPropName(uint32) override { return mEmptyName; }
    const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32) override { return mEmptyProfile; }
    const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32) override { return nullptr; }

private:
    cJXString mEmptyName;
    cIVQMPropOccupant::PropProfile mEmptyProfile;
};
