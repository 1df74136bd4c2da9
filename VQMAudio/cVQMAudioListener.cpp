/*
 * Keeps the sound system's 3D listener in step with the game's view. Init subscribes to the city
 * and tuning messages; when a city is initialised the listener takes the sound system, subscribes
 * to view changes and reads its tuning. From then on each view message leads to UpdateListener,
 * which works out a target on the ground, places the listener above it and announces larger camera
 * moves. Closing the city undoes the city part, and Shutdown the rest.
 */
#include "VQMAudio/cVQMAudioListener.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// Shared by all listeners; holds the default tuning's distances until _CalculateZoomValues
// replaces them.
cVQMAudioListenerTuning::tLevels cVQMAudioListener::afZoomDistances =
    cVQMAudioListenerTuning().ZoomDistances();

bool cVQMAudioListener::IsFinitePoint(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A direction of no length, or not a number, is no direction.
bool cVQMAudioListener::UnitOf(const cQ3DVector3& v, cQ3DVector3& out)
{
    const float length = v.GetLength();
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    out = v * (1.0f / length);
    // A tiny length can make its reciprocal overflow, so the result is checked as well.
    return IsFinitePoint(out);
}

cVQMAudioListener::cVQMAudioListener() = default;

cVQMAudioListener::~cVQMAudioListener()
{
    Shutdown();
}

bool cVQMAudioListener::Init()
{
    return Init(JX::MS2());
}

bool cVQMAudioListener::Init(cIHBMessageServer2* messages)
{
    // A second Init keeps the first message server and adds no second set of notifications.
    if (mbInitialised)
        return true;
    mpMessageServer = messages;
    Subscribe(true, {kMsgCityInitialised, kMsgCityClosing, kMsgExemplarChanged});
    mbInitialised = true;
    return true;
}

bool cVQMAudioListener::Shutdown()
{
    if (!mbInitialised)
        return true;
    Subscribe(false, {kMsgCityInitialised, kMsgCityClosing, kMsgExemplarChanged});
    // A held sound system means the view messages are subscribed: the two are set up and undone
    // together. Both removals need the message server, so it is released after them.
    if (mpSoundSystem)
        SubscribeCity(false);
    mpMessageServer = nullptr;
    mpSoundSystem = nullptr;
    mbInitialised = false;
    return true;
}

void cVQMAudioListener::Subscribe(bool on, std::initializer_list<uint32> types)
{
    // A null server is accepted by Init; subscribing then does nothing.
    if (!mpMessageServer)
        return;
    for (uint32 type : types)
    {
        if (on)
            mpMessageServer->AddNotification(this, type);
        else
            mpMessageServer->RemoveNotification(this, type);
    }
}

void cVQMAudioListener::SubscribeCity(bool on)
{
    Subscribe(on, {kMsgViewRotatedOrZoomed, kMsgViewScrolled});
}

// Returns a copy made under the lock. GetTarget locks separately, so a pair of calls can straddle
// a move.
cQ3DVector3 cVQMAudioListener::GetPosition() const
{
    std::lock_guard<std::mutex> lock(mPlaceLock);
    return mPosition;
}

cQ3DVector3 cVQMAudioListener::GetTarget() const
{
    std::lock_guard<std::mutex> lock(mPlaceLock);
    return mTarget;
}

// Leaves the zoom distances alone; callers follow it with _CalculateZoomValues.
bool cVQMAudioListener::_ReadTuningValues()
{
    const bool found = mTuning.Read();
    ApplyRolloffFactor();
    return found;
}

void cVQMAudioListener::ReadTuning(const cIKZPropertyHolder* tuning)
{
    mTuning.Read(tuning);
    ApplyRolloffFactor();
    _CalculateZoomValues();
}

void cVQMAudioListener::ApplyRolloffFactor()
{
    // Nothing is lost without a sound system, since the tuning is read again once a city brings
    // one.
    if (!mpSoundSystem)
        return;
    if (cIHBSnd3DListenerEx* listener = mpSoundSystem->AsIHBSnd3DListenerEx())
        listener->SetRolloffFactor(mTuning.GetRolloffFactor());
}

void cVQMAudioListener::_CalculateZoomValues()
{
    afZoomDistances = mTuning.ZoomDistances();
}

bool cVQMAudioListener::UpdateListener()
{
    // CentredTarget uses the occupant manager unchecked, so this test has to come first.
    if (!WL::OccupantManager())
        return false;
    const cIVQMViewUtilities* view = WL::ViewUtilities();
    if (!view || !mpSoundSystem)
        return true;
    int zoom = 0;
    int rotation = 0;
    view->GetZoomAndRotation(zoom, rotation);
    // The zoom indexes both the distances and the move thresholds.
    zoom = std::clamp(zoom, 0, cVQMAudioListenerTuning::kZoomLevels - 1);
    const cQ3DVector3 camera = view->GetCameraPosition();
    cQ3DVector3 target = CentredTarget(*view, zoom);
    cQ3DVector3 direction;
    // Taken before RaiseToSea, which needs the line of sight to slide the target along.
    UnitOf(target - camera, direction);
    const cQ3DVector3 right = direction.cross(view->GetCameraUp());
    RaiseToSea(target, camera, direction);
    // Straight above the target, whatever the camera's angle; the height depends on the zoom
    // alone.
    const cQ3DVector3 position = target + cQ3DVector3{0.0f, afZoomDistances[zoom], 0.0f};
    // A position that is not finite leaves the listener where it was.
    if (IsFinitePoint(position) && IsFinitePoint(target))
        Place(position, target, right);
    AnnounceMove(camera, zoom);
    return true;
}

cQ3DVector3 cVQMAudioListener::CentredTarget(const cIVQMViewUtilities& view, int zoom) const
{
    cQ3DVector3 target = view.GetLookAtPosition();
    const cIVQMCity* city = WL::City();
    // At zooms 0 and 1 the listener sits over the middle of the city instead of the point looked
    // at. An extent of 1024 by 2048 gives x 512 and z 1024, with the look-at height kept.
    if (zoom > 1 || !city)
        return target;
    float extentX = 0.0f;
    float extentZ = 0.0f;
    WL::OccupantManager()->StandardCityCellToPosition(city->CellCountX(), city->CellCountZ(), extentX,
                                                      extentZ);
    target.x = extentX * 0.5f;
    target.z = extentZ * 0.5f;
    return target;
}

void cVQMAudioListener::RaiseToSea(cQ3DVector3& target, const cQ3DVector3& camera,
                                   const cQ3DVector3& direction)
{
    const cITRNTerrain* terrain = WL::Terrain();
    if (!terrain || !(terrain->GetSeaLevel() > target.y))
        return;
    const float origin[3] = {camera.x, camera.y, camera.z};
    const float ray[3] = {direction.x, direction.y, direction.z};
    // The plane y = sea level. With the camera at height 300, the target at 100 and the sea at
    // 200, the target moves to halfway along the line between them. If the ray does not meet the
    // plane, the target stays.
    const float plane[4] = {0.0f, 1.0f, 0.0f, -terrain->GetSeaLevel()};
    float surface[3] = {};
    if (VQMGeometryUtilities::RayIntersectsPlane(origin, ray, plane, surface))
        target = {surface[0], surface[1], surface[2]};
}

void cVQMAudioListener::Place(const cQ3DVector3& position, const cQ3DVector3& target,
                              const cQ3DVector3& right)
{
    {
        // Held only for the two members that the getters read, not during the calls into the sound
        // system.
        std::lock_guard<std::mutex> lock(mPlaceLock);
        mPosition = position;
        mTarget = target;
    }
    cQ3DVector3 front;
    cQ3DVector3 top;
    // Both vectors must be valid before either is stored. Otherwise, as when a zoom distance of 0
    // leaves front without length, the last good orientation is kept.
    if (UnitOf(target - position, front) && UnitOf(-right.cross(front), top))
    {
        mFront = front;
        mTop = top;
    }
    // Relies on UpdateListener having checked that there is a sound system.
    cIHBSnd3DListener* listener = mpSoundSystem->AsIHBSnd3DListener();
    if (!listener)
        return;
    listener->SetOrientation(mFront.x, mFront.y, mFront.z, mTop.x, mTop.y, mTop.z);
    listener->SetPosition(position.x, position.y, position.z);
}

void cVQMAudioListener::AnnounceMove(const cQ3DVector3& camera, int zoom)
{
    // Compares squared distance, measured from the last announced camera position, so small moves
    // add up. With a threshold of 100, a step of 6 gives 36 and is passed over; a second step the
    // same way gives 144 and is announced.
    if (!((mLastCameraPosition - camera).dot(mLastCameraPosition - camera) >
          mTuning.GetMoveThresholds()[zoom]))
        return;
    mLastCameraPosition = camera;
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgListenerMoved);
    message->SetIHBUnknown(static_cast<cIVQMAudioListener*>(this));
    message->SetData1(reinterpret_cast<uintptr_t>(&mPosition));
    mpMessageServer->MessagePost(message, false);
}

// Tells the sound system's event handlers about new tuning; without a sound system, or if the
// event cannot be made, nothing is posted.
void cVQMAudioListener::PostTuningChanged()
{
    if (!mpSoundSystem)
        return;
    cJXAutoRefCount<cIHBSndEventStd> event;
    if (mpSoundSystem->EventCreate(kEventTuningChanged, cIHBSndEventStd::kIID, event.AsPPVoidParam(), 0, 0, 0,
                                   0) &&
        event)
        mpSoundSystem->PostEvent(event);
}

bool cVQMAudioListener::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    switch (message->GetType())
    {
    case kMsgViewRotatedOrZoomed:
    case kMsgViewScrolled:
        UpdateListener();
        break;
    case kMsgExemplarChanged:
        // New values must be in place before the event goes out and before the listener is placed
        // again with them.
        _ReadTuningValues();
        _CalculateZoomValues();
        PostTuningChanged();
        UpdateListener();
        break;
    case kMsgCityInitialised:
    case kMsgCityClosing:
        HandleCityInitShutdownMessages(message);
        break;
    default:
        break;
    }
    return true;
}

bool cVQMAudioListener::HandleCityInitShutdownMessages(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // The message only has to offer this interface; its type is still read from the original
    // pointer.
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return false;
    if (message->GetType() == kMsgCityClosing)
    {
        // Must precede the release, because a held sound system is the sign that the view messages
        // are subscribed.
        if (mpSoundSystem)
            SubscribeCity(false);
        mpSoundSystem = nullptr;
        return true;
    }
    if (message->GetType() != kMsgCityInitialised)
        return false;
    // If a city is initialised with no closing before it, the old notifications go first, so none
    // is added twice.
    if (mpSoundSystem)
        SubscribeCity(false);
    mpSoundSystem = WL::SS();
    if (!mpSoundSystem)
        return false;
    // The steps below need the sound system just taken: reading the tuning sets its rolloff
    // factor, and UpdateListener places its listener with the new zoom distances.
    SubscribeCity(true);
    _ReadTuningValues();
    _CalculateZoomValues();
    UpdateListener();
    return true;
}
