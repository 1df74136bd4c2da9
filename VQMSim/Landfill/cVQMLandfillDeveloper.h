#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <vector>

class cIHBMessageServer2;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMPollutionSimulator;
class cITRNTerrain;

// The city's landfill zones (see cIVQMLandfillDeveloper): it makes, grows
// and trims them as landfill is zoned, prices the levelling a new landfill
// needs, and once a month takes the city's uncollected garbage into them
// within its limits and the garbage department's funding. Main thread only.
class cVQMLandfillDeveloper
    : public cJXCountedObject<cVQMLandfillDeveloper, eJXLastRelease::kShutdownThenDelete,
                              cIVQMLandfillDeveloper, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xEA09D4AE;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kSimulatorType = 0x2A398ED6;
    static constexpr const char* kAgentName = "cVQMLandfillDeveloper";
    static constexpr int32 kLandfillZone = 14;

    static constexpr uint32 kMsgZonePlaced = 0x07699455;
    static constexpr uint32 kMsgPostCityInit = 0x26D31EC1;
    static constexpr uint32 kMsgFundsChanged = 0x0772FAD4;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgViewLevelChanged = 0xC6CDBF1A;
    static constexpr std::array<uint32, 5> kSubscribedMessages = {
        kMsgZonePlaced, kMsgPostCityInit, kMsgFundsChanged, kMsgTerrainChanged, kMsgViewLevelChanged};
    static constexpr uint32 kMsgRecordHistory = 0x89EFA536;
    static constexpr uint32 kHistoryCapacity = 0x2A8C4696;
    static constexpr uint32 kHistoryGarbage = 0x2A8C4697;

    // The garbage department and the landfills' line.
    static constexpr uint32 kDepartmentID = 0x6A42A8F5;
    static constexpr uint32 kLandfillLineItem = 30;

    using ZoneList = std::vector<cVQMLandfillZone*>;

    cVQMLandfillDeveloper();

    // cIVQMLandfillDeveloper
    bool Init() override;
    bool Shutdown() override;
    float GetEfficiency() override;
    uint32 GetSimulatorType() const override { return kSimulatorType; }
    int64 GetMaintenanceCosts() override { return mMaintenanceTotal; }
    int64 GetCurrentBudget() override;
    int32 GetZoningCost(const VQMCellRegion<int>* region) override;
    void GetLandfillUsage(uint32& used, uint32& capacity) override;
    uint32 GetLandfillTileCount() override;
    cVQMLandfillZone* GetLandfillZoneFromCell(int x, int z) override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses another version and counts the record
    // cannot hold, leaving the zones as they were.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    void DoZoneChange(const VQMCellRegion<int>& region, int32 zoneType);
    void DoMonthlySimulation();
    // Cells x1..x2 by z1..z2 of the terrain message, for the kinds 1 to 3.
    void DoTerrainChange(uint64 data1, uint64 data2, uint64 kind);
    const ZoneList& GetZones() const { return mZones; }

    // The altitude spread of the cells; mean, max and min come with it.
    float GetAltitudeVariance(const VQMRect<int>& rect, float& mean, float& max, float& min) const;

protected:
    virtual ~cVQMLandfillDeveloper();

    void TakeReferences();
    void ReleaseReferences();
    void DoPostCityInit();
    // The trucks run while the department is funded at all.
    void DoViewLevelChange();
    void DoFundsChange();

    // Zoning.
    void CreateZone(const VQMCellRegion<int>& region);
    void HandleZoneOverlap(cVQMLandfillZone* zone, const VQMCellRegion<int>& region, bool notify,
                           bool removeTiles);
    void DezoneArea(cVQMLandfillZone* zone, const VQMRect<int>& rect, const VQMCellRegion<int>& region,
                    bool notify, bool removeTiles);
    void RemoveZone(cVQMLandfillZone* zone, bool dezoneCells);
    void ReleaseZones();

    // The month.
    void UpdateBudgetRequirements();
    void UpdateCapacityValues();
    void RecordHistories();
    void RecordHistory(uint32 key, int64 value);

    bool mbInitialized = false;
    bool mbLoaded = false;
    bool mbTuningRead = false;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMPollutionSimulator> mpPollution;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    // One reference to each zone, in creation order.
    ZoneList mZones;
    int64 mMaintenanceTotal = 0;
    uint32 mCapacityTotal = 0;
    uint32 mUsedTotal = 0;
    cVQMSimulatorLinks mLinks{this};
};
