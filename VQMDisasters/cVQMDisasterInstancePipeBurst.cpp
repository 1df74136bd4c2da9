/*
 * Runs a disaster that travels along connected water pipes. Init starts a leak at one pipe and
 * hooks the instance to messages and animation ticks. On each tick leaks age; one that is due
 * blows up its pipe, leaves a sink hole and queues the connected neighbours, which begin leaking
 * after a wait. Inserting or removing a pipe in a leaking cell stops that leak, and a view change
 * swaps the effects. When no leak is running or waiting, the disaster ends and Shutdown undoes the
 * hooks and leaves the manager's list.
 */
#include "VQMDisasters/cVQMDisasterInstancePipeBurst.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cVQMWateredPipeFilter.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"

#include <iterator>

namespace
{
constexpr uint32 kPipeBurstTickPriority = 192;
// Subscribe walks this one table both to add and to remove, so the two can't drift apart.
// Animation ticks aren't in it; they come through the tick manager.
constexpr uint32 kPipeBurstMessages[] = {cVQMDisasterInstancePipeBurst::kMsgViewLevelChanging,
                                         cVQMDisasterInstancePipeBurst::kMsgOccupantInserted,
                                         cVQMDisasterInstancePipeBurst::kMsgOccupantRemoved};
// Leaks are drawn only at these two view levels; at others they have no effect.
constexpr uint32 kUndergroundViewLevel = 3;
constexpr uint32 kSurfaceViewLevel = 1;
// The neighbours in the order of the network's edges: -x, -z, +x, +z.
constexpr int32 kNeighbourOffsets[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr float kPipeCellWidth = 16.0f;
constexpr float kSinkHoleAltitude = 100.0f;
constexpr uint32 kSinkHoleRedisplay = 3;

// The effect is already started when it is returned. Keep the reference to be able to stop it
// later, or drop it as BurstPipe does for its explosion.
cJXAutoRefCount<cIVQMVisualEffect> CreateParticleEffect(const char* name, const float* position)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects ||
        !effects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return nullptr;
    cQ3DTransform source;
    source.translation = {position[0], position[1], position[2]};
    source.partMask |= cQ3DTransform::kTranslation;
    effect->SetSourceTransform(source);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}

// Clears the caller's reference too, so a second call on the same leak does nothing.
void StopEffect(cJXAutoRefCount<cIVQMVisualEffect>& effect, cIVQMVisualEffect::tTransitionType transition)
{
    if (effect)
        effect->Stop(transition);
    effect = nullptr;
}

// Sent when a leak's effect is set up, which includes view changes, and after a pipe has been
// demolished. Data 1 and 2 carry the cell; without a message server nothing is sent.
void PostLeakMessage(int32 x, int32 z)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cVQMDisasterInstancePipeBurst::kMsgLeak);
    message->SetData1(uint32(x));
    message->SetData2(uint32(z));
    message->SetData3(0);
    server->MessagePost(message, false);
}

// The water pipe a network piece is, with a reference, or none.
cJXAutoRefCount<cIVQMPipeOccupant> PipeOf(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPipeOccupant> pipe;
    // The type test spares other occupants the interface query; for them, and for null, the result
    // stays empty.
    if (occupant && occupant->GetType() == cIVQMOccupant::kTypeNetwork)
        occupant->QueryInterface(cIVQMPipeOccupant::kIID, pipe.AsPPVoidParam());
    return pipe;
}

// On false x and z are left untouched. A null pipe is accepted and gives false.
bool CellOf(cIVQMPipeOccupant* pipe, int32& x, int32& z)
{
    cIVQMNetworkOccupant* piece = pipe ? pipe->AsNetworkOccupant() : nullptr;
    if (!piece)
        return false;
    uint32 cellX = 0;
    uint32 cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    x = int32(cellX);
    z = int32(cellZ);
    return true;
}
} // namespace

// The manager may be null; Init then asks the disaster layer for one.
cVQMDisasterInstancePipeBurst::cVQMDisasterInstancePipeBurst(cIVQMDisasterManager* manager)
    : mpManager(manager)
{
}

cVQMDisasterInstancePipeBurst::~cVQMDisasterInstancePipeBurst()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstancePipeBurst::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    // Only the two interfaces handled here are counted here; the base class answers for the rest,
    // so its path returns before this line.
    AddRef();
    return true;
}

uint32 cVQMDisasterInstancePipeBurst::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstancePipeBurst::Release()
{
    return cJXUnknown::Release();
}

// The tuning is read once and shared by all instances. StaticShutdown clears the flag, so the next
// Init after it reads the tuning again.
void cVQMDisasterInstancePipeBurst::StaticInit()
{
    if (sbInited)
        return;
    sbInited = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    sTuning.Read();
}

bool cVQMDisasterInstancePipeBurst::StaticShutdown(void*)
{
    sbInited = false;
    return true;
}

// Returns false, with everything undone, if no leak can start at the pipe, which includes a null
// pipe. A second call on a running instance returns true and ignores its argument.
bool cVQMDisasterInstancePipeBurst::Init(cIVQMPipeOccupant* pipe)
{
    if (mbInitialized)
        return true;
    StaticInit();
    // Set this early because Shutdown does nothing without it, and a refused start below relies on
    // Shutdown to undo the steps already taken.
    mbInitialized = true;
    if (cIVQMCity* city = WL::City())
    {
        mCellCountX = city->CellCountX();
        mCellCountZ = city->CellCountZ();
    }
    mpFilter = new cVQMWateredPipeFilter(WL::spPlumbingSim);
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer; layer && !mpManager)
        mpManager = layer->GetDisasterManager(kDisasterID);
    if (mpManager)
        mpManager->AddInstanceToList(this);
    // The list holds the instance from here; a refused start lets it go.
    const cJXAutoRefCount<cIVQMDisasterInstance> self(this);
    Subscribe(true);
    // The result is kept so that Shutdown removes only a registration that succeeded.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        mbTicking = ticks->AddTickableObject(this, kPipeBurstTickPriority);
    cIVQMView3DWin* view = WL::spView3D;
    // Must be known before the first leak starts, since the level decides which effect the leak
    // gets.
    mViewLevel = view ? view->GetCurrentViewLevel() : kSurfaceViewLevel;
    if (!StartLeakAtPipe(pipe))
    {
        Shutdown();
        return false;
    }
    // Comes after the leak has started, so a refused start is never announced. The pipe is known
    // to be a network piece by then, as StartLeakAtPipe has read its cell.
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
    {
        layer->RegisterDisasterLocation(this, 0, 0, pipe->AsNetworkOccupant()->AsOccupant(),
                                        sTuning.GetZoom(), true);
        layer->DisasterHasBegun(this);
    }
    return true;
}

bool cVQMDisasterInstancePipeBurst::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so that a call coming back during the clean-up returns at once, and so does
    // the destructor's check later.
    mbInitialized = false;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->UnregisterDisasterLocations(this);
    for (tLeakyPipe& leak : mLeakyPipes)
        StopEffect(leak.effect, cIVQMVisualEffect::kTransitionHard);
    mLeakyPipes.clear();
    if (cIVQMAnimationTickManager* ticks = WL::ATM(); ticks && mbTicking)
        ticks->RemoveTickableObject(this, kPipeBurstTickPriority);
    mbTicking = false;
    Subscribe(false);
    mpFilter = nullptr;
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    if (cIVQMDisasterManager* manager = mpManager)
        manager->RemoveInstanceFromList(this);
    return true;
}

// The add and remove calls must stay paired: Init subscribes and Shutdown unsubscribes.
void cVQMDisasterInstancePipeBurst::Subscribe(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (uint32 type : kPipeBurstMessages)
        subscribe ? server->AddNotification(this, type) : server->RemoveNotification(this, type);
}

bool cVQMDisasterInstancePipeBurst::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // Messages that arrive after Shutdown, or that aren't of the standard kind, are ignored. The
    // method answers true in all cases.
    if (!mbInitialized || !message ||
        !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return true;
    // An instance that ends in the message stays whole until it returns.
    const cJXAutoRefCount<cIVQMDisasterInstance> self(this);
    switch (message->GetType())
    {
    case kVQMMessageAnimationTick:
        DoAnimationTick(uint32(standard->GetData2()));
        break;
    case kMsgOccupantInserted:
    {
        auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
        cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
        // An inserted piece that carries the skip property leaves the leak in its cell running.
        // Removal has no such exception.
        if (!holder || !holder->GetProperty(kPropSkipLeakCheck))
            DoOccupantChanged(occupant);
        break;
    }
    case kMsgOccupantRemoved:
        DoOccupantChanged(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgViewLevelChanging:
    {
        // The view has taken its new level when it tells.
        cIVQMView3DWin* view = WL::spView3D;
        DoViewLevelChange(view ? view->GetCurrentViewLevel() : kSurfaceViewLevel);
        break;
    }
    default:
        break;
    }
    return true;
}

bool cVQMDisasterInstancePipeBurst::IsCellInCity(int64 x, int64 z) const
{
    return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ;
}

// A cell holds at most one leak, because StartLeakAtPipe refuses a second, so the first match is
// the only one.
std::list<cVQMDisasterInstancePipeBurst::tLeakyPipe>::iterator
cVQMDisasterInstancePipeBurst::FindLeak(int32 x, int32 z)
{
    for (auto leak = mLeakyPipes.begin(); leak != mLeakyPipes.end(); ++leak)
        if (leak->x == x && leak->z == z)
            return leak;
    return mLeakyPipes.end();
}

bool cVQMDisasterInstancePipeBurst::StartLeakAtPipe(cIVQMPipeOccupant* pipe)
{
    int32 x = 0;
    int32 z = 0;
    if (!CellOf(pipe, x, z) || FindLeak(x, z) != mLeakyPipes.end())
        return false;
    // The list keeps this reference valid while other leaks are added or removed.
    tLeakyPipe& leak = mLeakyPipes.emplace_back();
    // The position must be stored before the effect is created, as the effect is placed by it, now
    // and after later view changes.
    if (cIVQMOccupant* occupant = pipe->AsNetworkOccupant()->AsOccupant())
        occupant->GetPosition(leak.position);
    leak.x = x;
    leak.z = z;
    CreateLeakEffectForPipe(leak);
    return true;
}

// Also restarts the countdown: elapsed returns to 0 and a new burst time is drawn, so a view
// change gives each leak a fresh wait.
void cVQMDisasterInstancePipeBurst::CreateLeakEffectForPipe(tLeakyPipe& leak)
{
    StopEffect(leak.effect, cIVQMVisualEffect::kTransitionHard);
    // At any other view level the effect stays null, and DoAnimationTick bursts no leak without
    // one.
    if (mViewLevel == kUndergroundViewLevel)
        leak.effect = CreateParticleEffect(kEffectUnderground, leak.position);
    else if (mViewLevel == kSurfaceViewLevel)
        leak.effect = CreateParticleEffect(kEffectAboveground, leak.position);
    leak.elapsed = 0;
    leak.burstTime = sTuning.DrawBurstTime(sRandGen);
    PostLeakMessage(leak.x, leak.z);
}

// Ends the leak without bursting the pipe. A cell that isn't leaking is ignored.
void cVQMDisasterInstancePipeBurst::StopLeakAtCell(int32 x, int32 z)
{
    const auto leak = FindLeak(x, z);
    if (leak == mLeakyPipes.end())
        return;
    StopEffect(leak->effect, cIVQMVisualEffect::kTransitionHard);
    mLeakyPipes.erase(leak);
}

// Serves insertion and removal alike: either way the pipe that was leaking has been replaced or is
// gone. Occupants that aren't pipes change nothing.
void cVQMDisasterInstancePipeBurst::DoOccupantChanged(cIVQMOccupant* occupant)
{
    int32 x = 0;
    int32 z = 0;
    if (const cJXAutoRefCount<cIVQMPipeOccupant> pipe = PipeOf(occupant); pipe && CellOf(pipe, x, z))
        StopLeakAtCell(x, z);
}

void cVQMDisasterInstancePipeBurst::DoViewLevelChange(uint32 level)
{
    // Without this test a message that leaves the level as it was would restart each leak's
    // countdown.
    if (level == mViewLevel)
        return;
    mViewLevel = level;
    for (tLeakyPipe& leak : mLeakyPipes)
        CreateLeakEffectForPipe(leak);
}

void cVQMDisasterInstancePipeBurst::DoAnimationTick(uint32 microseconds)
{
    // Runs before the leaks are aged, so a leak started here already gets this tick's time.
    TickLeaksInWait();
    // The leaks due are taken out of the list before any bursts: a
    // demolition may tell of removed pipes, which stops their leaks.
    std::list<tLeakyPipe> due;
    for (auto leak = mLeakyPipes.begin(); leak != mLeakyPipes.end();)
    {
        // Taken before the splice, which moves the node into due; stepping on from it afterwards
        // would walk the wrong list.
        const auto next = std::next(leak);
        leak->elapsed += microseconds;
        // Both times are in microseconds. A burst time of 5,000,000 is reached on the first tick
        // that brings elapsed to five seconds or more.
        if (leak->effect && leak->elapsed >= leak->burstTime)
            due.splice(due.end(), mLeakyPipes, leak);
        leak = next;
    }
    for (tLeakyPipe& burst : due)
    {
        BurstPipe(burst.x, burst.z);
        StopEffect(burst.effect, cIVQMVisualEffect::kTransitionSoft);
    }
    // A burst may have shut the instance down through a message, hence the flag. Neighbours queued
    // by BurstPipe keep the disaster going even when no leak is left for the moment.
    if (mbInitialized && mLeakyPipes.empty() && mLeaksInWait.empty())
        EndDisaster();
}

void cVQMDisasterInstancePipeBurst::TickLeaksInWait()
{
    for (auto group = mLeaksInWait.begin(); group != mLeaksInWait.end();)
    {
        // Compared before it is raised: with a wait of 3, calls one to three let the group wait
        // and the fourth starts it. A group queued by a burst is first counted on the next tick.
        if (group->ticks++ < kWaitTicks)
        {
            ++group;
            continue;
        }
        // The cells are moved out and the group erased before any leak starts, so the iterator is
        // already settled when other code gets to run.
        const std::vector<VQMPoint<int>> cells = std::move(group->cells);
        group = mLeaksInWait.erase(group);
        StartLeakAtCells(cells);
    }
}

void cVQMDisasterInstancePipeBurst::StartLeakAtCells(const std::vector<VQMPoint<int>>& cells)
{
    // Cells are looked up only now, after the wait. One whose pipe has gone or no longer passes
    // the filter is skipped, and one already leaking is refused by StartLeakAtPipe.
    for (const VQMPoint<int>& cell : cells)
        if (const cJXAutoRefCount<cIVQMPipeOccupant> pipe = WateredPipeAt(cell.x, cell.z))
            StartLeakAtPipe(pipe);
}

cJXAutoRefCount<cIVQMPipeOccupant> cVQMDisasterInstancePipeBurst::WateredPipeAt(int32 x, int32 z)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMOccupant* found = nullptr;
    if (!occupants || !mpFilter || !occupants->GetFirstOccupantByStandardCityCell(found, x, z, mpFilter) ||
        !found)
        return nullptr;
    cJXAutoRefCount<cIVQMPipeOccupant> pipe = PipeOf(found);
    // The lookup hands over a reference that must be given back; the pipe has its own from PipeOf
    // by now.
    found->Release();
    return pipe;
}

// The pipe is looked up again, since an earlier burst in the same tick may have changed the
// network. If none is found, nothing happens in the cell.
void cVQMDisasterInstancePipeBurst::BurstPipe(int32 x, int32 z)
{
    const cJXAutoRefCount<cIVQMPipeOccupant> pipe = WateredPipeAt(x, z);
    cIVQMNetworkOccupant* piece = pipe ? pipe->AsNetworkOccupant() : nullptr;
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    if (!occupant)
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    CreateParticleEffect(kEffectExplosion, position);
    // The connections must be read before the demolition below, which takes the piece away.
    tLeaksInWait group;
    for (int32 edge = 0; edge < 4; ++edge)
    {
        const int64 nx = int64(x) + kNeighbourOffsets[edge][0];
        const int64 nz = int64(z) + kNeighbourOffsets[edge][1];
        // Only edges joined by a pipe pass the leak on, and only inside the city: from column 0
        // the edge towards -x gives -1 and is dropped.
        if (piece->ConnectsToNeighbor(edge, cIVQMNetworkManager::kPipe) && IsCellInCity(nx, nz))
            group.cells.push_back({int(nx), int(nz)});
    }
    // An empty group isn't queued, as it would keep the disaster alive for the length of the wait
    // with nothing to start.
    if (!group.cells.empty())
        mLeaksInWait.push_back(std::move(group));
    if (cIVQMDemolition* demolition = WL::spDemolition)
    {
        // This may report the removed pipe back to this instance at once. The burst leak is
        // already out of mLeakyPipes, so the report finds nothing to stop.
        demolition->DemolishOccupant(true, occupant, cIVQMDemolition::kPrivilegeSystem, kBurstDemolitionFlags,
                                     nullptr, false, nullptr);
        PostLeakMessage(x, z);
    }
    CreateSinkHole(x, z);
}

void cVQMDisasterInstancePipeBurst::CreateSinkHole(int32 x, int32 z)
{
    cITRNTerrain* terrain = WL::spTerrain;
    if (!terrain)
        return;
    cITRNTerrain::tBrushParameters parameters;
    // Start and end are the same point, so the brush is applied in one spot instead of along a
    // stroke. Column 10 gives 160.
    parameters.startX = parameters.endX = float(x) * kPipeCellWidth;
    parameters.startZ = parameters.endZ = float(z) * kPipeCellWidth;
    parameters.zoom = 0;
    parameters.redisplay = true;
    parameters.strengthMultiplier = 1.0f;
    parameters.sizeMultiplier = 1.0f;
    parameters.redisplayTag = kSinkHoleRedisplay;
    parameters.referenceAltitude = kSinkHoleAltitude;
    terrain->ApplyBrush(kSinkHoleBrush, parameters);
}

// The counterpart of the announcement in Init. The layer is told first, while the instance is
// still set up, because Shutdown takes it off the manager's list.
void cVQMDisasterInstancePipeBurst::EndDisaster()
{
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
    {
        layer->UnregisterDisasterLocations(this);
        layer->DisasterHasEnded();
    }
    Shutdown();
}
