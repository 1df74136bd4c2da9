/*
 * Sets up the traffic manager for vehicles, with its ids, layers, message subscriptions, and
 * limits on count and zoom. Init starts the base, subscribes and then applies the limits; Shutdown
 * unsubscribes first and stops the base last. The limits come from the tuning and are then
 * overwritten from the render properties, so the order of those two calls in Init matters. Two
 * layers take their density and rate from the vehicle tuning, the others from the base.
 */
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

cVQMVehicleManager::cVQMVehicleManager()
{
    mExemplarType = kVehicleExemplarType;
    mDefaultAutomataGroup = kVehicleGroup;
    mDefaultClassID = cVQMVehicle::kCLSID;
    mDefaultPathType = kVehiclePathType;
    mTravelType = kVehicleTravelType;
    mfCrimeFactor = kVehicleCrimeFactor;
    SetLayers({1, 2, 3, 5, 4, 7, 6, 8, 9, 10});
}

cVQMVehicleManager::~cVQMVehicleManager() = default;

bool cVQMVehicleManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID || !out)
        return cVQMTrafficAutomataManager::QueryInterface(iid, out);
    *out = this;
    // The caller receives a counted reference and has to release it.
    AddRef();
    return true;
}

bool cVQMVehicleManager::Init()
{
    if (mbVehicleInitialized)
        return true;
    // Set before the work below, so a second Init returns early and doesn't subscribe again.
    mbVehicleInitialized = true;
    cVQMTrafficAutomataManager::Init();
    SubscribeVehicleMessages(true);
    HandleTuningParametersChanged();
    HandleRenderPropertiesChanged();
    return true;
}

bool cVQMVehicleManager::Shutdown()
{
    if (!mbVehicleInitialized)
        return true;
    SubscribeVehicleMessages(false);
    if (mpFrequencyOverlay)
        mpFrequencyOverlay->Shutdown();
    mpFrequencyOverlay = nullptr;
    cVQMTrafficAutomataManager::Shutdown();
    mbVehicleInitialized = false;
    return true;
}

void cVQMVehicleManager::SubscribeVehicleMessages(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Both directions walk the same list, so each type added by Init is taken off again by
    // Shutdown.
    for (uint32 type : kVehicleMessages)
        on ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

bool cVQMVehicleManager::AddAutomaton(cIVQMAutomaton* automaton)
{
    if (automaton)
        return cVQMTrafficAutomataManager::AddAutomaton(automaton);
    // This limit holds for vehicles made here; an automaton passed in goes to the base without it.
    if (int32(GetAutomataCount()) >= mMaxCount)
        return false;
    // The local reference keeps the new vehicle alive during the call and frees it if the base
    // takes no reference of its own.
    cJXAutoRefCount<cVQMVehicle> vehicle(new cVQMVehicle(this, cHBPersistResourceKey{}));
    return cVQMTrafficAutomataManager::AddAutomaton(vehicle);
}

bool cVQMVehicleManager::DoAnimationTick(uint32 tick, float milliseconds)
{
    const bool ticked = cVQMTrafficAutomataManager::DoAnimationTick(tick, milliseconds);
    UpdateCameraFollow(milliseconds);
    return ticked;
}

bool cVQMVehicleManager::IsVehicleTuningLayer(uint32 layer)
{
    return layer == 1 || layer == 7;
}

cVQMResponseCurve* cVQMVehicleManager::GetEdgeDensityCurve(uint32 layer)
{
    if (IsVehicleTuningLayer(layer))
        return &sTuningParams.mDensityCurveA;
    return cVQMTrafficAutomataManager::GetEdgeDensityCurve(layer);
}

float cVQMVehicleManager::GetMaxAutosPerSecond(uint32 layer)
{
    if (IsVehicleTuningLayer(layer))
        return sTuningParams.mfDensityRateA;
    return cVQMTrafficAutomataManager::GetMaxAutosPerSecond(layer);
}

bool cVQMVehicleManager::HandleTuningParametersChanged()
{
    SetMaxCount(int32(sTuningParams.mMaxVehicles));
    // Stored one lower than the tuning gives it, so 3 becomes 2. The setting has to be at least 1,
    // as the result goes into an unsigned byte.
    mMinZoom = uint8(sTuningParams.mVehicleMinZoom - 1);
    return true;
}

// The render properties scale the tuning's count down for slower machines;
// a tie rounds to the even count.
void cVQMVehicleManager::HandleRenderPropertiesChanged()
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return;
    const float share = properties->FloatValue(cIVQMRenderProperties::kMaxVehiclePct);
    // A tuning count of 5 at a share of 0.5 gives 2.5 and so 2, while 7 gives 3.5 and so 4.
    SetMaxCount(int32(std::nearbyint(float(sTuningParams.mMaxVehicles) * share)));
    mMinZoom = uint8(properties->IntValue(cIVQMRenderProperties::kMinVehicleZoom) - 1);
    int zoom = 0;
    int rotation = 0;
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
        view->GetZoomAndRotation(zoom, rotation);
    // Comes last so that the handler runs with the new mMinZoom in place. Without view utilities
    // the zoom passed is 0.
    HandleViewZoomChanged(zoom, -1);
}
