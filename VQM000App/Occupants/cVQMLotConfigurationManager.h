#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <map>
#include <optional>

class cIHBPersistDBSegment;
class cVQMLotConfiguration;

// Knows every lot template of the game. The templates are loaded once per
// process and lot detail level and shared by every city; each city's
// manager answers queries over them, caches the results of registered
// filters, builds generic lots and repairs templates against the game data.
// Main thread only.
class cVQMLotConfigurationManager : public cIVQMLotConfigurationManager,
                                    public cIHBMessageTarget2,
                                    public cIHBSerializable
{
public:
    static constexpr uint32 kClassID = 0x299062C0;
    static constexpr uint32 kLotConfigurationGroup = 0xA8FBD372;
    static constexpr uint32 kPostCityInitMessage = 0x26D31EC1;
    static constexpr uint16 kRecordVersion = 1;
    // The building exemplar's flag that a type stands alone on its lot.
    static constexpr uint32 kPropertyNotMixedBuilding = 0x2781283F;

    // The reasons FixLotConfiguration answers.
    enum RepairReason : int
    {
        kNothingChanged = 0,
        kIDRemoved = 1,
        kObjectRemoved = 2,
        kFootprintChanged = 3,
        kFootprintOutsideLot = 4,
        kCentreMoved = 5,
        kRetainingWallRemoved = 6,
    };

    cVQMLotConfigurationManager() = default;
    ~cVQMLotConfigurationManager() override;
    cVQMLotConfigurationManager(const cVQMLotConfigurationManager&) = delete;
    cVQMLotConfigurationManager& operator=(const cVQMLotConfigurationManager&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    bool AddLotConfiguration(cIVQMLotConfiguration* configuration, bool add) override;
    bool AddLotConfiguration(const cHBPersistResourceKey& key) override;
    bool RemoveLotConfiguration(uint32 id) override;
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override;
    uint32 GetLotConfigurationsByFilter(ConfigurationSet& set, cIVQMLotConfigurationFilter* filter) override;
    uint32 GetLotConfigurationsByFamily(ConfigurationSet& set, uint32 family) override;
    uint32 GetLotConfigurationsBySize(ConfigurationSet& set, uint32 x, uint32 z) override;
    void ClearLotConfigurationSet(ConfigurationSet& set) override;
    uint32 GetLotConfigurationIDsByFilter(IDSet& set, cIVQMLotConfigurationFilter* filter) override;
    uint32 GetLotConfigurationIDsByFamily(IDSet& set, uint32 family) override;
    uint32 GetLotConfigurationIDsBySize(IDSet& set, uint32 x, uint32 z) override;
    bool LotConfigurationHasBuildingFamily(cIVQMLotConfiguration* configuration, uint32 family,
                                           cVQMLotConfigurationObject** object) override;
    bool LotConfigurationHasBuildingType(cIVQMLotConfiguration* configuration, uint32 buildingType,
                                         cVQMLotConfigurationObject** object) override;
    void RegisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter) override;
    void UnregisterLotConfigurationFilter(cIVQMLotConfigurationFilter* filter) override;
    const ConfigurationMap& GetLotConfigurationMap() override { return sConfigurations; }
    const FamilyIDSet& GetLotConfigurationFamilyIDSet() override { return sFamilyIDs; }
    bool CreateGenericLotConfiguration(cIVQMLotConfiguration** configuration, uint32 family) override;
    int FixLotConfiguration(cIVQMLotConfiguration* configuration) override;
    void GetMaxFootprintForBuildingFamilies(const std::vector<uint32>& ids,
                                            VQMRect<float>& footprint) override;
    void GetMaxFootprintForFloraFamilies(const std::vector<uint32>& ids, VQMRect<float>& footprint) override;
    void GetMaxFootprintForPropFamilies(const std::vector<uint32>& ids, VQMRect<float>& footprint) override;
    void GetObjectIDArray(const cVQMLotConfigurationObject& object, std::vector<uint32>& ids) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    // At the current lot detail level.
    bool ReadLotConfiguration(const cHBPersistResourceKey& key,
                              cIVQMLotConfiguration*& configuration) override;
    bool WriteLotConfiguration(const cHBPersistResourceKey& key, cIVQMLotConfiguration* configuration,
                               cIHBPersistDBSegment* segment) override;
    // Fills in capacities, styles and the mixed-building flag from the
    // building types of the template's primary building.
    void InitBuildingInformation(cIVQMLotConfiguration* configuration);
    void FlushCachedLotConfigurationSearches();
    void LoadAllStandardLotConfigurations();

    // The process-wide templates: loaded at the current lot detail level
    // unless already so, dropped by the application's shutdown callback.
    void StaticInit();
    static bool StaticShutdown(void* data);
    static void AddLotConfigurationStatic(const cHBPersistResourceKey& key,
                                          cIVQMLotConfigurationManager* manager);
    // The preferences' lot detail level; 3 without preferences.
    static uint8 GetLotDetailLevel();

private:
    using FilterCache =
        std::map<cIVQMLotConfigurationFilter*, std::optional<std::vector<cIVQMLotConfiguration*>>>;

    template <class tTest> uint32 InsertMatching(ConfigurationSet& set, tTest&& test);
    template <class tTest> uint32 InsertMatchingIDs(IDSet& set, tTest&& test);
    const std::vector<cIVQMLotConfiguration*>&
    CachedResult(std::optional<std::vector<cIVQMLotConfiguration*>>& cache,
                 cIVQMLotConfigurationFilter* filter);

    // The footprint of one object's IDs, by the object's kind.
    VQMRect<float> GetFootprintForObject(const cVQMLotConfigurationObject& object);
    bool IsFamilyKnown(uint8 kind, uint32 id);
    int FixObjects(cIVQMLotConfiguration* configuration);
    int FixObject(cVQMLotConfigurationObject& object, float limitX, float limitZ);
    int FixRetainingWalls(cIVQMLotConfiguration* configuration);
    bool NewConfigurationID(uint32& id);
    // The building exemplar says its type stands alone on its lot.
    static bool IsStandAloneBuilding(const cHBPersistResourceKey& key);

    // Shared by all managers, from the first Init to the application's
    // shutdown callback.
    static inline ConfigurationMap sConfigurations;
    static inline FamilyIDSet sFamilyIDs;
    static inline bool sbStaticLoaded = false;
    static inline uint8 sLoadedDetailLevel = 0;

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopment;
    cJXAutoRefCount<cIVQMFloraSimulator> mpFlora;
    cJXAutoRefCount<cIVQMPropManager> mpProps;
    FilterCache mFilterCache;
};
