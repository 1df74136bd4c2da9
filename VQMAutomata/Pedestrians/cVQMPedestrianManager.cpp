/*
 * Manages the pedestrian population: sets its limits from tuning and render properties, supplies
 * densities per layer, and sends people out of new buildings. It listens for crowd reaction
 * messages, passes them to the pedestrians near the occupant and posts the number that reacted.
 * Whatever it does not handle itself goes to the base manager. Init and Shutdown form a pair
 * guarded by one flag, which keeps the message registration balanced.
 */
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <vector>

namespace
{
// The populate layers the pedestrians walk, in the order they are scanned.
constexpr uint32 kPedestrianLayerA = 1;
// Shares its density curve and rate with the other pedestrian layer through
// IsPedestrianDensityLayer; the crime layer is left to the base.
constexpr uint32 kPedestrianLayerB = 7;
// The layers whose densities come from the pedestrian tuning.
bool IsPedestrianDensityLayer(uint32 layer)
{
    return layer == kPedestrianLayerA || layer == kPedestrianLayerB;
}
// A composite commotion of 50 adds one whole unit to the multiplier.
constexpr float kCommotionDivisor = 50.0f;
// Crowds from a new building come out within two cells of it.
constexpr uint8 kNewBuildingDistance = 2;
constexpr uint32 kNewBuildingFlags = 2;
} // namespace

cVQMPedestrianManager::cVQMPedestrianManager()
{
    // These defaults are what tells this manager apart from others built on the same base. The
    // layers are given in scanning order, with the crime layer last.
    mExemplarType = kExemplarKind;
    mDefaultAutomataGroup = kDefaultGroup;
    mDefaultClassID = kPedestrianCLSID;
    mDefaultPathType = kPathType;
    SetLayers({kPedestrianLayerA, kPedestrianLayerB, kCrimeLayer});
    mfCrimeFactor = 1.0f;
}

bool cVQMPedestrianManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMTrafficAutomataManager::QueryInterface(iid, out);
    *out = this;
    // The caller gets a counted reference and must release it.
    AddRef();
    return true;
}

bool cVQMPedestrianManager::Init()
{
    // A second Init succeeds without registering for the message again. The flag is set before the
    // base Init runs.
    if (mbPedestriansInitialized)
        return true;
    mbPedestriansInitialized = true;
    cVQMTrafficAutomataManager::Init();
    if (cIHBMessageServer2* server = WL::spMS2)
        server->AddNotification(this, kMsgCrowdReaction);
    // The order matters: tuning sets the maximum and the least zoom, then the render properties
    // overwrite both. With no render properties the tuning values remain.
    HandleTuningParametersChanged();
    HandleRenderPropertiesChanged();
    return true;
}

bool cVQMPedestrianManager::Shutdown()
{
    if (!mbPedestriansInitialized)
        return true;
    // Cleared first, so a repeated Shutdown returns at once and a later Init can register again.
    mbPedestriansInitialized = false;
    if (cIHBMessageServer2* server = WL::spMS2)
        server->RemoveNotification(this, kMsgCrowdReaction);
    return cVQMTrafficAutomataManager::Shutdown();
}

bool cVQMPedestrianManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    // Consumed here and not passed to the base manager.
    if (message->GetType() == kMsgCheatCode)
        return true;
    if (message->GetType() != kMsgCrowdReaction)
        return cVQMTrafficAutomataManager::DoMessage(message);
    // The message type has been checked by now, and the cast relies on it: this type must be sent
    // as a standard message.
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    cJXAutoRefCount<cIVQMOccupant> occupant;
    // An object that is no occupant leaves the reference null, and the message is then dropped but
    // still reported as handled.
    if (cIHBUnknown* object = standard.GetIHBUnknown())
        object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam());
    if (occupant)
        HandleCrowdReactionEvent(occupant, uint32(standard.GetData1()), float(standard.GetData2()));
    return true;
}

bool cVQMPedestrianManager::AddAutomaton(cIVQMAutomaton* automaton)
{
    cJXAutoRefCount<cIVQMAutomaton> made;
    if (!automaton)
    {
        // The limit is tested only for a pedestrian made here; one handed in goes straight to the
        // base.
        if (int32(mAutomataCount) >= mMaxCount)
            return false;
        // The local reference owns the new pedestrian during the base call. If the base keeps no
        // reference of its own, the pedestrian is freed on return.
        made = new cVQMPedestrian(this, cHBPersistResourceKey());
        automaton = made;
    }
    return cVQMTrafficAutomataManager::AddAutomaton(automaton);
}

void cVQMPedestrianManager::HandleNewBuilding(cIVQMOccupant* building)
{
    cVQMTrafficAutomataManager::HandleNewBuilding(building);
    const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    std::vector<uint32> groups;
    // A building without the groups property sends nobody out.
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropertyNewBuildingGroups, groups))
        return;
    std::vector<uint8> counts;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyNewBuildingCounts, counts);
    // The limit is tested again before each group, so a full street stops the remaining groups.
    for (size_t index = 0; index < groups.size() && int32(mAutomataCount) < mMaxCount; ++index)
    {
        // A group without a count of its own sends one. With three groups and counts of {4}, the
        // groups send 4, 1 and 1.
        const uint32 count = index < counts.size() ? counts[index] : 1;
        DispatchResponseAutomata(groups[index], building, count, false, kNewBuildingDistance,
                                 kNewBuildingFlags);
    }
}

bool cVQMPedestrianManager::HandleTuningParametersChanged()
{
    SetMaxCount(int32(sTuningParams.mMaxPedestrians));
    mMinZoom = sTuningParams.mPedestrianMinZoom;
    return true;
}

void cVQMPedestrianManager::HandleRenderPropertiesChanged()
{
    // Without render properties, the limits already in place stay.
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return;
    // By index, as the vehicle manager reads its own: the names the table
    // finds drop the "k" of the properties' registrations, so "kMaxPedPct"
    // by name would find nothing and read as 0.
    const float share = properties->FloatValue(cIVQMRenderProperties::kMaxPedPct);
    // Halves go to the even neighbour, as the default rounding mode does.
    SetMaxCount(int32(std::nearbyint(float(sTuningParams.mMaxPedestrians) * share)));
    // 0 wraps to 255, which no zoom level reaches: no pedestrians at all.
    mMinZoom = uint8(properties->IntValue(cIVQMRenderProperties::kMinPedZoom) - 1);
    // The least zoom may just have changed, so the current zoom is put through the zoom handler
    // again to apply it. Without a view, zoom 0 is used.
    int zoom = 0;
    int rotation = 0;
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
        view->GetZoomAndRotation(zoom, rotation);
    HandleViewZoomChanged(zoom, -1);
}

cVQMResponseCurve* cVQMPedestrianManager::GetEdgeDensityCurve(uint32 layer)
{
    if (IsPedestrianDensityLayer(layer))
        return &sTuningParams.mDensityCurveF;
    return cVQMTrafficAutomataManager::GetEdgeDensityCurve(layer);
}

float cVQMPedestrianManager::GetMaxAutosPerSecond(uint32 layer)
{
    if (IsPedestrianDensityLayer(layer))
        return sTuningParams.mfDensityRateF;
    return cVQMTrafficAutomataManager::GetMaxAutosPerSecond(layer);
}

float cVQMPedestrianManager::GetCommotionMultiplier(cIVQMNetworkOccupant* piece, uint32)
{
    // Commotion counts only during an emergency pause. A composite of 25 then gives 1.5; without a
    // piece, an occupant or a controller manager the result stays 1.
    if (!mbEmergencyPaused)
        return 1.0f;
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    const float commotion = mpControllerManager && occupant
                                ? mpControllerManager->GetCompositeAttractionCommotion(occupant)
                                : 0.0f;
    return 1.0f + commotion / kCommotionDivisor;
}

uint32 cVQMPedestrianManager::HandleCrowdReactionEvent(cIVQMOccupant* occupant, uint32 kind, float radius)
{
    // Returns before the answer is posted, so a null occupant produces no message.
    if (!occupant)
        return 0;
    float centre[3] = {};
    occupant->GetPosition(centre);
    const cQ3DVector3 point{centre[0], centre[1], centre[2]};
    uint32 reacted = 0;
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        // Declared inside the loop, so each pedestrian's reference is released before the next
        // automaton is asked.
        cJXAutoRefCount<cVQMPedestrian> pedestrian;
        // The list may hold automata of other classes; the query by class ID passes over them, as
        // the flag test does those ignoring attractors.
        if (!automaton || !automaton->QueryInterface(cVQMPedestrian::kCLSID, pedestrian.AsPPVoidParam()) ||
            !pedestrian || pedestrian->CheckAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors))
            continue;
        float position[3] = {};
        pedestrian->GetPosition(position);
        const cQ3DVector3 offset = cQ3DVector3{position[0], position[1], position[2]} - point;
        // The distance includes height, and a pedestrian exactly at the radius is left out. Only
        // those whose own handler reports a reaction are counted.
        if (offset.GetLength() < radius && pedestrian->HandleCrowdReactionEvent(point, kind))
            ++reacted;
    }
    // Posted even when nobody reacted, so a listener still gets its answer, with a count of 0.
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgCrowdReactionDone);
        message->SetIHBUnknown(occupant);
        message->SetData1(kind);
        message->SetData2(reacted);
        server->MessagePost(message, false);
    }
    return reacted;
}
