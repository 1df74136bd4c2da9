#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMFlame.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <memory>
#include <vector>

class cVQMResponseCurve;
struct FirePoint;

// A fire burning a building, prop or tree: an occupant of its own beside its
// target, carrying the fire's numbers and the flames spread over the
// target. While it burns something, that target is marked on fire and may
// not be removed.
class cVQMFireOccupant : public cIVQMFireOccupant, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0x29D25F1D;
    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint32 kOccupantGroup = 0x5005;
    static constexpr uint32 kNoStage = 0xFFFFFFFF;
    static constexpr uint32 kDefaultMaxStage = 2;
    // The target's uint32 top stage, and its bool "on fire".
    static constexpr uint32 kMaxStageProperty = 0x49BEDA31;
    static constexpr uint32 kOnFireProperty = 0x69DBEBE1;
    static constexpr int kRemovalKindBurning = 2;
    // Curves give a fire at most this many flames of each kind: every flame
    // is an effect of its own, and a curve may answer anything.
    static constexpr uint32 kMostFlamesOfAKind = 256;
    // Flames are shown only above ground.
    static constexpr uint32 kViewLevelAboveGround = 1;

    // The fire instance's flame-count curves, from the top area (x by z) and
    // the side area of the target's box; null while no instance runs.
    static const cVQMResponseCurve* mpTopFireCurve;
    static const cVQMResponseCurve* mpSideFireCurve;
    // The generator of flames placed on the box.
    static cJXRandom sRandom;

    cVQMFireOccupant();

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    bool SetTarget(cIVQMOccupant* target) override;
    cIVQMOccupant* GetTarget() override;
    uint32 GetStage() override;
    uint32 GetMaxStage() override;
    void SetStage(uint32 stage) override;
    uint32 GetCounter() override;
    void SetCounter(uint32 counter) override;
    int32 GetHosed() override;
    int32 SetHosed(int32 delta) override;
    uint32 GetFamily() override;
    void SetFamily(uint32 family) override;

    // Without a deadline it becomes now and now is answered; a deadline not
    // past is answered as it is; a past one is cleared and 0 answered: the
    // fire is out.
    uint32 Extinguish(uint32 now);
    void SetVisible(bool visible);
    // Places the model's flames anew after the view turned or zoomed.
    void ViewUpdate();

    // Joins the fire occupants' group; flames read with the fire light up.
    bool Init() override;
    // Puts the flames out and frees the target.
    bool Shutdown() override;
    // The target's; the occupant's own without one. Setting does nothing.
    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;

    // Version 3: the occupant record, counter, stage, top stage, the target
    // as a reference, then the flames.
    bool Write(cIHBOStream& stream) const override;
    // Another version, a spoilt flame or too many for the record answer
    // false and leave the fire as it was. A stored stage past the last
    // stage effect reads as that stage.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    uint32 GetTopFlameCount() const { return mTopFlameCount; }
    uint32 GetSideFlameCount() const { return mSideFlameCount; }
    uint32 GetExtinguishDeadline() const { return mExtinguishDeadline; }
    bool IsPlacedOnModel() const { return mbPlacedOnModel; }
    const std::vector<std::unique_ptr<cVQMFlame>>& GetFlames() const { return mFlames; }

protected:
    ~cVQMFireOccupant() override;

private:
    void MarkTarget();
    void ReleaseTarget();
    void SizeFlames();
    void CreateFlames();
    void CreateFlamesOnBox(uint32 n, uint32 viewLevel);
    void PlaceOnBox(cVQMFlame& flame, const float min[3], const float max[3]);
    void TakePoint(cVQMFlame& flame, const FirePoint& point, uint32 viewLevel);
    void ShutdownFlames();
    static uint32 CurrentViewLevel();
    static uint32 FlameCount(const cVQMResponseCurve* curve, float area);

    uint32 mTopFlameCount = 0;
    uint32 mSideFlameCount = 0;
    uint32 mCounter = 0;
    uint32 mStage = kNoStage;
    uint32 mMaxStage = kDefaultMaxStage;
    int32 mHosed = 0;
    uint32 mExtinguishDeadline = 0;
    cJXAutoRefCount<cIVQMOccupant> mpTarget;
    std::vector<std::unique_ptr<cVQMFlame>> mFlames;
    bool mbPlacedOnModel = false;
    uint32 mFamily = 0;
};

// The class registry's creator: a fire occupant with no reference.
cIHBUnknown* ZADID_CreatecVQMFireOccupant();
