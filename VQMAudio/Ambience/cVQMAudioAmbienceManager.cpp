/*
 * Runs the ambience for the open city and ties the framework's ticks, the game's messages and the
 * sound system's events to it. A city init message reads the tuning, makes the layers and starts
 * the ticks; a city close takes them down. Listener messages set the area, and each tick lets the
 * sampler pick cells in it, whose occupants reach the layers through VisitOccupants and
 * HandleOccupant. Sound events enter through DoEvent and share only the waiting master volume with
 * the ticks. Init must come first, since it finds the services and subscribes.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceManager.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAudio/Ambience/VQMAmbienceScoreEvents.h"
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayer.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceManagerOccupantFilter.h"
#include "VQMAudio/Director/SFX.h"
#include "VQMAudio/Listener/cIVQMAudioListener.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/Scape/cIVQMAudioScapeManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
constexpr cHBPersistResourceKey kAmbienceTuningKey{0x6534284A, 0xCA25875D, 0x6A359C5C};
constexpr uint32 kIndustrialFilterClassID = 0x4A401BA7;

constexpr uint32 kAmbMsgCityInit = 0x26D31EC1;
constexpr uint32 kAmbMsgCityClose = 0x26D31EC2;
constexpr uint32 kAmbMsgListenerMoved = 0x8A4A69C7;
constexpr uint32 kAmbMsgLotCondition = 0xE99B3D4D;
constexpr uint32 kAmbMsgLotState = 0xE8BDA2E7;
constexpr uint32 kAmbMsgAutomatonCallback = 0x09D92FC3;
constexpr uint32 kAmbMsgRailwayCrossing = 0x8A878385;
constexpr uint32 kAmbMsgExemplarChanged = 0xC53D10AA;
constexpr uint32 kAmbMsgFocusChanged = 0x4348B111;
// Subscribe adds and removes exactly these. A type without its own case in DoMessage ends up in
// the occupant sounds' DoOccupantMessage.
constexpr uint32 kAmbienceSubscriptions[] = {kAmbMsgCityInit,
                                             kAmbMsgCityClose,
                                             kAmbMsgListenerMoved,
                                             cIVQMOccupant::kMsgInserted,
                                             cIVQMOccupant::kMsgRemoved,
                                             cIVQMOccupant::kMsgMoved,
                                             kAmbMsgLotCondition,
                                             kAmbMsgLotState,
                                             kAmbMsgAutomatonCallback,
                                             kAmbMsgRailwayCrossing,
                                             kAmbMsgExemplarChanged,
                                             kAmbMsgFocusChanged};

uint32 ScoreData(const cIHBMessage2Standard& message, int word)
{
    switch (word)
    {
    case 1:
        return uint32(message.GetData1());
    case 2:
        return uint32(message.GetData2());
    default:
        return uint32(message.GetData3());
    }
}

// Carries one score operation out on the player; false for an event that is
// not a score operation.
bool DoAmbienceScoreEvent(uint32 eventId, cITarnPlayer& player, const cIHBMessage2Standard& data)
{
    using namespace nVQMAmbienceScoreEvent;
    switch (eventId)
    {
    case kLoad:
        player.Init(cHBPersistResourceKey(ScoreData(data, 1), ScoreData(data, 2), ScoreData(data, 3)));
        return true;
    case kSetDistances:
        player.SetMinMaxDistance(ScoreData(data, 1), ScoreData(data, 2));
        return true;
    case kPlay:
        // Set before Play so that the score starts in the right mode; a nonzero first word means
        // head relative.
        player.SetHeadRelative(ScoreData(data, 1) != 0);
        player.Play();
        return true;
    case kSetVolume:
        player.SetVolume(int32(ScoreData(data, 1)));
        return true;
    case kSetPlayPercent:
        player.SetPlayPercent(int32(ScoreData(data, 1)));
        return true;
    case kFadeOut:
        player.FadeVolume(kFadeOutMs, 0, true);
        return true;
    case kRemove:
        player.Stop();
        player.Shutdown();
        return true;
    default:
        return false;
    }
}

cIHBFrameWork* AmbienceFrameWork()
{
    cIHBCOM* registry = ZADID();
    return registry ? registry->FrameWork() : nullptr;
}

int32 AmbienceZoom()
{
    int zoom = 0;
    int rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    return zoom;
}
} // namespace

// Every zoom level starts with the default radius, so AttentionRadius has five entries to index
// even before a tuning is read.
cVQMAudioAmbienceManager::cVQMAudioAmbienceManager()
    : mAttentionRadii(kZoomLevels, kDefaultAttentionRadius), mClock(&VQMAudioMonotonicMicroseconds),
      mLayerFactory(
          [](uint32 exemplarID)
          { return cJXAutoRefCount<cIVQMAudioAmbienceLayer>(new cVQMAudioAmbienceLayer(exemplarID)); })
{
}

cVQMAudioAmbienceManager::~cVQMAudioAmbienceManager()
{
    // Covers a manager destroyed without Shutdown, which could otherwise leave the message server
    // with a subscription for a dead object.
    if (mbSubscribed)
        Subscribe(false);
}

void cVQMAudioAmbienceManager::SetClock(tVQMAudioMicroClock clock)
{
    // Copied before the move below, which may leave the argument empty.
    mClock = clock;
    mSampler.SetClock(std::move(clock));
}

bool cVQMAudioAmbienceManager::Init()
{
    if (cIHBFrameWork* framework = AmbienceFrameWork())
        framework->AddSystemService(this);
    mpScape = JXFindSystemService<cIVQMAudioScapeManager, cIVQMAudioScapeManager::kIID,
                                  cIVQMAudioScapeManager::kServiceID>();
    mpSoundSystem = JXFindSystemService<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID>();
    if (!mpScape || !mpSoundSystem)
        return false;
    mpSoundSystem->RegisterEventHandler(this);
    Subscribe(true);
    // Cleared first, so that with no registry the check below sees null and not a filter kept from
    // an earlier Init.
    mpIndustrialFilter = nullptr;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(kIndustrialFilterClassID, cIVQMAmbienceOccupantFilter::kIID,
                                 mpIndustrialFilter.AsPPVoidParam());
    if (!mpIndustrialFilter)
        return false;
    mLastTick = mClock();
    mbEnabled = true;
    // The game may have opened its first city before the audio started, and
    // that city's init message went out before the subscription.
    if (WL::spCity && WL::spOccupantManager)
        HandleCityInit();
    return true;
}

bool cVQMAudioAmbienceManager::Shutdown()
{
    if (cIHBFrameWork* framework = AmbienceFrameWork())
        framework->RemoveSystemService(this);
    if (mpSoundSystem)
        mpSoundSystem->UnregisterEventHandler(this);
    if (mbSubscribed)
        Subscribe(false);
    mSampler.RemoveAllLayers();
    mpScape = nullptr;
    mpSoundSystem = nullptr;
    mpIndustrialFilter = nullptr;
    return true;
}

bool cVQMAudioAmbienceManager::Subscribe(bool on)
{
    cIHBMessageServer2* messages = JX::MS2();
    if (!messages)
        return false;
    for (uint32 type : kAmbienceSubscriptions)
    {
        if (on)
            messages->AddNotification(this, type);
        else
            messages->RemoveNotification(this, type);
    }
    // Changed only after the calls went out. Without a message server the flag keeps its old value
    // and still tells Shutdown and the destructor what is subscribed.
    mbSubscribed = on;
    return true;
}

void cVQMAudioAmbienceManager::ReadTuningValues()
{
    // Held in a local so that the exemplar lives while ReadTuning uses its holder. A missing
    // exemplar gives a null holder, which means default radii and no layers.
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(kAmbienceTuningKey);
    ReadTuning(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

void cVQMAudioAmbienceManager::ReadTuning(const cIKZPropertyHolder* tuning)
{
    std::vector<float> radii;
    mLayerIDs.clear();
    if (tuning)
    {
        cKZPropertyHelp::GetPropertyValue(tuning, kPropAttentionRadii, radii);
        cKZPropertyHelp::GetPropertyValue(tuning, kPropLayerIDs, mLayerIDs);
    }
    // A short list leaves the nearer levels at the default.
    radii.resize(kZoomLevels, kDefaultAttentionRadius);
    // Radii of {300, 200} end as {300, 200, 70, 70, 70}, and a list of seven is cut to five.
    // AttentionRadius relies on this fixed length.
    mAttentionRadii = radii;
}

float cVQMAudioAmbienceManager::AttentionRadius(int32 zoom) const
{
    // Zoom -1 uses level 0 and zoom 9 uses level 4. The clamp works on the signed value, as -1
    // cast to size_t first would be a huge index.
    return mAttentionRadii[size_t(std::clamp<int32>(zoom, 0, kZoomLevels - 1))];
}

// Appends one layer per ID, in tuning order, to those the sampler holds, so a city init counts on
// the sampler being empty. An ID that yields no layer, or whose layer fails Init, is skipped and
// the rest go on.
void cVQMAudioAmbienceManager::CreateLayers()
{
    for (uint32 id : mLayerIDs)
    {
        const cJXAutoRefCount<cIVQMAudioAmbienceLayer> layer =
            mLayerFactory ? mLayerFactory(id) : cJXAutoRefCount<cIVQMAudioAmbienceLayer>();
        if (!layer || !layer->Init())
            continue;
        // Later changes come as master volume events; a new layer has seen none, so it takes its
        // level from the preferences.
        layer->SetScoreMasterVolume(StartingMasterVolume());
        mSampler.AddLayer(layer);
    }
}

uint32 cVQMAudioAmbienceManager::StartingMasterVolume() const
{
    if (!WL::spPreferences || !WL::spPreferences->mAudio.mbSoundOn)
        return 0;
    // A stored -1 would turn into 4294967295 in the cast; it counts as silence.
    return uint32(std::max<int32>(WL::spPreferences->mAudio.mSoundVolume, 0));
}

// The order matters. The tuning supplies the layer IDs that CreateLayers walks, the occupant
// manager and the city rectangle must be known before UpdateAttentionRect works out the cells, and
// the occupant sounds get their services before TrackCityOccupants. Runs for the city message, or
// from Init when a city is already open.
bool cVQMAudioAmbienceManager::HandleCityInit()
{
    ReadTuningValues();
    CreateLayers();
    mpOccupants = WL::spOccupantManager;
    if (mpOccupants && WL::spCity)
    {
        float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        mpOccupants->StandardCityCellToPosition(0, 0, x0, z0);
        // The last cell has index count - 1: a city of 64 by 64 cells asks for cell 63, 63.
        mpOccupants->StandardCityCellToPosition(WL::spCity->CellCountX() - 1, WL::spCity->CellCountZ() - 1,
                                                x1, z1);
        mCityRect = {x0, z0, x1, z1};
    }
    UpdateAttentionRect();
    mpOccupantFilter = new cVQMAudioAmbienceManagerOccupantFilter;
    mSampler.Restart();
    if (cIHBFrameWork* framework = AmbienceFrameWork())
        framework->AddToTick(this);
    cVQMAudioOccupantSounds::tServices services;
    services.sounds = mpSoundSystem;
    services.industrial = mpIndustrialFilter;
    services.lots = WL::spLotManager;
    services.occupants = mpOccupants;
    services.clock = WL::sp24HourClock;
    services.callbacks = this;
    mOccupantSounds.Attach(services);
    mOccupantSounds.TrackCityOccupants();
    // Read at the end, so the time spent setting up the city is not counted into the first tick.
    mLastTick = mClock();
    mbEnabled = true;
    return true;
}

// Ticks are switched off first, so none runs on a half-closed city. The occupant manager is a
// plain pointer that holds no reference, so it must be dropped with the city.
void cVQMAudioAmbienceManager::HandleCityClose()
{
    mbEnabled = false;
    if (cIHBFrameWork* framework = AmbienceFrameWork())
        framework->RemoveFromTick(this);
    mSampler.RemoveAllLayers();
    // The alarms and the count belong to the city's occupants, which go
    // with it.
    mOccupantSounds.CityClosed();
    mOccupantSounds.Attach({});
    mpOccupants = nullptr;
    mpOccupantFilter = nullptr;
}

// With a radius of 70, a focus at x = 100 reaches from 30 to 170; a focus at x = 20 in a city that
// starts at 0 reaches from 0 to 90.
VQMRect<float> cVQMAudioAmbienceManager::AttentionRect(float focusX, float focusZ, float radius,
                                                       const VQMRect<float>& city)
{
    VQMRect<float> rect;
    rect.IntersectRect({focusX - radius, focusZ - radius, focusX + radius, focusZ + radius}, city);
    return rect;
}

VQMRect<int32> cVQMAudioAmbienceManager::AttentionCells(const VQMRect<float>& metres,
                                                        const cIVQMOccupantManager& occupants,
                                                        int32 cellCountX, int32 cellCountZ)
{
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    occupants.PositionToStandardCityCell(metres.x1, metres.z1, x1, z1);
    occupants.PositionToStandardCityCell(metres.x2, metres.z2, x2, z2);
    x1 = std::max(x1, 0);
    z1 = std::max(z1, 0);
    x2 = std::min(x2, cellCountX - 1);
    z2 = std::min(z2, cellCountZ - 1);
    // Clears the lowest bit: cells 3 to 9 become 2 to 8, and the block that starts at 8 still
    // covers 9. In a city 64 cells wide, a far corner at 70 is first held at 63 and then becomes
    // 62.
    const auto even = [](int32 value) { return value & ~1; };
    return {even(x1), even(z1), even(x2), even(z2)};
}

// Called at city init and for listener messages, so a new zoom or new radii show up with the next
// listener message. The sampler gets the focus and the ear even with no city; the attention
// rectangle needs one for its bounds and its cell lookup.
void cVQMAudioAmbienceManager::UpdateAttentionRect()
{
    cQ3DVector3 focus;
    cQ3DVector3 ear;
    if (cIVQMAudioListener* listener = SFX::Listener())
    {
        focus = listener->GetTarget();
        ear = listener->GetPosition();
    }
    mSampler.SetListener(focus, ear);
    if (!mpOccupants || !WL::spCity)
        return;
    const VQMRect<float> metres = AttentionRect(focus.x, focus.z, AttentionRadius(AmbienceZoom()), mCityRect);
    mSampler.SetAttention(
        metres, AttentionCells(metres, *mpOccupants, WL::spCity->CellCountX(), WL::spCity->CellCountZ()));
}

bool cVQMAudioAmbienceManager::OnTick(uint32)
{
    if (!mbEnabled)
        return true;
    const uint64 now = mClock();
    // Microseconds to whole milliseconds: 16700 becomes 16.
    const uint32 elapsedMs = uint32((now - mLastTick) / 1000);
    mLastTick = now;
    mOccupantSounds.UpdateAlarms();
    mSampler.Tick(elapsedMs, [this](const VQMRect<int32>& cells) { VisitOccupants(cells); });
    return true;
}

void cVQMAudioAmbienceManager::VisitOccupants(const VQMRect<int32>& cells)
{
    if (!mpOccupants || !mpOccupantFilter)
        return;
    const int low[2] = {cells.x1, cells.z1};
    const int high[2] = {cells.x2, cells.z2};
    mpOccupants->IterateOccupantsByStandardCityCell(&VisitOccupant, this, low, high,
                                                    mpOccupantFilter.operator->());
}

// The void pointer must be the exact cVQMAudioAmbienceManager that VisitOccupants passes. The
// class has several bases, so a pointer to one of them could hold another address and the cast
// would go astray.
bool cVQMAudioAmbienceManager::VisitOccupant(cIVQMOccupant* occupant, void* manager)
{
    cJXAutoRefCount<cVQMAudioAmbienceManager> self(static_cast<cVQMAudioAmbienceManager*>(manager));
    return self->HandleOccupant(occupant);
}

// Hands one visible occupant to every layer. False comes back only when there is no scape manager;
// a null or invisible occupant is skipped with true, like one that was handled.
bool cVQMAudioAmbienceManager::HandleOccupant(cIVQMOccupant* occupant)
{
    if (!mpScape)
        return false;
    if (!occupant || !occupant->IsFlagSet(cIVQMOccupant::kFlagVisible))
        return true;
    for (size_t i = 0; i < mSampler.LayerCount(); ++i)
        mSampler.Layer(i)->HandleOccupant(occupant);
    return true;
}

void cVQMAudioAmbienceManager::HandleFocusChange(bool hasFocus)
{
    mSampler.SetFocus(hasFocus);
}

bool cVQMAudioAmbienceManager::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) ||
        !standard)
        return false;
    switch (message->GetType())
    {
    case kAmbMsgCityInit:
        return HandleCityInit();
    case kAmbMsgCityClose:
        HandleCityClose();
        return false;
    case kAmbMsgListenerMoved:
        UpdateAttentionRect();
        return true;
    case kAmbMsgExemplarChanged:
        // The layers already made stay until the next city.
        ReadTuningValues();
        return true;
    case kAmbMsgFocusChanged:
        HandleFocusChange(standard->GetData1() != 0);
        return true;
    case kAmbMsgAutomatonCallback:
        mOccupantSounds.HandleAutomatonMessage(*standard);
        return true;
    case kAmbMsgRailwayCrossing:
        mOccupantSounds.HandleRailwayCrossingMessage(*standard);
        return true;
    default:
        // The occupants' own, and their lots' conditions.
        mOccupantSounds.DoOccupantMessage(*standard);
        return true;
    }
}

// Apart from the waiting master volume this touches no state that the ticks use, because it may
// run on another thread. A score event carries its player as the attached object; an event with no
// object, or with one that is no player, is left unhandled with false.
bool cVQMAudioAmbienceManager::DoEvent(cIHBSndEventStd* event)
{
    cIHBMessage2Standard* data = event ? event->AsMessage2Standard() : nullptr;
    if (!data)
        return false;
    if (event->GetEventId() == nVQMSoundEvent::kSetMasterVolume)
    {
        // Arrives on the sender's thread; the layers take it at the next
        // tick. Every handler sees this event.
        mSampler.PostMasterVolume(uint32(data->GetData1()));
        return false;
    }
    cIHBUnknown* object = data->GetIHBUnknown();
    cJXAutoRefCount<cITarnPlayer> player;
    if (!object || !object->QueryInterface(cITarnPlayer::kIID, player.AsPPVoidParam()) || !player)
        return false;
    return DoAmbienceScoreEvent(event->GetEventId(), *player, *data);
}
