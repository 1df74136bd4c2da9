#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"
#include "VQMSim/Protection/tVQMAircraftSourceTable.h"

#include <array>
#include <list>

class cIHBMessage2;
class cIHBMessageServer2;
class cIVQMCity;

// A dispatch source of aircraft: any building whose exemplar gives it a
// number of aircraft is a station, with a block of call numbers; the source
// marks aircraft out and home. Unlike the ground services it spreads no
// coverage, needs no road and pays nothing, and it may send aircraft over
// water. The table's values make it the fire planes' or the police
// helicopters'. Main thread only.
template <tVQMAircraftSourceTable tTable>
class cVQMAircraftDispatchSource
    : public cJXCountedObject<cVQMAircraftDispatchSource<tTable>, eJXLastRelease::kShutdownThenDelete,
                              cIVQMDispatchSource, cIHBMessageTarget2, cIHBSerializable>
{
public:
    // Answers the source, the message target and the record, not the plain
    // unknown.
    using tFaces = tJXListedFaces<cIVQMDispatchSource, cIHBMessageTarget2, cIHBSerializable>;

    static constexpr uint32 kCLSID = tTable.classID;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kAutomatonFlags = 0x11882;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
    static constexpr uint32 kMsgDispatchEnded = 0x894671F6;
    static constexpr uint32 kMsgWorkingStarted = 0xE94671EC;
    static constexpr uint32 kMsgWorkingStopped = 0xE94671ED;
    static constexpr std::array<uint32, 6> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved,
                                                                  kMsgDispatchBegun,    kMsgDispatchEnded,
                                                                  kMsgWorkingStarted,   kMsgWorkingStopped};

    cVQMAircraftDispatchSource();

    bool Init();
    bool Shutdown();

    // cIVQMDispatchSource.
    bool CanHandleDispatchType(uint32 type) const override { return type == tTable.dispatchType; }
    bool CanDispatch(float x, float z, bool* limitReached) override;
    uint32 GetMaxPossibleDispatchCount() override;
    bool GetStations(ilist<cIVQMOccupant*>& stations) override;
    bool GetDispatchesAtStation(cIVQMOccupant* station, uint32* availableFlags, uint32* baseCallNumber,
                                uint32* unitCount) override;
    cIVQMOccupant* DispatchFromNearestStation(float x, float z, uint32* callNumber) override;
    bool DispatchFromStation(cIVQMOccupant* station, uint32* callNumber) override;
    bool RevokeDispatchFromStation(cIVQMOccupant* station, uint32 callNumber) override;
    bool GetDispatchAutomataProperties(const cIVQMOccupant* station, uint32& automataGroup,
                                       cHBPersistResourceKey& key, uint32& automatonFlags,
                                       const cQ3DVector3& destination) override;

    // cIHBSerializable. Read refuses versions the source does not know, a
    // call-number limit past 16 bits and a station list past the bytes left,
    // and then leaves the source as it was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2.
    bool DoMessage(cIHBMessage2* message) override;

    virtual void DoOccupantInserted(cIVQMOccupant* occupant);
    virtual void DoOccupantRemoved(cIVQMOccupant* occupant);
    virtual void DoDispatchBegin(uint32 dispatchID);
    virtual void DoDispatchActivated(uint32 dispatchID, bool working);
    virtual void DoDispatchEnd(uint32 dispatchID);
    bool ReturnDispatchToStation(cIVQMOccupant* station, uint32 callNumber);

protected:
    virtual ~cVQMAircraftDispatchSource();

    void Subscribe(bool subscribe);
    static void SetAvailabilityFlags(cIVQMOccupant* station, uint32 flags);
    bool HasAircraftHome(cIVQMOccupant* station);

    bool mbInitialized = false;
    uint32 mnDispatchType = tTable.dispatchType;
    cJXAutoRefCount<cIVQMCity> mpCity;
    std::list<cIVQMOccupant*> mStations;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    uint32 mnCallNumberLimit = 1;
};
