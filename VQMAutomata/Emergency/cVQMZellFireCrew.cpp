/*
 * Sets up, shuts down, saves and loads a fire truck's crew. The truck's dispatch state decides the
 * role: in state 5 the crew gets a fighter and a director model chosen by competence, otherwise a
 * single caller for help. Init settles the competence level first, since models and messages
 * depend on it, then starts the pedestrian and signs up for removal messages. Shutdown undoes this
 * in turn, stopping effects and giving up targets before the pedestrian goes. A crew without a
 * truck reads as state 0.
 */
#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldReader.h"
#include "VQMAutomata/Automaton/cVQMAutomatonFieldWriter.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Emergency/VQMCompetenceLevel.h"
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMDisasters/cIVQMFireOccupant.h"
#include "VQMDisasters/cIVQMToxicOccupant.h"
#include "VQMLib/Occupants/cVQMActiveFireOccupantFilter.h"
#include "VQMLib/Occupants/cVQMActiveToxicOccupantFilter.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <utility>

namespace
{
// The crew's own saved fields, in record order.
struct tFireCrewSavedFields
{
    cJXAutoRefCount<cIVQMAutomaton> truck;
    float competence = 0.0f;
    uint8 competenceLevel = 1;
    int32 targetsAcquired = 0;
    bool crowdReactionPosted = false;
    cQ3DVector3 hoseTarget;
    float sprayTime = 0.0f;
    cQ3DVector3 wanderPoint;

    // Write and Read both walk this list, so its order is the layout of the record. The held fire
    // and spill, their hose counts and the effects are not part of it.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.truck);
        field(self.competence);
        field(self.competenceLevel);
        field(self.targetsAcquired);
        field(self.crowdReactionPosted);
        field(self.hoseTarget);
        field(self.sprayTime);
        field(self.wanderPoint);
    }
};
} // namespace

// The truck may be null here, as Read can supply it later. The two filters are owned through
// counted references and live as long as the crew.
cVQMZellFireCrew::cVQMZellFireCrew(cVQMFireTruck* truck)
    : cVQMPedestrian(nullptr, {}), mpFireTruck(truck), mpActiveFireFilter(new cVQMActiveFireOccupantFilter),
      mpActiveToxicFilter(new cVQMActiveToxicOccupantFilter)
{
}

cVQMZellFireCrew::~cVQMZellFireCrew() = default;

bool cVQMZellFireCrew::QueryInterface(uint32 iid, void** out)
{
    // Other IDs, and a null out, are left to the pedestrian.
    if (iid != kCLSID || !out)
        return cVQMPedestrian::QueryInterface(iid, out);
    *out = this;
    // The reference belongs to the caller, who must release it. The pointer handed out is a
    // cVQMZellFireCrew and must be cast back to just that.
    AddRef();
    return true;
}

cIVQMDispatchManager::tDispatchState cVQMZellFireCrew::TruckDispatchState() const
{
    return mpFireTruck ? mpFireTruck->GetDispatchState() : 0;
}

bool cVQMZellFireCrew::TruckDriven() const
{
    // A crew without a truck counts as not driven.
    return mpFireTruck && mpFireTruck->FindState(kStatePlayerDrive) != nullptr;
}

uint32 cVQMZellFireCrew::CompetenceSound() const
{
    return kCompetenceSoundIDs[VQMCompetenceTableIndex(mCompetenceLevel)];
}

void cVQMZellFireCrew::SendFireCrewMessage(uint32 type, cIHBUnknown* object, uint32 data1, uint32 data2)
{
    VQMPostMessage2(type, data1, data2, 0, 0, object);
}

void cVQMZellFireCrew::SendTruckMessage(uint32 type)
{
    // Still posted when there is no truck, then with a null object.
    SendFireCrewMessage(type, mpFireTruck ? mpFireTruck->AsOccupant() : nullptr, CompetenceSound(), 0);
}

cHBPersistResourceKey cVQMZellFireCrew::CrewModelKey(uint32 instance)
{
    return {kModelType, kModelGroup, instance};
}

cHBPersistResourceKey cVQMZellFireCrew::RandomCallForHelpKey() const
{
    // The 3 is the length of the table and must change with it.
    return CrewModelKey(kZellCallForHelpResourceInstance[sRandom.RandomUint32Uniform(3)]);
}

void cVQMZellFireCrew::AddSceneModelKeys()
{
    // Any state but 5 lands here, including the 0 of a crew without a truck.
    if (TruckDispatchState() != 5)
    {
        AddModelResourceKey(RandomCallForHelpKey());
        return;
    }
    const uint8 index = VQMCompetenceTableIndex(mCompetenceLevel);
    // The fighter must come before the director, because Init takes the exemplar from the first
    // key. Index 2 gives 0x21030000 for the fighter and 0x21040000 for the director.
    AddModelResourceKey(CrewModelKey(kZellFireCrewModelResourceInstance[index]));
    AddModelResourceKey(CrewModelKey(kZellFireDirectorModelResourceInstance[index]));
}

bool cVQMZellFireCrew::Init()
{
    if (IsInitialized())
        return true;
    const bool atScene = TruckDispatchState() == 5;
    if (atScene)
    {
        // Must come before AddSceneModelKeys(), which picks the models by this level.
        mCompetenceLevel = VQMCompetenceLevel(mCompetence.GetFraction());
        // Compared by table index, not by level, so level 3, which shares the entries of level 2,
        // posts the reaction as well.
        if (VQMCompetenceTableIndex(mCompetenceLevel) == kUnsteadyLevel)
            SendFireCrewMessage(kMsgCrowdReaction, AsOccupant(), kCrowdReactionKindStart,
                                kCrowdReactionStartRadius);
    }
    // A crew read from a save has its models already.
    if (mModelKeys.empty())
        AddSceneModelKeys();
    // Only its truck takes the crew in: like a driven automaton it keeps
    // ticking while the view is zoomed out too far to show pedestrians, or
    // looks elsewhere, and hoses all the same.
    SetAutomataFlag(kFlagIgnorePaths | kFlagIgnoreAttractors | kFlagDrivenOrColliding, true);
    // front() below has a key to return, since AddSceneModelKeys() has filled an empty list.
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (manager && mModelKeys.front().instance != 0)
        if (const cIVQMAutomataManager::tExemplarData* exemplar =
                manager->FindExemplarFromModelKey(mModelKeys.front()))
            SetDefaultExemplar(exemplar->exemplar);
    const bool initialised = cVQMPedestrian::Init();
    // Comes after the pedestrian's Init because the nozzle points are taken from the crew's model.
    // A caller for help has no hose and needs none.
    if (atScene)
        InitRegTranslationArray();
    // DoMessage drops a held target when its removal is announced. Shutdown takes the registration
    // back with the same message ID.
    if (cIHBMessageServer2* server = WL::spMS2)
        server->AddNotification(this, kMsgOccupantRemoved);
    return initialised;
}

bool cVQMZellFireCrew::Shutdown()
{
    if (IsInitialized())
    {
        SendFireCrewMessage(kMsgCrowdReaction, AsOccupant(), 0, 0);
        // The effects are stopped while the crew still holds them; after the next two lines it
        // could no longer reach them.
        StopEffects(cIVQMVisualEffect::kTransitionHard);
        mpStreamEffect = nullptr;
        mpSplashEffect = nullptr;
        // Setting no target, rather than clearing the member, also takes back the hoses that the
        // old fire or spill was given.
        SetClosestFire(nullptr, false);
        SetClosestToxicSpill(nullptr, false);
        if (cIHBMessageServer2* server = WL::spMS2)
            server->RemoveNotification(this, kMsgOccupantRemoved);
    }
    return cVQMPedestrian::Shutdown();
}

void cVQMZellFireCrew::SetVisible(bool visible)
{
    cVQMPedestrian::SetVisible(visible);
    // A hidden crew must not leave its stream and splash in view, so they are cut off hard.
    if (!visible)
        StopEffects(cIVQMVisualEffect::kTransitionHard);
}

bool cVQMZellFireCrew::SetZoomAndRotation(int zoom, int rotation)
{
    const bool result = cVQMPedestrian::SetZoomAndRotation(zoom, rotation);
    if (TruckDispatchState() == 1)
    {
        const cQ3DVector3 facing = VQMTowardsCamera();
        MoveTo(nullptr, &facing.x);
    }
    else
    {
        // The effects follow the new view at once.
        DoAnimationTick(0, 0.0f);
    }
    return result;
}

bool cVQMZellFireCrew::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kFireCrewRecordVersion);
    if (!cVQMPedestrian::Write(stream))
        return false;
    // The values are matched to the members by position. Hose target and wander point share a
    // type, so swapping them would compile and save each in the other's place.
    tFireCrewSavedFields fields{static_cast<cIVQMAutomaton*>(mpFireTruck),
                                mCompetence.GetFraction(),
                                mCompetenceLevel,
                                mTargetsAcquired,
                                mbCrowdReactionPosted,
                                mHoseTarget,
                                mfSprayTime,
                                mWanderPoint};
    cVQMAutomatonFieldWriter writer(stream);
    tFireCrewSavedFields::ForEachField(std::as_const(fields), writer);
    return !stream.GetError();
}

bool cVQMZellFireCrew::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kFireCrewRecordVersion || !cVQMPedestrian::Read(stream))
        return false;
    // The members are assigned only after the reader has found every field sound, so a refused
    // record cannot leave them half replaced.
    tFireCrewSavedFields fields;
    cVQMAutomatonFieldReader reader(stream);
    tFireCrewSavedFields::ForEachField(fields, reader);
    if (!reader.IsSound())
        return false;
    // Another kind of automaton in the truck's place leaves the crew
    // without one.
    cJXAutoRefCount<cVQMFireTruck> truck;
    // The saved reference may be null, which must be ruled out before asking it for the truck's
    // interface.
    if (fields.truck)
        fields.truck->QueryInterface(cVQMFireTruck::kIID, truck.AsPPVoidParam());
    mpFireTruck = truck;
    mCompetence.SetFraction(fields.competence);
    mCompetenceLevel = fields.competenceLevel;
    mTargetsAcquired = fields.targetsAcquired;
    mbCrowdReactionPosted = fields.crowdReactionPosted;
    mHoseTarget = fields.hoseTarget;
    mfSprayTime = fields.sprayTime;
    mWanderPoint = fields.wanderPoint;
    return true;
}
