#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

class cIVQMLotConfiguration;
class cIHBPersistDBSegment;
class cIVQMLotConfigurationFilter;
struct cHBPersistResourceKey;
struct cVQMLotConfigurationObject;

// Every lot template of the game, loaded once per process and lot detail
// level and shared by all cities: found by ID, family, size and filter.
class cIVQMLotConfigurationManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC8EDBEC0;

    // Configurations are aligned, so the pointer's low bits carry nothing.
    struct ConfigurationHash
    {
        size_t operator()(const cIVQMLotConfiguration* configuration) const
        {
            return size_t(reinterpret_cast<std::uintptr_t>(configuration) >> 3);
        }
    };
    // Each configuration in a set carries one reference, which
    // ClearLotConfigurationSet gives back.
    using ConfigurationSet = std::unordered_set<cIVQMLotConfiguration*, ConfigurationHash>;
    using IDSet = std::unordered_set<uint32>;
    // One reference per configuration.
    using ConfigurationMap = std::map<uint32, cIVQMLotConfiguration*>;
    using FamilyIDSet = std::set<uint32>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // add true puts the configuration in (replacing one of the same ID);
    // false takes the one of its ID out.
    virtual bool AddLotConfiguration(cIVQMLotConfiguration* configuration, bool add) = 0;
    virtual bool AddLotConfiguration(const cHBPersistResourceKey& key) = 0;
    virtual bool RemoveLotConfiguration(uint32 id) = 0;
    // No reference added; null for an unknown ID.
    virtual cIVQMLotConfiguration* GetLotConfiguration(uint32 id) = 0;

    // The queries answer how many configurations passed, counting those
    // already in the set.
    virtual uint32 GetLotConfigurationsByFilter(ConfigurationSet& set,
                                                cIVQMLotConfigurationFilter* filter) = 0;
    virtual uint32 GetLotConfigurationsByFamily(ConfigurationSet& set, uint32 family) = 0;
    virtual uint32 GetLotConfigurationsBySize(ConfigurationSet& set, uint32 x, uint32 z) = 0;
    virtual void ClearLotConfigurationSet(ConfigurationSet& set) = 0;
    virtual uint32 GetLotConfigurationIDsByFilter(IDSet& set, cIVQMLotConfigurationFilter* filter) = 0;
    virtual uint32 GetLotConfigurationIDsByFamily(IDSet& set, uint32 family) = 0;
    virtual uint32 GetLotConfigurationIDsBySize(IDSet& set, uint32 x, uint32 z) = 0;

    // The building object naming the family or type, given through object
    // when that is not null.
    virtual bool LotConfigurationHasBuildingFamily(cIVQMLotConfiguration* configuration, uint32 family,
                                                   cVQMLotConfigurationObject** object) = 0;
    virtual bool LotConfigurationHasBuildingType(cIVQMLotConfiguration* configuration, uint32 buildingType,
                                                 cVQMLotConfigurationObject** object) = 0;

    // A registered filter's result is cached until the configurations change.
    virtual void RegisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter) = 0;
    virtual void UnregisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter) = 0;

    virtual const ConfigurationMap& GetLotConfigurationMap() = 0;
    virtual const FamilyIDSet& GetLotConfigurationFamilyIDSet() = 0;

    // A one-building template sized for the family's largest building; the
    // result carries one reference.
    virtual bool CreateGenericLotConfiguration(cIVQMLotConfiguration** configuration, uint32 family) = 0;
    // Repairs the template against the game data; answers the first reason
    // met (0 when nothing changed).
    virtual int FixLotConfiguration(cIVQMLotConfiguration* configuration) = 0;

    // Width and depth in metres, as x1 and z1 of the rectangle.
    virtual void GetMaxFootprintForBuildingFamilies(const std::vector<uint32>& ids,
                                                    VQMRect<float>& footprint) = 0;
    virtual void GetMaxFootprintForFloraFamilies(const std::vector<uint32>& ids,
                                                 VQMRect<float>& footprint) = 0;
    virtual void GetMaxFootprintForPropFamilies(const std::vector<uint32>& ids,
                                                VQMRect<float>& footprint) = 0;
    // The types that the object's IDs stand for.
    virtual void GetObjectIDArray(const cVQMLotConfigurationObject& object, std::vector<uint32>& ids) = 0;

    // Loads the exemplar with the key as a new template, outside the
    // manager's table; the result (a cVQMLotConfiguration) carries one
    // reference.
    virtual bool ReadLotConfiguration(const cHBPersistResourceKey& key,
                                      cIVQMLotConfiguration*& configuration) = 0;
    // Writes the template as the exemplar of the key into the segment.
    virtual bool WriteLotConfiguration(const cHBPersistResourceKey& key, cIVQMLotConfiguration* configuration,
                                       cIHBPersistDBSegment* segment) = 0;
};
