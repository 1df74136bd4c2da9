#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Ports/cIVQMPortDeveloper.h"
#include "VQMSim/Ports/cPortLot.h"
#include "VQMSim/Ports/cPortTypeConfig.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

class cIHBMessageServer2;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMZoneManager;

// The base of the airport and seaport developers: the city's ports of one
// kind, their monthly efficiency, decay and usage, the upgrade offer when a
// port runs near capacity and the growth into the next stage once it is
// accepted, and the ports' save record. A subclass supplies the kind's
// settings, its trips, its budget line and its advisor events. Main thread
// only.
class cVQMPortDeveloper : public cJXCountedObject<cVQMPortDeveloper, eJXLastRelease::kShutdownThenDelete,
                                                  cIVQMPortDeveloper, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0A2C4EEE;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr const char* kAgentName = "cVQMPortDeveloper";

    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgHistoryValue = 0x89EFA536;
    static constexpr std::array<uint32, 3> kSubscribedMessages = {kMsgLotStateChanged, kMsgCityInitialized,
                                                                  kMsgOccupantInserted};
    // Buildings placed only to preview them.
    static constexpr uint32 kPropPreview = 0x029244DB;

    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x67CD5FA1;
    static constexpr uint32 kPropPortTypes = 0x8A270FC3;

    // A port runs near capacity from this share of its stage's trips on.
    static constexpr float kGrowthTrigger = 0.96f;
    // A run-down port decays only after this many days in its state.
    static constexpr int kDecayDays = 90;

    // What a port kind sets.
    struct Settings
    {
        uint32 clsid = kCLSID;
        uint32 simulatorType = 0;
        uint32 tuningInstance = 0;
        uint16 zoneType = 0;
        uint32 historyID = 0;
        uint32 departmentID = 0;
        uint32 occupantGroup = 0;
    };

    explicit cVQMPortDeveloper(const Settings& settings);

    // cIVQMPortDeveloper
    bool Init() override;
    bool Shutdown() override;
    float GetAvgEfficiency() override;
    uint32 GetSimulatorType() const override { return mSettings.simulatorType; }
    bool GetLeastEfficientPort(float& efficiency, VQMPoint<int>& location) override;
    void GetAllPortLots(std::vector<cIVQMLot*>& lots) override;
    uint32 GetNumPorts(uint32 sizeMask, uint32 stageMask) override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses another version or a cut record,
    // leaving the ports as they were.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return mSettings.clsid; }

    uint32 GetNumPortsBySize(int32 size) { return GetNumPorts(1u << size, 31); }
    cPortLot* GetPortLot(cIVQMLot* lot);
    // Used trips and the stage's capacity of the lot's port, used at most
    // the capacity; false, both 0, for a lot that is no port.
    bool GetPortUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity);
    int64 GetRequiredBudget() const;
    // Grows every port running near capacity into its next stage.
    bool GrowPortsToNextStage();
    size_t GetPortTypeCount() const { return mPortTypes.size(); }

protected:
    using PortLots = std::list<std::unique_ptr<cPortLot>>;
    using PortTypes = std::vector<std::unique_ptr<cPortTypeConfig>>;

    virtual ~cVQMPortDeveloper();

    // The port kind's part.
    virtual uint32 GetTripsForPort(cPortLot& portLot) = 0;
    virtual void OnStageChange(cPortLot& portLot) = 0;
    virtual void OnNewLotCreated(cPortLot& portLot) = 0;
    virtual void SendAdvisorUpgradeMessage(cPortLot& portLot) = 0;
    virtual void DoMonthlyTick() = 0;
    virtual void UpdateBudget() = 0;
    virtual int64 GetAllocatedFunding() = 0;

    void SendAdvisorMessage(uint32 eventID);
    void RecordHistoryData(uint32 historyID, int32 value);
    bool IsGrowthTriggered(cPortLot& portLot);
    cIVQMLot* LotOf(cPortLot& portLot);
    cPortLot* findPortLot(cIVQMLot* lot);
    cIVQMCity* GetCity() const { return mpCity; }
    cIHBMessageServer2* GetMessageServer() const { return mpMessageServer; }
    const Settings& GetSettings() const { return mSettings; }
    bool IsInitialized() const { return mbInitialized; }
    cIVQMBudgetSimulator* GetBudgetSimulator() const { return mpBudgetSimulator; }
    const PortLots& GetPortLots() const { return mPortLots; }

private:
    void readTunableVars();
    static void LoadPortTypes(uint32 tuningInstance, PortTypes& types, std::vector<uint32>& instances);
    void TakeReferences();
    void ReleaseReferences();

    // Ports coming and going.
    void DoOccupantInserted(cIVQMOccupant* occupant);
    void DoLotInserted(cIVQMLot* lot);
    void DoLotStateChanged(cIVQMLot* lot, int32 state);
    void removeLot(cPortLot& portLot);
    void FindLotsAgain();

    // The month.
    void doMonthlySimulation();
    void RateEfficiency(cPortLot& portLot, cIVQMLot& lot, float funding);
    void ReportUsage(cPortLot& portLot, cIVQMLot& lot);
    void SetDecay(cPortLot& portLot, cIVQMLot& lot, bool unfunded);
    bool swapLot(cPortLot& portLot, uint32 lotConfigurationID);

    // The record's port lots against the loaded port types.
    static bool ReadPortLots(cIHBIStream& stream, uint16 count, const PortTypes& types, PortLots& portLots);

    Settings mSettings;
    bool mbTuningLoaded = false;
    bool mbInitialized = false;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    PortLots mPortLots;
    // Port lots point into it: it changes only with no port lots.
    PortTypes mPortTypes;
    std::vector<uint32> mPortTypeInstances;
    cVQMSimulatorLinks mLinks{this};
};
