#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMSim/Business/cIVQMCommercialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>

class cIHBMessageServer2;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCity;
class cIVQMDemand;
class cIVQMOccupant;

// The city's offices (see cIVQMCommercialSimulator): two maps, one value per
// cell, of the distance to the nearest medium- and high-wealth office
// building. Office buildings coming or going mark the maps dirty; the
// clock's steps then recompute one map per step. Main thread only.
class cVQMCommercialSimulator
    : public cJXCountedObject<cVQMCommercialSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMCommercialSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x8990C080;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr const char* kAgentName = "cVQMCommercialSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr std::array<uint32, 2> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved};
    static constexpr uint32 kBuildingOccupantType = 0x278128A0;
    static constexpr int32 kOfficePurpose = 3;
    static constexpr int32 kMediumWealth = 2;
    static constexpr int32 kHighWealth = 3;

    // The developer types whose proximity the maps give.
    static constexpr uint32 kMediumOfficeType = 0x3320;
    static constexpr uint32 kHighOfficeType = 0x3330;
    // Held while the city runs, for the office demand to exist with the
    // simulator.
    static constexpr uint32 kMediumOfficeDemand = 0x3000;
    static constexpr uint32 kHighOfficeDemand = 0x3800;
    static constexpr uint32 kMediumMapInstance = 0x89D5B788;
    static constexpr uint32 kHighMapInstance = 0x89D5B6EF;
    static constexpr int32 kMapTractSize = 1;

    // The recompute's states: one map per step, then rest until dirty.
    enum ProximityState : int32
    {
        kStateBegin = 0,
        kStateMedium = 1,
        kStateHigh = 2,
        kStateRest = 3,
    };

    cVQMCommercialSimulator();

    // cIVQMCommercialSimulator
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetProximityMap(uint32 developerType) const override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses another version and maps of any other
    // layout than one value per city cell, leaving the simulator as it was;
    // Init sets aside maps that do not fit a city not known at Read.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // One step of the recompute.
    void StepProximity();

protected:
    virtual ~cVQMCommercialSimulator();

    using tMap = cJXAutoRefCount<cIVQMSimGrid<uint8>>;

    void TakeReferences();
    void ReleaseReferences();
    bool TakeDemands();
    void DoOccupantChanged(cIHBMessage2* message);
    static bool IsOfficeBuilding(cIVQMOccupant* occupant);
    // Replaces a map that does not fit the city with none.
    void SetAsideMapThatDoesNotFit(tMap& map);
    void MakeMissingMap(tMap& map, uint32 instance) const;
    void ComputeMap(cIVQMSimGrid<uint8>* map, int32 wealth) const;
    static void DropMap(tMap& map);
    // Takes the map read in place of its own, shutting its own down.
    static void AdoptMap(tMap& mine, tMap& read);
    static bool MapFits(const cIVQMSimGrid<uint8>* map);

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSimulator;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMDemand> mpMediumOfficeDemand;
    cJXAutoRefCount<cIVQMDemand> mpHighOfficeDemand;
    tMap mOfficeMediumProximity;
    tMap mOfficeHighProximity;
    bool mbProximityDirty = true;
    int32 mProximityState = kStateRest;
    int32 mnTractSize = kMapTractSize;
    cVQMSimulatorLinks mLinks{this};
};
