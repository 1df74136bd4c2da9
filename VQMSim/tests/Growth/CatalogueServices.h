/*
 * Fakes the lot templates, the template manager and the occupant manager that catalogue and
 * placement tests need. Tests write the public members directly, and the overrides answer from
 * them. A template reaches the code under test through the manager's map, while the occupant
 * manager keeps two separate records: occupants that were inserted, and cells that count as built.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <set>
#include <utility>
#include <vector>

// A lot template of a size whose primary building object a test places,
// open to the zones it lists.
class cCatalogueLotConfiguration : public cLotTestConfiguration
{
public:
    cCatalogueLotConfiguration(uint32 id, uint32 sizeX, uint32 sizeZ)
        : cLotTestConfiguration(id), mSizeX(sizeX), mSizeZ(sizeZ)
    {
    }
    void GetSize(uint32& x, uint32& z) const override
    {
        x = mSizeX;
        z = mSizeZ;
    }
    bool IsCompatibleWithZoneType(int zone) const override { return mZones.contains(zone); }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override { return &mBuilding; }

    uint32 mSizeX;
    uint32 mSizeZ;
    // Empty until a test adds zones, so a new template is compatible with none.
    std::set<int> mZones;
    cVQMLotConfigurationObject mBuilding;
};

class cCatalogueConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetObjectIDArray(const cVQMLotConfigurationObject&, std::vector<uint32>& ids) override
    {
        // Clears what the caller passed in, so IDs from an earlier call cannot linger.
        ids.clear();
    }
    const ConfigurationMap& GetLotConfigurationMap() override { return mMap; }
    ConfigurationMap mMap;
};

// Holds what is inserted; a cell a test marks already holds a building.
class cSiteOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        if (mbRefuse)
            return false;
        mInserted.emplace_back(occupant);
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        // Erases every equal entry, so an occupant inserted twice goes in one call; false means it
        // was not held.
        return std::erase(mInserted, cJXAutoRefCount<cIVQMOccupant>(occupant)) != 0;
    }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32 type) override
    {
        // The cell test reads mBuiltCells alone, and out stays null even when the answer is true,
        // so callers can rely on the result but not on the pointer.
        out = nullptr;
        return type == cIVQMOccupant::kTypeBuilding && mBuiltCells.contains({x, z});
    }
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mInserted;
    std::set<std::pair<int, int>> mBuiltCells;
    bool mbRefuse = false;
};
