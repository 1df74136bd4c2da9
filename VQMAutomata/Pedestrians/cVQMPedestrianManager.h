#pragma once
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

class cIVQMOccupant;

// The manager of the people on the streets: it peoples the visible
// sidewalks and paths near the camera, sends crowds out of new buildings and
// makes the pedestrians around an occupant react to what happens there.
class cVQMPedestrianManager : public cVQMTrafficAutomataManager
{
public:
    static constexpr uint32 kCLSID = 0xC98F9D17;
    static constexpr uint32 kExemplarKind = 0x17;
    static constexpr uint32 kDefaultGroup = 0x4001;
    static constexpr uint32 kPedestrianCLSID = 0x896E75AF;
    static constexpr uint32 kPathType = 2;
    // The crowd reaction asked for (object: the occupant, data 1: the kind,
    // data 2: the radius in metres) and the answer posted (data 2: how many
    // pedestrians reacted).
    static constexpr uint32 kMsgCrowdReaction = 0xA9E3B6E2;
    static constexpr uint32 kMsgCrowdReactionDone = 0xA9E3B6E3;
    static constexpr uint32 kMsgCheatCode = 0x230E27AC;
    // On a building's exemplar: the groups it sends out when added, and how
    // many of each.
    static constexpr uint32 kPropertyNewBuildingGroups = 0xE9AEE3DC;
    static constexpr uint32 kPropertyNewBuildingCounts = 0xE9AEE3DD;

    cVQMPedestrianManager();

    // Counts by hand: its identity and count build on its base cVQMTrafficAutomataManager.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // Null makes a pedestrian while below the maximum.
    bool AddAutomaton(cIVQMAutomaton* automaton) override;
    void HandleNewBuilding(cIVQMOccupant* building) override;
    bool HandleTuningParametersChanged() override;
    void HandleRenderPropertiesChanged() override;
    cVQMResponseCurve* GetEdgeDensityCurve(uint32 layer) override;
    float GetMaxAutosPerSecond(uint32 layer) override;
    float GetCommotionMultiplier(cIVQMNetworkOccupant* piece, uint32 layer) override;

    // Every pedestrian within the radius of the occupant that heeds
    // attractors turns to face it; posts how many did and answers it.
    virtual uint32 HandleCrowdReactionEvent(cIVQMOccupant* occupant, uint32 kind, float radius);

private:
    bool mbPedestriansInitialized = false;
};
