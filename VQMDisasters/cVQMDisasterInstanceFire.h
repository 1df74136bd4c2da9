#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cIVQMDisasterInstanceFire.h"
#include "VQMDisasters/cVQMFireTuning.h"

#include <list>
#include <set>

class cIVQMDemolition;
class cIVQMOccupant;
class cVQMFireOccupant;
class cVQMOccupantTypesFilter;

// Every fire of the city: each burning building, prop or tree is a fire
// occupant in ignition order. Fires grow by stages, spread to neighbours,
// burn their object down at their top stage and go out when protection
// and hoses win. While any burns, the instance is a running disaster.
class cVQMDisasterInstanceFire : public cJXUnknown,
                                 public cIVQMDisasterInstanceFire,
                                 public cIVQMDisasterInstance,
                                 public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x69C1718F;
    static constexpr uint32 kDisasterID = 0x621CDA33;
    // Fire updates run at most this often.
    static constexpr uint32 kUpdateInterval = 1000;
    // At most this many queued objects burn down in one update.
    static constexpr uint32 kBurnDownsPerUpdate = 5;

    // Posted on message server 2 with the instance as the object.
    static constexpr uint32 kMsgIgnition = 0x49E3DB1D;
    static constexpr uint32 kMsgPhase = 0xA9C7CAB6;
    static constexpr uint32 kMsgSeverity = 0x49D15B72;
    static constexpr uint32 kMsgNewFires = 0x49D15B73;
    static constexpr uint32 kHistoryFireDisasters = 0x49D15B74;

    // Listed with the manager in Init; the manager outlives it.
    explicit cVQMDisasterInstanceFire(cIVQMDisasterManager* manager = nullptr);
    cVQMDisasterInstanceFire(const cVQMDisasterInstanceFire&) = delete;
    cVQMDisasterInstanceFire& operator=(const cVQMDisasterInstanceFire&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool Update() override;
    bool Ignite(cIVQMOccupant* occupant, bool force, uint32 family, bool goTo) override;
    bool IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family) override;
    bool ExtinguishCell(uint32 x, uint32 z, int32 amount) override;
    bool QuickBurnCell(uint32 x, uint32 z) override;
    bool IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius) override;
    bool Extinguish(cIVQMOccupant* occupant) override;
    bool BurnDown(cIVQMOccupant* occupant) override;
    uint32 SetCause(uint32 cause) override;
    uint32 GetCause() override { return mCause; }
    uint32 GetFireCountInCellRect(VQMRect<int32>& cells) override;
    uint32 GetFireCount() override { return uint32(mFires.size()); }

    bool GetLocation(int32& x, int32& z) override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    ePhase GetPhase() override { return ePhase(mPhase); }
    uint32 GetID() override { return kDisasterID; }
    uint32 GetDamagedOccupantsCount() const { return mDamagedOccupants; }
    uint32 GetCost() const { return 0; }
    uint32 GetSeverity() const { return mSeverity; }
    bool DoMessage(cIHBMessage2* message) override;

    // Puts the fire out within four seconds; true once it is going out.
    bool ExtinguishFire(cVQMFireOccupant* fire);
    bool BurnDownFire(cVQMFireOccupant* fire);

    // The tuning as read in Init; a test or a tool may change it after.
    cVQMFireTuning& Tuning() { return mTuning; }
    // Replaces the clock-seeded generator every draw comes from.
    void SetRandom(const cJXRandom& random) { mRandom = random; }
    // The fires burning, in ignition order.
    const std::list<cJXAutoRefCount<cVQMFireOccupant>>& GetFires() const { return mFires; }
    size_t GetQueuedBurnDownCount() const { return mBurnDownQueue.size(); }

protected:
    ~cVQMDisasterInstanceFire() override;

private:
    using tFireList = std::list<cJXAutoRefCount<cVQMFireOccupant>>;
    using tOccupantList = std::list<cJXAutoRefCount<cIVQMOccupant>>;

    void Subscribe(bool subscribe);
    void UpdatePhase();
    void BeginDisaster();
    void EndDisaster();
    void UpdateAllFires();
    void UpdateFire(cVQMFireOccupant* fire);
    void MarkLot(cIVQMOccupant* target, uint32 stage, uint32 maxStage);
    void Spread(cVQMFireOccupant* fire, uint32 stage);
    void ChooseSpreadCell(cVQMFireOccupant* fire, int32& x, int32& z);
    void KillFire(cVQMFireOccupant* fire);
    void KillAllFires();
    void ProcessBurnDownQueue();
    void AddToBurnDownQueue(cIVQMOccupant* occupant);
    void BurnDownOccupant(cIVQMOccupant* occupant);
    void PlayBurnDownEffect(cIVQMOccupant* occupant);
    void ScorchFlora(cIVQMOccupant* occupant);
    void RemoveBurnedBuilding(cIVQMOccupant* occupant);
    void AdoptLoadedFires();
    cVQMFireOccupant* StartFire(cIVQMOccupant* target, uint32 family, bool goTo);
    void RegisterLocation(cIVQMOccupant* target, bool goTo);
    tFireList::iterator FindFire(cVQMFireOccupant* fire);
    cVQMFireOccupant* FindFireOf(cIVQMOccupant* target);
    // The burnable occupants of an inclusive cell rectangle clipped to the
    // city, each with a reference; none for a rectangle outside it.
    tOccupantList BurnableIn(int32 minX, int32 minZ, int32 maxX, int32 maxZ);
    bool IsCellInCity(int64 x, int64 z) const;
    // The protection curve at the mean coverage under the occupant.
    int32 ProtectionStrength(cIVQMOccupant* occupant);
    // The ignition message: the fire as data 1, lit or out as data 2.
    void PostIgnition(cVQMFireOccupant* fire, bool lit);
    // With the instance as the object and, when given, the occupant.
    void PostMessage(uint32 type, uint32 data1, uint32 data2, cIVQMOccupant* occupant);
    void ShowFires();
    uint32 Now() { return mTimer.GetElapsedTime(); }

    cIVQMDisasterManager* mpManager;
    cJXAutoRefCount<cIVQMDemolition> mpDemolition;
    cJXRandom mRandom;
    cJXTimer mTimer;
    cJXAutoRefCount<cVQMOccupantTypesFilter> mpFilter;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    bool mbTutorial = false;
    cVQMFireTuning mTuning;
    bool mbInitialized = false;
    bool mbDestroying = false;
    bool mbTicking = false;
    uint32 mNextUpdateTime = 0;
    uint32 mPhase = kPhaseNotBegun;
    uint32 mSeverity = 0;
    uint32 mCause = kCauseNone;
    uint32 mNewBuildingFires = 0;
    uint32 mNewFloraFires = 0;
    tFireList mFires;
    uint32 mDamagedOccupants = 0;
    tOccupantList mBurnDownQueue;
    std::set<uint32> mFamilies;
};
