/*
 * Drives a policeman whose behaviour follows the dispatch state of the patrol car he holds a
 * reference to. In state 1 he plays call-for-help poses and turns to the camera; in state 5 his
 * model and sound come from his competence, and at one level the crowd reacts. Init picks the
 * model before the pedestrian's own Init, and each animation tick then looks at the car again.
 * Without a car he fades away. Write and Read pass the same field list, so the saved record has
 * one layout.
 */
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Emergency/VQMCompetenceLevel.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <utility>

namespace
{
// His own saved fields, in record order.
struct tRiotPoliceSavedFields
{
    cJXAutoRefCount<cIVQMAutomaton> car;
    float competence = 0.0f;
    uint8 competenceLevel = 1;
    bool savedFlag = false;

    // Write runs this with a writer over const fields and Read with a reader over a fresh set, so
    // both follow one order. Adding, dropping or moving a field changes the record and needs a new
    // kRiotPoliceRecordVersion, as Read takes no other.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.car);
        field(self.competence);
        field(self.competenceLevel);
        field(self.savedFlag);
    }
};
} // namespace

cVQMRiotPolice::cVQMRiotPolice(cVQMPatrolCar* car) : cVQMPedestrian(nullptr, {}), mpPatrolCar(car) {}

cVQMRiotPolice::~cVQMRiotPolice() = default;

int32 cVQMRiotPolice::CarDispatchState() const
{
    return mpPatrolCar ? mpPatrolCar->GetDispatchState() : 0;
}

cIVQMOccupant* cVQMRiotPolice::CarOccupant() const
{
    return mpPatrolCar ? mpPatrolCar->AsOccupant() : nullptr;
}

bool cVQMRiotPolice::Init()
{
    if (IsInitialized())
        return true;
    // Also sets the competence level or the call variant, which later methods use. An instance of
    // 0 means no model: he then gets neither a model key nor an exemplar, but still the repulsor
    // and the flags.
    const cHBPersistResourceKey key = ChooseModelKey();
    if (key.instance != 0)
        AddModelResourceKey(key);
    AddRepulsor();
    SetAutomataFlag(kFlagIgnorePaths | kFlagIgnoreAttractors, true);
    if (key.instance != 0)
        TakeExemplarOfModel(key);
    return cVQMPedestrian::Init();
}

cHBPersistResourceKey cVQMRiotPolice::CallForHelpKey(uint8 variant, uint32 pose)
{
    // Variant 4 with pose 1 gives 4 * 3 + 1 = 13, the entry 0x02501F00. The table must hold 6 * 3
    // = 18 entries.
    return {kCallForHelpModelType, kCallForHelpModelGroup,
            kZellCallForHelpResourceInstance[variant * kCallForHelpPoses + pose]};
}

cHBPersistResourceKey cVQMRiotPolice::ChooseModelKey()
{
    switch (CarDispatchState())
    {
    case 1:
    {
        // Kept in a member so that later poses come from the same variant; only the pose is drawn
        // again.
        mCallForHelpVariant = uint8(sRandom.RandomUint32Uniform(kCallForHelpVariants));
        const uint32 pose = sRandom.RandomUint32Uniform(kCallForHelpPoses);
        return CallForHelpKey(mCallForHelpVariant, pose);
    }
    case 5:
        // The level is worked out here, before the model table and CompetenceSound() read it.
        mCompetenceLevel = VQMCompetenceLevel(mCompetence.GetFraction());
        if (mCompetenceLevel == kCrowdReactionLevel)
            PostCrowdReaction(kCrowdReactionEveryone, kCrowdReactionRadius);
        // Level 3 yields an instance of 0, which Init treats like the empty key.
        return {kRiotPoliceModelType, kRiotPoliceModelGroup,
                kRiotPoliceModelResourceInstance[mCompetenceLevel]};
    default:
        return {};
    }
}

void cVQMRiotPolice::AddRepulsor()
{
    cIVQMCity* city = WL::City();
    if (cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr)
        controllers->AddControllerFromTemplateName(
            AsOccupant(), cIVQMAutomataControllerManager::kRiotRepulsorTemplate, nullptr);
}

void cVQMRiotPolice::TakeExemplarOfModel(const cHBPersistResourceKey& key)
{
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (const cIVQMAutomataManager::tExemplarData* found =
            manager ? manager->FindExemplarFromModelKey(key) : nullptr)
        SetDefaultExemplar(found->exemplar);
}

uint32 cVQMRiotPolice::CompetenceSound() const
{
    // The sound table has three entries for four levels, so the level goes through the table index
    // first.
    return kCompetenceSoundIDs[VQMCompetenceTableIndex(mCompetenceLevel)];
}

void cVQMRiotPolice::PostCrowdReaction(uint32 kind, uint32 radius)
{
    VQMPostMessage2(cVQMPedestrianManager::kMsgCrowdReaction, kind, radius, 0, 0, AsOccupant());
}

void cVQMRiotPolice::PostCarSound(uint32 type)
{
    VQMPostMessage2(type, CompetenceSound(), 0, 0, 0, CarOccupant());
}

bool cVQMRiotPolice::Shutdown()
{
    // Posted before the pedestrian shuts down, with kind and radius zero; one who was never
    // initialised posts nothing.
    if (IsInitialized())
        PostCrowdReaction(0, 0);
    return cVQMPedestrian::Shutdown();
}

bool cVQMRiotPolice::DoAnimationTick(uint32 tickCount, float dt)
{
    // A policeman whose car did not come back with him has no one to stand
    // by: he fades away.
    if (!mpPatrolCar && !GetMarkedForRemove())
        Remove(false);
    // The removal mark is read again after this call, so a removal made during the pedestrian's
    // tick is acted on in the same tick.
    const bool alive = cVQMPedestrian::DoAnimationTick(tickCount, dt);
    if (!mpPatrolCar)
        return alive;
    if (GetMarkedForRemove())
    {
        if (CarDispatchState() != 5)
            PostCarSound(kMsgLeavingScene);
    }
    else if (CarDispatchState() == 1)
        PoseAgainWhenCallEnds();
    return alive;
}

void cVQMRiotPolice::PoseAgainWhenCallEnds()
{
    cIQ3DModelInstanceAnimated* model = GetModelInstance();
    // Frames count from 0, so a model of 12 frames is left alone until frame 11.
    if (!model || model->GetFrame() < model->GetFrameCount() - 1)
        return;
    const uint32 pose = sRandom.RandomUint32Uniform(kCallForHelpPoses);
    ReplaceModelInstance(model, CallForHelpKey(mCallForHelpVariant, pose));
}

bool cVQMRiotPolice::SetZoomAndRotation(int zoom, int rotation)
{
    const bool result = cVQMAutomaton::SetZoomAndRotation(zoom, rotation);
    // The direction to the camera changes with the view, so he is turned again after each change.
    if (CarDispatchState() == 1)
        FaceCamera();
    return result;
}

bool cVQMRiotPolice::Write(cIHBOStream& stream) const
{
    // The version goes first because Read checks it before it touches the pedestrian's record.
    stream.SetUint16(kRiotPoliceRecordVersion);
    if (stream.GetError() || !cVQMPedestrian::Write(stream))
        return false;
    tRiotPoliceSavedFields fields;
    fields.car = static_cast<cIVQMAutomaton*>(mpPatrolCar.operator->());
    fields.competence = mCompetence.GetFraction();
    fields.competenceLevel = mCompetenceLevel;
    fields.savedFlag = mbSavedFlag;
    cVQMAutomatonFieldWriter writer(stream);
    tRiotPoliceSavedFields::ForEachField(std::as_const(fields), writer);
    return !stream.GetError();
}

bool cVQMRiotPolice::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRiotPoliceRecordVersion || !cVQMPedestrian::Read(stream))
        return false;
    // Read into a local set first, so an unsound record changes none of the members below. The
    // pedestrian's part has already been read by then.
    tRiotPoliceSavedFields fields;
    cVQMAutomatonFieldReader reader(stream);
    tRiotPoliceSavedFields::ForEachField(fields, reader);
    if (!reader.IsSound())
        return false;
    // Anything but a patrol car in its place is no car.
    mpPatrolCar = dynamic_cast<cVQMPatrolCar*>(fields.car.operator->());
    mCompetence.SetFraction(fields.competence);
    mCompetenceLevel = fields.competenceLevel;
    mbSavedFlag = fields.savedFlag;
    return true;
}
