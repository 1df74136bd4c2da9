#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"

#include <array>
#include <functional>

class cIHBMessageServer2;
class cIHBMessage2Standard;
class cIVQMCity;

// The city component that owns the player's residents: it collects them
// from the advisors at Init, passes the city's events on to them, and
// offers them to scripts as "myzells.get_zell" and "myzells.get_count".
// Main thread only.
class cVQMMyZellAgentSimulator
    : public cJXCountedObject<cVQMMyZellAgentSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMMyZellAgentSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x29E37DEC;
    static constexpr uint16 kRecordVersion = 1;
    // Five ordinary residents and the street resident.
    static constexpr int32 kSlotCount = 6;
    static constexpr int32 kOrdinarySlots = 5;
    static constexpr int32 kStreetResidentSlot = 5;
    static constexpr int32 kStreetResidentAdvisorID = 30;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantChanged = 0x99EF1145;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    static constexpr uint32 kMsgHourChanged = 0x44778230;
    static constexpr uint32 kMsgAdviceCommand = 0x8A09FA6C;
    static constexpr uint32 kMsgDisasterBegun = 0xCA1B1E64;
    static constexpr uint32 kMsgPipeBurst = 0xEA1F0DCD;
    static constexpr uint32 kMsgTornado = 0x0A36F1E9;
    static constexpr uint32 kMsgNeighborConnectionRemoved = 0xEA0D163E;
    // A building removed by a disaster.
    static constexpr uint64 kRemovedByDisaster = 4;

    static constexpr int32 kLeaveForWorkHour = 8;
    static constexpr int32 kReturnHomeHour = 17;
    static constexpr int32 kNightHour = 22;

    cVQMMyZellAgentSimulator() = default;

    // cIVQMMyZellAgentSimulator
    bool Init() override;
    bool Shutdown() override;
    bool GetActiveMyZells(tMyZellList& out) override;
    void MoveIn(const cIHBString& name, bool male, uint8 sign, const cIHBString& bio, uint32 bitmapID,
                const cIHBString& bitmapFile, uint8 slot) override;
    void TrackLocation(cIVQMMyZell* resident) override;
    void HideLocation() override;
    cIVQMMyZell* MyZellLivesHere(cIVQMBuildingOccupant* building) override;
    void CancelMoveIn() override;
    void SetActiveUIPanelZell(int32 slot) override;
    cIVQMMyZell* GetActiveUIPanelZell(int32& index) override;

    // cIHBSerializable: the version alone; the residents are saved with the
    // advisors.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // Not counted; null for an empty slot or an index outside the six.
    cIVQMMyZell* GetSlot(int32 index) const;

private:
    void collect_residents();
    void subscribe();
    void unsubscribe();
    void add_registry_entries();
    void remove_registry_entries();
    // Runs the call on every ordinary resident, in slot order.
    void for_each_ordinary(const std::function<void(cIVQMMyZell&)>& call) const;
    void on_occupant_inserted(cIHBMessage2Standard& message) const;
    void on_occupant_removed(cIHBMessage2Standard& message) const;
    void on_hour(int32 hour) const;
    void on_disaster(cIHBMessage2Standard& message);
    void at_cell(int32 cellX, int32 cellZ, void (cIVQMMyZell::*call)(float, float)) const;
    // The cause residents hear for a building a disaster removed.
    uint32 removal_cause(uint64 cause) const;

    std::array<cJXAutoRefCount<cIVQMMyZell>, kSlotCount> mSlots;
    cJXAutoRefCount<cIVQMCity> mCity;
    uint32 mLastDisasterType = 0;
    cJXAutoRefCount<cIHBMessageServer2> mMessageServer;
    bool mbInitialised = false;
    int32 mPanelSlot = -1;
};

cIHBUnknown* ZADID_CreatecVQMMyZellAgentSimulator();
uint32 ZADID_cVQMMyZellAgentSimulatorCLSID();
