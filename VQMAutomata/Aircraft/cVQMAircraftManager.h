#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

#include <map>
#include <utility>
#include <vector>

class cIVQMOccupant;
class cVQMAircraft;
class cVQMBuildingPropFilter;

// The city's aircraft: the planes and helicopters that airports and other
// buildings host, the aircraft that fire and police stations send out, and
// the ambient blimps. Besides the automata manager's work it watches
// occupants come and go to create and remove hosted aircraft, keeps the
// runway ends that airport props mark, and sends a hosted aircraft to a
// dispatch location.
class cVQMAircraftManager : public cVQMAutomataManager
{
public:
    static constexpr uint32 kCLSID = 0xC98F9D4A;
    static constexpr uint16 kRecordVersion = 5;
    // Records up to this version hold only the automata manager's fields.
    static constexpr uint16 kLastBaseOnlyVersion = 4;

    static constexpr uint32 kAircraftExemplarType = 0x18;
    static constexpr uint32 kAircraftGroup = 0x4003;

    // Properties of a hosting occupant's exemplar (uint8).
    static constexpr uint32 kPropHostedAircraft = 0xABB90E58;
    static constexpr uint32 kPropHostedServiceAircraft = 0x0BFA15A5;
    static constexpr uint32 kPropRunwayNumber = 0x8BFB1072;
    // Occupants with this property are no concern of the aircraft.
    static constexpr uint32 kPropIgnoredByAircraft = 0x029244DB;

    // The automata groups hosted aircraft are created in.
    static constexpr uint32 kHostedAircraftGroup = 0x4300;
    static constexpr uint32 kHostedServiceAircraftGroup = 0x4302;
    static constexpr uint32 kPoliceAircraftGroup = 0x4301;
    static constexpr uint32 kHostedCreationFlags = 0x10002;

    // States a dispatch pushes.
    static constexpr uint32 kStateFlyToDestination = 51;
    static constexpr uint32 kStateWorkAtScene = 53;
    static constexpr uint32 kStateFightFire = 57;
    static constexpr float kPoliceSceneMilliseconds = 10000.0f;
    // A dispatched aircraft flies this high over its destination's ground.
    static constexpr float kDispatchHeight = 200.0f;

    // A runway list's entry that no marker has filled.
    static constexpr cQ3DVector3 kInvalidRunwayEnd{-1.0f, -2.0f, -3.0f};

    // One end of a runway: the marking occupant's position and the runway's
    // number (1 to 255).
    struct RunwayMarker
    {
        cQ3DVector3 position;
        uint8 number = 0;
    };

    // The manager's generator, which every aircraft draws on; set between
    // Init and Shutdown of the city's aircraft manager.
    static cJXRandomSuper* mpRandom;

    cVQMAircraftManager();

    // Counts by hand: its identity and count build on its base cVQMAutomataManager.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    // Null makes a default aircraft first.
    bool AddAutomaton(cIVQMAutomaton* automaton) override;
    // Sends the aircraft hosted on the dispatching station's lot.
    cIVQMAutomaton* Dispatch(uint32 group, const tDispatchLocation& from, const tDispatchLocation& to,
                             uint32 flags, uint8 minRouteCells, const cHBPersistResourceKey& key,
                             uint8 priority) override;
    // Sends the given aircraft.
    cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                             const tDispatchLocation& to, uint32 flags, uint8 minRouteCells) override;
    bool HandleTuningParametersChanged() override;
    ~cVQMAircraftManager() override;
    // Version 5: the automata manager's record, the hosted pairs in
    // creation order, then the runway markers.
    bool Write(cIHBOStream& stream) const override;
    // Versions up to 4 read as the automata manager's record alone.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    void HandleOccupantInserted(cIVQMOccupant* occupant);
    void HandleOccupantRemoved(cIVQMOccupant* occupant);
    // The runway ends of the lot at the point: runway n's ends at entries
    // 2n - 2 and 2n - 1, kInvalidRunwayEnd where no marker stands.
    void GetRunwayList(const cQ3DVector3& point, std::vector<cQ3DVector3>& list);

    // The aircraft the occupant hosts, or null.
    cIVQMAutomaton* GetHostedAircraft(cIVQMOccupant* occupant) const;
    // Every hosting occupant and its aircraft, in the order they were made.
    std::vector<std::pair<cIVQMOccupant*, cIVQMAutomaton*>> GetHostedPairs() const;
    const std::vector<RunwayMarker>& GetRunwayMarkers() const { return mRunwayMarkers; }
    // The filter of the props aircraft may collide with; null outside Init
    // and Shutdown.
    cVQMBuildingPropFilter* GetRunwayPropFilter() const { return mpRunwayPropFilter; }

    // The goals the city's helicopters have taken, so that two do not fly to
    // one place; points within 0.0001 on every axis are the same.
    bool IsPositionClaimed(const cQ3DVector3& point) const;
    void ClaimPosition(const cQ3DVector3& point);
    // Removes every entry equal to the point.
    void ReleasePosition(const cQ3DVector3& point);

private:
    struct HostedAircraft
    {
        cJXAutoRefCount<cIVQMOccupant> occupant;
        cJXAutoRefCount<cIVQMAutomaton> aircraft;
    };
    // Keyed by a creation serial, so that every walk (dispatch, saving)
    // takes the pairs in the order they were made.
    using tHostedAircraftMap = std::map<uint64, HostedAircraft>;

    tHostedAircraftMap::iterator FindHosted(cIVQMOccupant* occupant);
    void Host(cIVQMOccupant* occupant, cIVQMAutomaton* aircraft);
    void CreateHostedAircraft(cIVQMOccupant* occupant, uint32 property, uint32 automataGroup);
    void AddRunwayMarker(cIVQMOccupant* occupant);
    void RemoveRunwayMarker(cIVQMOccupant* occupant);
    // The aircraft hosted on the station's lot, the first made; null when
    // there is none.
    cIVQMAutomaton* FindAircraftOnStationLot(cIVQMOccupant* station);
    // Turns the location into a point kDispatchHeight above its ground.
    bool DispatchDestination(const tDispatchLocation& to, cQ3DVector3& point);
    // Sets the destination and the efficiency and pushes the kind's states.
    cIVQMAutomaton* SendAircraft(cIVQMAutomaton* aircraft, const cQ3DVector3& destination, float efficiency,
                                 bool police);
    // A blimp, or a helicopter at even odds.
    cIVQMAutomaton* MakeDefaultAircraft();
    bool WriteHostedAircraft(cIHBOStream& stream) const;
    bool ReadHostedAircraft(cIHBIStream& stream, tHostedAircraftMap& hosted,
                            std::vector<RunwayMarker>& markers);
    void ReleaseHostedAircraft();

    tHostedAircraftMap mHostedAircraft;
    uint64 mNextHostedSerial = 0;
    std::vector<RunwayMarker> mRunwayMarkers;
    cJXAutoRefCount<cVQMBuildingPropFilter> mpRunwayPropFilter;
    std::vector<cQ3DVector3> mClaimedPositions;
};
