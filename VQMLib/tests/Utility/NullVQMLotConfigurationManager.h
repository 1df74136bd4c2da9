/*
 * Stands in for the lot configuration manager with an empty catalogue: lookups give null, searches
 * count zero and reads or writes report failure. Nothing handed in is stored, so earlier calls do
 * not affect later ones. The two members stay empty and exist to back the getters that return
 * references.
 */
#pragma once
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"

// A lot configuration manager that knows no template, for stand-ins that
// answer the manager's interface but watch only its life.
class cNullVQMLotConfigurationManager : public cIVQMLotConfigurationManager
{
public:
    // Reports success but keeps nothing, so a later GetLotConfiguration still answers null. The
    // overload that takes a key reports failure instead.
    bool AddLotConfiguration(cIVQMLotConfiguration*, bool) override { return true; }
    bool AddLotConfiguration(const cHBPersistResourceKey&) override { return false; }
    bool RemoveLotConfiguration(uint32) override { return false; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32) override { return nullptr; }
    // The set is not touched here or in the other searches below, so the count of 0 is the answer
    // and old entries stay in the set.
    uint32 GetLotConfigurationsByFilter(ConfigurationSet&, cIVQMLotConfigurationFilter*) override
    {
        return 0;
    }
    uint32 GetLotConfigurationsByFamily(ConfigurationSet&, uint32) override { return 0; }
    uint32 GetLotConfigurationsBySize(ConfigurationSet&, uint32, uint32) override { return 0; }
    void ClearLotConfigurationSet(ConfigurationSet&) override {}
    uint32 GetLotConfigurationIDsByFilter(IDSet&, cIVQMLotConfigurationFilter*) override { return 0; }
    uint32 GetLotConfigurationIDsByFamily(IDSet&, uint32) override { return 0; }
    uint32 GetLotConfigurationIDsBySize(IDSet&, uint32, uint32) override { return 0; }
    // The object pointer is not written, so a caller may read it after a true result but not after
    // this one.
    bool LotConfigurationHasBuildingFamily(cIVQMLotConfiguration*, uint32,
                                           cVQMLotConfigurationObject**) override
    {
        return false;
    }
    bool LotConfigurationHasBuildingType(cIVQMLotConfiguration*, uint32,
                                         cVQMLotConfigurationObject**) override
    {
        return false;
    }
    void RegisterLotConfigurationFilter(cIVQMLotConfigurationFilter*) override {}
    void UnregisterLotConfigurationFilter(cIVQMLotConfigurationFilter*) override {}
    const ConfigurationMap& GetLotConfigurationMap() override { return mMap; }
    const FamilyIDSet& GetLotConfigurationFamilyIDSet() override { return mFamilies; }
    // Nulls the output before reporting failure, so a caller that tests the pointer instead of the
    // result also sees that nothing was made. The address itself must not be null.
    bool CreateGenericLotConfiguration(cIVQMLotConfiguration** configuration, uint32) override
    {
        *configuration = nullptr;
        return false;
    }
    int FixLotConfiguration(cIVQMLotConfiguration*) override { return 0; }
    // The three footprint calls overwrite the caller's rectangle with a value-initialized one, so
    // no earlier footprint is left in it.
    void GetMaxFootprintForBuildingFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {};
    }
    void GetMaxFootprintForFloraFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {};
    }
    void GetMaxFootprintForPropFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {};
    }
    void GetObjectIDArray(const cVQMLotConfigurationObject&, std::vector<uint32>& ids) override
    {
        ids.clear();
    }
    // Sets the caller's pointer to null as well, so a configuration it held before the call is not
    // mistaken for one that was read.
    bool ReadLotConfiguration(const cHBPersistResourceKey&, cIVQMLotConfiguration*& configuration) override
    {
        configuration = nullptr;
        return false;
    }
    bool WriteLotConfiguration(const cHBPersistResourceKey&, cIVQMLotConfiguration*,
                               cIHBPersistDBSegment*) override
    {
        return false;
    }

private:
    // Handed out by const reference, so both containers must live as long as the manager does.
    ConfigurationMap mMap;
    FamilyIDSet mFamilies;
};
