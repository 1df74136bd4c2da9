#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMLib/Utility/VQMPercentage.h"

class cVQMPatrolCar;

// The policeman a patrol car puts on the street: beside a blocked car he
// calls for help; at a scene during a disaster he keeps the crowd back, as
// well as his station's competence lets him.
class cVQMRiotPolice : public cVQMPedestrian
{
public:
    static constexpr uint32 kCLSID = 0x8A6E4FA4;
    static constexpr uint16 kRiotPoliceRecordVersion = 2;

    static constexpr uint32 kRiotPoliceModelType = 0x29A5D1EC;
    static constexpr uint32 kRiotPoliceModelGroup = 0x49A593E7;
    static constexpr uint32 kCallForHelpModelType = 0x5AD0E817;
    static constexpr uint32 kCallForHelpModelGroup = 0xBADB57F1;
    // By competence level; level 3 has no model.
    static constexpr uint32 kRiotPoliceModelResourceInstance[] = {0x04600000, 0x04600000, 0x07300000, 0};
    static constexpr uint32 kCallForHelpVariants = 6;
    static constexpr uint32 kCallForHelpPoses = 3;
    // By variant × 3 + pose.
    static constexpr uint32 kZellCallForHelpResourceInstance[] = {
        0x02301E00, 0x02301F00, 0x02302000, 0x02601E00, 0x02601F00, 0x02602000,
        0x02401E00, 0x02401F00, 0x02402000, 0x02701E00, 0x02701F00, 0x02702000,
        0x02501E00, 0x02501F00, 0x02502000, 0x02801E00, 0x02801F00, 0x02802000};
    // By competence level (three entries).
    static constexpr uint32 kCompetenceSoundIDs[] = {0x29DE8FD6, 0xC9DE8EE4, 0xC9DE8EE4};

    // Posted on message server 2 with his competence sound, naming his car.
    static constexpr uint32 kMsgPlacedAtScene = 0xAA0F3F75;
    static constexpr uint32 kMsgLeavingScene = 0x8A0F3F7B;
    static constexpr uint32 kCrowdReactionEveryone = 0xFFFFFFFF;
    static constexpr uint32 kCrowdReactionRadius = 64;
    // The competence level at which the crowd reacts to him.
    static constexpr uint8 kCrowdReactionLevel = 2;

    // Beside a blocked car, and ahead of a car at the scene, metres.
    static constexpr float kBesideCarDistance = 6.0f;
    static constexpr float kAheadOfCarDistance = 8.0f;
    static constexpr float kShortestHeading = 1e-5f;
    static constexpr float kFadeInSeconds = 1.0f;

    // Made by class ID with no car, which his record brings back.
    explicit cVQMRiotPolice(cVQMPatrolCar* car = nullptr);

    // cIVQMAutomaton.
    // His model and behaviour by his car's dispatch state, then the
    // pedestrian's Init.
    bool Init() override;
    bool Shutdown() override;

    // cVQMAutomaton.
    // Version 2, the pedestrian's record, then the car, competence, level
    // and the saved flag.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; a refused record leaves his own fields as they were.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool SetZoomAndRotation(int zoom, int rotation) override;

    void SetCompetence(const VQMPercentage& competence) { mCompetence = competence; }
    // Where he stands: beside a blocked car, ahead of a car at the scene;
    // he fades in there.
    void SetupRiotPolice();

    cVQMPatrolCar* GetPatrolCar() const { return mpPatrolCar; }
    const VQMPercentage& GetCompetence() const { return mCompetence; }
    uint8 GetCompetenceLevel() const { return mCompetenceLevel; }
    uint8 GetCallForHelpVariant() const { return mCallForHelpVariant; }
    bool GetSavedFlag() const { return mbSavedFlag; }

protected:
    ~cVQMRiotPolice() override;

    // The car's dispatch state; 0 without a car.
    int32 CarDispatchState() const;
    cIVQMOccupant* CarOccupant() const;
    // The model key he starts with for the car's dispatch state; an empty
    // key when none.
    cHBPersistResourceKey ChooseModelKey();
    static cHBPersistResourceKey CallForHelpKey(uint8 variant, uint32 pose);
    void AddRepulsor();
    void TakeExemplarOfModel(const cHBPersistResourceKey& key);
    uint32 CompetenceSound() const;
    void PostCrowdReaction(uint32 kind, uint32 radius);
    void PostCarSound(uint32 type);
    // False when the car stands on no piece and he was removed.
    bool StandBesideBlockedCar();
    void StandAheadOfCar();
    void FaceCamera();
    void PoseAgainWhenCallEnds();

    cJXAutoRefCount<cVQMPatrolCar> mpPatrolCar;
    VQMPercentage mCompetence;
    uint8 mCompetenceLevel = 1;
    bool mbSavedFlag = false;
    uint8 mCallForHelpVariant = 0;
};
