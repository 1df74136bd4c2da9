#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <functional>
#include <map>
#include <vector>

class cIKZProperty;

// The city's ordinances (see cIVQMOrdinanceSimulator): one-off enactment and
// repeal amounts wait for the next monthly step, which books them with the
// month's running amounts. Main thread only.
class cVQMOrdinanceSimulator
    : public cJXCountedObject<cVQMOrdinanceSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMOrdinanceSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xA990C08E;
    static constexpr uint16 kRecordVersion = 4;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgAvailabilityChanged = 0xA2D1C5B9;
    static constexpr uint32 kMsgOrdinancesSimulated = 0xC8EA5018;
    // The mayor founds the city: what may be is offered at once.
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    // Exemplars of this exemplar type are ordinances, made by their instance.
    static constexpr uint32 kOrdinanceExemplarType = 0x0E;

    cVQMOrdinanceSimulator() = default;

    bool Init() override;
    bool Shutdown() override;
    bool AddOrdinance(cIVQMOrdinance* ordinance) override;
    bool RemoveOrdinance(cIVQMOrdinance* ordinance) override;
    bool IsOrdinanceAvailable(uint32 id) override;
    bool IsOrdinanceOn(uint32 id) override;
    bool IsOrdinanceAvailableButOff(uint32 id) override;
    bool SetOrdinanceAvailable(uint32 id, bool available) override;
    uint32 GetOrdinanceAvailableCount() override;
    uint32 GetOrdinanceAvailableArray(uint32* ids, uint32& count) override;
    bool SetOrdinanceOn(uint32 id, bool on) override;
    uint32 GetOrdinanceOnCount() override;
    uint32 GetOrdinanceOnArray(uint32* ids, uint32& count) override;
    bool IsOrdinanceEnabled(uint32 id) override;
    bool SetOrdinanceEnabled(uint32 id, bool enabled) override;
    uint32 GetOrdinanceIDArray(uint32* ids, uint32& count) override;
    uint32 GetOrdinanceIDByName(const cIHBString& name) override;
    cIVQMOrdinance* GetOrdinanceByID(uint32 id) override;
    cIVQMOrdinance* GetOrdinanceByName(const cIHBString& name) override;
    int64 GetOrdinanceMonthlyExpense() override;
    int64 GetOrdinanceMonthlyIncome() override;
    int32 GetCumulativeOffset(uint32 key, uint32 scope) override;
    float GetCumulativeFactor(uint32 key, uint32 scope) override;

    bool Write(cIHBOStream& stream) const override;
    // Refuses any version but the current one and leaves the simulator as
    // it was when the record breaks off.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    bool DoMessage(cIHBMessage2* message) override;

    // Books the pending one-off amounts and the running amounts of the
    // ordinances that are on, then updates availability.
    void DoMonthlySimulation();
    void SimulationBegin();
    void OfferWhatConditionsAllow();

    // The first start of a program registers the static shutdown with the
    // application, which clears the static state again.
    static bool StaticShutdown(void* data);

protected:
    virtual ~cVQMOrdinanceSimulator();

private:
    using OrdinanceMap = std::map<uint32, cJXAutoRefCount<cIVQMOrdinance>>;
    using OrdinanceList = std::vector<cJXAutoRefCount<cIVQMOrdinance>>;

    void LoadAllStandardOrdinances();
    void UpdateAvailability(uint32 id, cIVQMOrdinance* ordinance);
    void BookRunningAmount(int64 amount);
    void Post(uint32 type, uint32 id = 0, uint32 state = 0);
    uint32 CountAndList(const std::function<bool(cIVQMOrdinance*)>& select, uint32* ids, uint32& count);
    // Visits the property of each ordinance that is on and carries it, in
    // ascending ID order.
    void ForEachOnProperty(uint32 key, const std::function<void(const cIKZProperty&)>& visit);
    static bool ReadOrdinances(cIHBIStream& stream, OrdinanceList& ordinances);
    void KeyLoadedOrdinances();

    bool mbInitialized = false;
    bool mbLoadedFromSave = false;
    int64 mnMonthlyExpense = 0;
    int64 mnMonthlyIncome = 0;
    int64 mnPendingChangeAmount = 0;
    OrdinanceMap mOrdinances;
    // Read from a save and keyed by ID at Init: an ordinance's own record may
    // come later in the save than this one, so its ID is not known in Read.
    OrdinanceList mLoadedOrdinances;
    static inline cVQMStaticShutdown sStatics{&StaticShutdown};
    cVQMSimulatorLinks mLinks{this};
};
