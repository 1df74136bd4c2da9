#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMDisasterManagerRiot.h"
#include "VQMDisasters/cVQMRiotTuning.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <list>

// One riot: leaders walking the streets, each gaining points where police
// are weak and losing them where they are strong. A leader climbing to a
// new level shows a stronger effect, takes that level's controller and may
// recruit more leaders; one dropping below zero or past the top level
// leaves. The riot lasts while it has leaders.
class cVQMDisasterInstanceRiot : public cJXUnknown,
                                 public cIVQMDisasterInstance,
                                 public cIHBSerializable,
                                 public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x4A38206D;
    static constexpr uint32 kDisasterID = cVQMDisasterManagerRiot::kDisasterID;
    static constexpr uint32 kLeaderGroup = 0x4107;
    static constexpr uint32 kStateRiotLeader = 8;
    static constexpr uint32 kStateWander = 1;
    static constexpr uint32 kHistoryRiots = 0xAA8C87C7;
    static constexpr uint16 kRecordVersion = 2;
    // A road is looked for this many rings around a start at most.
    static constexpr int32 kRoadSearchRings = 7;
    // The block of cells marked around a leader: this many each side.
    static constexpr int32 kMarkReach = 3;
    static constexpr const char* sRiotLeaderControllerNameFormat = "riot_leader_%d";
    static constexpr const char* kRiotEffectNameFormat = "Riot%d";

    struct tRiotLeader
    {
        cJXAutoRefCount<cIVQMAutomaton> automaton;
        int32 score = 0;
        int32 level = -1;
        int32 highestLevel = -1;
        // The network piece the leader was last seen on.
        cJXAutoRefCount<cIVQMNetworkOccupant> roadPiece;
    };
    using tLeaderList = std::list<tRiotLeader>;

    // Listed with the manager in Init; the manager may be given, or found
    // through the disaster layer.
    explicit cVQMDisasterInstanceRiot(cVQMDisasterManagerRiot* manager = nullptr);
    cVQMDisasterInstanceRiot(const cVQMDisasterInstanceRiot&) = delete;
    cVQMDisasterInstanceRiot& operator=(const cVQMDisasterInstanceRiot&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init();
    bool Shutdown() override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return kDisasterID; }
    // A riot's places are its leaders, registered with the layer.
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override { return ePhase(mPhase); }
    uint32 GetDamagedOccupantsCount() const { return 0; }
    bool DoMessage(cIHBMessage2* message) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    // A leader on the road nearest the cell; false when none was made.
    bool AddRiotLeader(int32 x, int32 z, bool recruited);
    // Once a second at most: scores, levels, recruits and leavers.
    void Update();

    const tLeaderList& GetLeaders() const { return mLeaders; }
    cVQMRiotTuning& Tuning() { return mTuning; }
    // Replaces the clock-seeded generator that places leaders.
    void SetRandom(const cJXRandom& random) { mRandom = random; }

protected:
    ~cVQMDisasterInstanceRiot() override;

private:
    static bool StaticShutdown(void*);
    bool FindNearestRoadTile(int32& x, int32& z);
    cIVQMNetworkOccupant* NetworkPieceAt(int32 x, int32 z);
    uint32 PolicePowerAt(int32 x, int32 z);
    cIVQMAutomaton* CreateLeaderAutomaton(int32 x, int32 z);
    void MarkRiotNetworkOccupants(int32 x, int32 z);
    void MarkAroundLoadedLeaders();
    // True when the leader leaves the riot.
    bool UpdateLeader(tRiotLeader& leader);
    void ReachLevel(tRiotLeader& leader);
    void DismissLeader(tRiotLeader& leader);
    void FollowLeader(tRiotLeader& leader);
    void UpdateRiotEffects(cIVQMAutomaton* automaton, int32 level);
    void UpdatePhase();
    void LeaderCell(cIVQMAutomaton* automaton, int32& x, int32& z);
    bool IsCellInCity(int64 x, int64 z) const;

    inline static bool sbStaticInited = false;

    cJXAutoRefCount<cVQMDisasterManagerRiot> mpManager;
    cVQMRiotTuning mTuning;
    cJXRandom mRandom;
    cJXTimer mTimer;
    tLeaderList mLeaders;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    uint32 mPhase = kPhaseNotBegun;
    uint32 mNextUpdateTime = 0;
    bool mbInitialized = false;
    bool mbTicking = false;
};
