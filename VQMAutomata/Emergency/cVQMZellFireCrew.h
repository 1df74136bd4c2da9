#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <vector>

class cIVQMFireOccupant;
class cIVQMToxicOccupant;
class cVQMActiveFireOccupantFilter;
class cVQMActiveToxicOccupantFilter;
class cVQMFireTruck;

// The crew a fire truck puts on the street. At the scene a fire fighter and
// the fire director stand in front of the truck; the fighter hoses the
// nearest burning fire, else the nearest active spill, within reach, and
// tells the truck when nothing is left. Under the player's hand he sprays
// where the player aims. Beside a blocked truck one crew member calls for
// help. The station's competence chooses models, effects and sounds, and how
// steadily the stream is aimed.
class cVQMZellFireCrew : public cVQMPedestrian
{
public:
    static constexpr uint32 kCLSID = 0x4A222E4D;
    // Saved references ask for the crew by its class ID.
    static constexpr uint32 kIID = kCLSID;
    static constexpr uint16 kFireCrewRecordVersion = 2;

    static constexpr uint32 kModelType = 0x5AD0E817;
    static constexpr uint32 kModelGroup = 0xBADB57F1;
    // By competence level 0 to 2; level 3 takes level 2's entries.
    static constexpr uint32 kZellFireCrewModelResourceInstance[3] = {0x21010000, 0x21010000, 0x21030000};
    static constexpr uint32 kZellFireDirectorModelResourceInstance[3] = {0x21020000, 0x21020000, 0x21040000};
    static constexpr uint32 kCompetenceSoundIDs[3] = {0x29DE8FD6, 0xC9DE8EE4, 0xC9DE8EE4};
    static constexpr const char* kWaterStreamEffectName[3] = {"water_stream", "water_stream",
                                                              "water_sputter"};
    static constexpr const char* kFoamStreamEffectName[3] = {"foam_stream", "foam_stream", "foam_sputter"};
    static constexpr const char* kWaterSplashEffectName = "water_splash";
    static constexpr const char* kFoamSplashEffectName = "foam_splash";
    // Picked at random.
    static constexpr uint32 kZellCallForHelpResourceInstance[3] = {0x21050000, 0x21060000, 0x21070000};
    // The nozzle's places in the crew model, one per frame.
    static constexpr const char* kHoseRegistrationPoint = "regpoint01";

    // Posted on message server 2: the crowd around the crew reacts (data 1
    // the kind, data 2 the radius in metres); the crew took its place at the
    // scene; the crew stands by. The last two carry the competence sound and
    // the truck.
    static constexpr uint32 kMsgCrowdReaction = 0xA9E3B6E2;
    static constexpr uint32 kMsgPlacedAtScene = 0xAA0F3F75;
    static constexpr uint32 kMsgStandingBy = 0x8A0F3F7B;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kCrowdReactionKindStart = 0xFFFFFFFF;
    static constexpr uint32 kCrowdReactionStartRadius = 64;
    static constexpr uint32 kCrowdReactionKindDone = 1;
    static constexpr uint32 kCrowdReactionDoneRadius = 80;

    // The level that posts the start reaction and wanders its aim.
    static constexpr uint8 kUnsteadyLevel = 2;
    // Hoses a target takes: aimed by the player, picked by the crew, or
    // picked by an unsteady crew.
    static constexpr int32 kAimedHoses = 3;
    static constexpr int32 kPickedHoses = 2;
    static constexpr int32 kUnsteadyHoses = 1;
    // Where the aim of an unsteady crew wanders, metres around the crew,
    // and how fast: the share of the way per millisecond.
    static constexpr float kWanderReach = 75.0f;
    static constexpr float kWanderMsPerWay = 500.0f;
    // The splash follows the stream after this many seconds.
    static constexpr float kSplashDelay = 0.8f;
    // The player's aim point lies this far to one side of the truck.
    static constexpr float kPlayerAimDistance = 48.0f;
    // The stream is drawn at this share of its length.
    static constexpr float kStreamScalePerMetre = 0.25f;

    // Takes a reference to the truck; null for a crew made by class ID.
    explicit cVQMZellFireCrew(cVQMFireTruck* truck);

    // Counts by hand: its identity and count build on its base cVQMPedestrian.
    // cIHBUnknown: kCLSID answers the crew.
    bool QueryInterface(uint32 iid, void** out) override;

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    void SetVisible(bool visible) override;

    // cVQMAutomaton.
    // Version 2, the pedestrian's record, then the truck, competence, level,
    // targets acquired, the reaction flag, hose target, spray time and
    // wander point.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; a refused record keeps the crew's own fields.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // Drops a target that left the city.
    bool DoMessage(cIHBMessage2* message) override;
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool SetZoomAndRotation(int zoom, int rotation) override;

    void SetCompetence(const VQMPercentage& competence) { mCompetence = competence; }
    // Places the crew by the truck; the truck calls it once the crew is in
    // the pedestrian manager.
    void SetupFireCrew();
    // Changes the target and moves the hosing counts: the old target loses
    // what it was given, the new one gains 3 when aimed, 2 when not, 1 at
    // the unsteady level.
    void SetClosestFire(cIVQMFireOccupant* fire, bool aimed);
    void SetClosestToxicSpill(cIVQMToxicOccupant* spill, bool aimed);
    // Keeps the target, or picks the nearest fire, else spill, around the
    // aim (or ahead of the crew); true when a target was found.
    bool FindTargetsInRadius(const cQ3DVector3* streamTarget);
    // The nozzle's place in the world; left alone without registration
    // points.
    void GetWaterHoseTransform(cQ3DTransform& out);

    // No reference added.
    cVQMFireTruck* GetFireTruck() const { return mpFireTruck; }
    float GetCompetence() const { return mCompetence.GetFraction(); }
    uint8 GetCompetenceLevel() const { return mCompetenceLevel; }
    cIVQMFireOccupant* GetClosestFire() const { return mpClosestFire; }
    cIVQMToxicOccupant* GetClosestToxicSpill() const { return mpClosestToxicSpill; }
    cIVQMVisualEffect* GetStreamEffect() const { return mpStreamEffect; }
    cIVQMVisualEffect* GetSplashEffect() const { return mpSplashEffect; }
    int32 GetTargetsAcquired() const { return mTargetsAcquired; }
    bool CrowdReactionPosted() const { return mbCrowdReactionPosted; }
    const cQ3DVector3& GetHoseTarget() const { return mHoseTarget; }
    float GetSprayTime() const { return mfSprayTime; }
    const cQ3DVector3& GetWanderPoint() const { return mWanderPoint; }

protected:
    ~cVQMZellFireCrew() override;

private:
    // Posted on message server 2 with data 3 and 4 zero.
    static void SendFireCrewMessage(uint32 type, cIHBUnknown* object, uint32 data1, uint32 data2);
    void SendTruckMessage(uint32 type);
    uint32 CompetenceSound() const;
    // The truck's dispatch state; 0 without a truck.
    cIVQMDispatchManager::tDispatchState TruckDispatchState() const;
    bool TruckDriven() const;
    static cHBPersistResourceKey CrewModelKey(uint32 instance);
    cHBPersistResourceKey RandomCallForHelpKey() const;
    // The model keys of a crew at the scene or of a caller for help.
    void AddSceneModelKeys();
    // Replaces the registration points by the crew model's nozzle points.
    void InitRegTranslationArray();
    void SetupAtScene();
    void SetupBesideBlockedTruck();
    void PlaceDirector(const cQ3DVector3& position, const cQ3DVector3& facing);
    // Turns the fighter, not the director, towards the point.
    void FacePoint(const cQ3DVector3& point);
    // The hosing count a target of this call takes.
    int32 HosesFor(bool aimed) const;
    // Stands by, sprays, or tells the truck the work is done.
    void DoSceneTick(float dt);
    void Spray(const cQ3DVector3* streamTarget, bool turn, float dt);
    // The point sprayed at this tick, before the stream's aim wanders or
    // follows the nozzle.
    cQ3DVector3 SprayTarget(const cQ3DVector3* streamTarget);
    void CreateEffects();
    void AimStream(const cQ3DTransform& nozzle, cQ3DVector3 target, float dt);
    void FinishWork();
    // A held target may stop burning or being active.
    void DropSpentTargets();
    // Stops the started effects: all of them, the stream and the splash.
    void StopEffects(cIVQMVisualEffect::tTransitionType transition);
    void StopStream(cIVQMVisualEffect::tTransitionType transition);
    void StopSplash(cIVQMVisualEffect::tTransitionType transition);
    void ReplaceCallForHelpModelAtAnimationEnd();

    cJXAutoRefCount<cVQMFireTruck> mpFireTruck;
    VQMPercentage mCompetence;
    uint8 mCompetenceLevel = 1;
    cJXAutoRefCount<cIVQMVisualEffect> mpStreamEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpSplashEffect;
    std::vector<cQ3DVector3> mHoseRegPoints;
    cJXAutoRefCount<cIVQMFireOccupant> mpClosestFire;
    cJXAutoRefCount<cIVQMToxicOccupant> mpClosestToxicSpill;
    // What each held target was given, taken off again when it is dropped.
    int32 mFireHoses = 0;
    int32 mSpillHoses = 0;
    cJXAutoRefCount<cVQMActiveFireOccupantFilter> mpActiveFireFilter;
    cJXAutoRefCount<cVQMActiveToxicOccupantFilter> mpActiveToxicFilter;
    int32 mTargetsAcquired = 0;
    bool mbCrowdReactionPosted = false;
    cQ3DVector3 mHoseTarget;
    float mfSprayTime = 0.0f;
    cQ3DVector3 mWanderPoint;
};
