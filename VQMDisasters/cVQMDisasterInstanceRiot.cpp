/*
 * Runs a riot as a list of street leaders whose scores rise or fall with the police power at their
 * cell. Init looks up the city size and the manager, then asks for animation ticks; each tick
 * reaches Update, which does its work at most once a second. Update scores the leaders, dismisses
 * those that fall below zero or pass the top level, and marks the network around those that move
 * on. The leader list drives the phase: the first leader begins the riot and an emptied list ends
 * it. For a saved riot, Read has to fill the list before Init marks the roads again.
 */
#include "VQMDisasters/cVQMDisasterInstanceRiot.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr uint32 kRiotTickPriority = 192;
constexpr uint32 kCreateFlags = 2;
constexpr uint8 kLeaderPriority = 0xFF;
constexpr float kRiotCellWidth = 16.0f;
// A score stays within this range whatever the curve says.
constexpr int64 kScoreLimit = int64(1) << 30;

// The longest result, "riot_leader_" with an 11-character number, takes 24 bytes with its
// terminator and fits the buffer; snprintf would cut a longer one short.
cJXString Formatted(const char* format, int32 number)
{
    char text[32];
    std::snprintf(text, sizeof text, format, int(number));
    return cJXString(text);
}

bool IsRoad(cIVQMNetworkOccupant* piece)
{
    return piece &&
           (piece->IsOfType(cIVQMNetworkManager::kRoad) || piece->IsOfType(cIVQMNetworkManager::kStreet) ||
            piece->IsOfType(cIVQMNetworkManager::kAvenue));
}

cIVQMAutomataControllerManager* Controllers()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetAutomataControllerManager() : nullptr;
}
} // namespace

cVQMDisasterInstanceRiot::cVQMDisasterInstanceRiot(cVQMDisasterManagerRiot* manager)
    : mpManager(manager), mTimer(cJXTimer::kSeconds)
{
}

cVQMDisasterInstanceRiot::~cVQMDisasterInstanceRiot()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceRiot::QueryInterface(uint32 iid, void** out)
{
    // Each interface base sits at its own address in the object, so the cast must name the one
    // asked for. On a match the caller gets a reference it has to release.
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

// AddRef and Release forward to cJXUnknown so that references taken through different interfaces
// share one count.
uint32 cVQMDisasterInstanceRiot::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceRiot::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterInstanceRiot::StaticShutdown(void*)
{
    // Clearing the flag lets a later Init register the callback again.
    sbStaticInited = false;
    return true;
}

bool cVQMDisasterInstanceRiot::Init()
{
    if (mbInitialized)
        return true;
    if (!sbStaticInited)
    {
        sbStaticInited = true;
        if (WL::spVQM)
            WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    }
    mTuning.Read();
    mbInitialized = true;
    // Without a city both counts stay 0, IsCellInCity then refuses every cell, and no leader can
    // be placed.
    if (cIVQMCity* city = WL::City())
    {
        mCellCountX = city->CellCountX();
        mCellCountZ = city->CellCountZ();
    }
    // A manager given to the constructor wins over the layer's. The dynamic_cast gives null when
    // the registered manager is of another type, and the riot then runs without being listed or
    // marking roads.
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer; layer && !mpManager)
        mpManager = dynamic_cast<cVQMDisasterManagerRiot*>(layer->GetDisasterManager(kDisasterID));
    if (mpManager)
        mpManager->AddInstanceToList(this);
    // The result is kept so that Shutdown takes back only a registration that succeeded.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        mbTicking = ticks->AddTickableObject(this, kRiotTickPriority);
    mTimer.SetUnits(cJXTimer::kSeconds);
    // A timer restored by Read that is already running is left alone, because mNextUpdateTime is
    // measured on it.
    if (!mTimer.IsTimerRunning())
        mTimer.Start();
    // This needs both the cell counts and the manager set above: without either,
    // MarkRiotNetworkOccupants marks nothing.
    MarkAroundLoadedLeaders();
    return true;
}

bool cVQMDisasterInstanceRiot::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, because letting go of the last reference below runs the destructor, which
    // would otherwise call Shutdown a second time.
    mbInitialized = false;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->UnregisterDisasterLocations(this);
    if (cIVQMAnimationTickManager* ticks = WL::ATM(); ticks && mbTicking)
        ticks->RemoveTickableObject(this, kRiotTickPriority);
    mbTicking = false;
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    const cJXAutoRefCount<cVQMDisasterManagerRiot> manager = mpManager;
    mpManager = nullptr;
    if (manager)
        manager->RemoveInstanceFromList(this);
    return true;
}

bool cVQMDisasterInstanceRiot::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kVQMMessageAnimationTick)
    {
        // Update can end the riot, and the layer or manager may then drop its references; this one
        // keeps the instance alive until the tick is done.
        const cJXAutoRefCount<cIVQMDisasterInstance> self(this);
        Update();
    }
    return true;
}

// Takes 64-bit values so that a caller can add an offset to any int32 cell without overflow before
// the test.
bool cVQMDisasterInstanceRiot::IsCellInCity(int64 x, int64 z) const
{
    return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ;
}

cIVQMNetworkOccupant* cVQMDisasterInstanceRiot::NetworkPieceAt(int32 x, int32 z)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    tVQMTrafficTileInfo* tile = map && IsCellInCity(x, z) ? map->SafeGetTileInfoAtCell(x, z) : nullptr;
    return tile ? tile->piece : nullptr;
}

// Walks outwards from the start cell, within the city, and takes the first road, street or avenue
// met. On success x and z are overwritten with that cell; on failure they keep their values.
bool cVQMDisasterInstanceRiot::FindNearestRoadTile(int32& x, int32& z)
{
    if (!IsCellInCity(x, z))
        return false;
    SpiralIterator spiral(x, z, 0, 0, mCellCountX - 1, mCellCountZ - 1);
    int cellX = 0;
    int cellZ = 0;
    while (spiral.GetNext(cellX, cellZ) && spiral.GetRing() <= kRoadSearchRings)
        if (IsRoad(NetworkPieceAt(cellX, cellZ)))
        {
            x = cellX;
            z = cellZ;
            return true;
        }
    return false;
}

// Gives 0, the same as a cell without police, when there is no simulator or grid or the cell is
// outside the city.
uint32 cVQMDisasterInstanceRiot::PolicePowerAt(int32 x, int32 z)
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    cIVQMSimGrid<uint8>* grid = police ? police->GetPolicePowerGrid() : nullptr;
    if (!grid || !IsCellInCity(x, z))
        return 0;
    return grid->GetCellValue(x, z);
}

bool cVQMDisasterInstanceRiot::AddRiotLeader(int32 x, int32 z, bool recruited)
{
    if (!FindNearestRoadTile(x, z))
        return false;
    // Tested at the road cell found above, not at the cell asked for. A response over 1 would make
    // the leader lose points from its first scoring, so none is placed there; a response of
    // exactly 1 holds the score still and is accepted.
    if (mTuning.PoliceResponse(PolicePowerAt(x, z)) > 1)
        return false;
    if (mLeaders.size() >= cVQMDisasterManagerRiot::snRiotMaxLeaders)
        return false;
    cIVQMAutomaton* automaton = CreateLeaderAutomaton(x, z);
    if (automaton)
    {
        // Update may be walking this list while a recruit is added. A std::list keeps its
        // iterators and references valid when an element is appended; a vector would not.
        tRiotLeader& leader = mLeaders.emplace_back();
        leader.automaton = automaton;
        // Remembering the piece keeps FollowLeader from marking the same surroundings again until
        // the leader reaches another one.
        leader.roadPiece = NetworkPieceAt(x, z);
        automaton->SetState(kStateRiotLeader, nullptr, -1.0f, true, 0, 0, nullptr);
        automaton->SetVisible(true);
        if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
            layer->RegisterDisasterLocation(this, 0, 0, automaton->AsOccupant(), mTuning.GetZoom(),
                                            !recruited);
        MarkRiotNetworkOccupants(x, z);
    }
    // Called on failure too, where it finds the list unchanged. After the first leader it begins
    // the riot.
    UpdatePhase();
    return automaton != nullptr;
}

cIVQMAutomaton* cVQMDisasterInstanceRiot::CreateLeaderAutomaton(int32 x, int32 z)
{
    cIVQMCity* city = WL::City();
    cIVQMAutomataManager* pedestrians = WL::spPedestrianManager;
    if (!city || !pedestrians)
        return nullptr;
    cQ3DVector3 position;
    city->CellCornerToPosition(x, z, position.x, position.z);
    // Scatters the leader from the cell's corner: a random value of 0.25 puts it 4 units along the
    // axis. The altitude is read afterwards because it depends on the final x and z.
    position.x += kRiotCellWidth * float(mRandom.RandomDoubleUniform());
    position.z += kRiotCellWidth * float(mRandom.RandomDoubleUniform());
    cITRNTerrain* terrain = WL::spTerrain;
    position.y = terrain ? terrain->GetAltitude(position.x, position.z) : 0.0f;
    return pedestrians->CreateAutomaton(kLeaderGroup, position, kCreateFlags, cHBPersistResourceKey{},
                                        nullptr, kLeaderPriority, nullptr);
}

void cVQMDisasterInstanceRiot::MarkRiotNetworkOccupants(int32 x, int32 z)
{
    if (!mpManager)
        return;
    for (int32 dz = -kMarkReach; dz <= kMarkReach; ++dz)
        for (int32 dx = -kMarkReach; dx <= kMarkReach; ++dx)
            if (IsCellInCity(int64(x) + dx, int64(z) + dz))
                mpManager->AddRiotNetworkOccupant(NetworkPieceAt(x + dx, z + dz));
}

// Leaders read with a saved city mark their roads again once it stands.
void cVQMDisasterInstanceRiot::MarkAroundLoadedLeaders()
{
    for (const tRiotLeader& leader : mLeaders)
    {
        // A leader saved without a piece is skipped here; FollowLeader marks for it once it stands
        // on one.
        cIVQMOccupant* occupant = leader.roadPiece ? leader.roadPiece->AsOccupant() : nullptr;
        if (!occupant)
            continue;
        VQMRect<int> cells;
        occupant->GetBoundingCityCells(cells);
        // Only the piece's first corner is used, so for a piece of several cells the block is
        // centred there and not on the leader.
        MarkRiotNetworkOccupants(cells.x1, cells.z1);
    }
}

void cVQMDisasterInstanceRiot::Update()
{
    const uint32 now = mTimer.GetElapsedTime();
    if (now < mNextUpdateTime)
        return;
    // With one-second units, an update at second 12 lets the next one through at second 13; ticks
    // in between return early. Seconds missed are not made up.
    mNextUpdateTime = now + 1;
    // Recruits join at the back and are first scored next time.
    size_t remaining = mLeaders.size();
    // Counts down on dismissals as well as on leaders that stay. If the first of 3 leaders
    // recruits 2, the list grows to 5 but the loop still stops after 3.
    for (auto leader = mLeaders.begin(); remaining > 0 && leader != mLeaders.end(); --remaining)
    {
        if (UpdateLeader(*leader))
        {
            DismissLeader(*leader);
            leader = mLeaders.erase(leader);
            continue;
        }
        FollowLeader(*leader);
        ++leader;
    }
    // Left until after the loop, so the riot ends only once the last leader has been erased.
    UpdatePhase();
}

// Scores one leader and returns true when it must leave; the caller then dismisses and erases it.
// A leader whose automaton is missing, for instance after loading, leaves at once.
bool cVQMDisasterInstanceRiot::UpdateLeader(tRiotLeader& leader)
{
    cIVQMAutomaton* automaton = leader.automaton;
    cIVQMOccupant* occupant = automaton ? automaton->AsOccupant() : nullptr;
    if (!occupant)
        return true;
    int32 x = 0;
    int32 z = 0;
    LeaderCell(automaton, x, z);
    // A response of 0 gains a point, 1 changes nothing and 3 loses two.
    const int64 gain = 1 - int64(mTuning.PoliceResponse(PolicePowerAt(x, z)));
    leader.score = int32(std::clamp(int64(leader.score) + gain, -kScoreLimit, kScoreLimit));
    // At 20 points a level, a score of 45 is level 2. Division rounds towards zero, so -5 would
    // also give level 0; the test on the score's sign below is what catches it.
    int32 level = leader.score / int32(mTuning.GetScorePerLevel());
    // A leader taken out of the city leaves the riot.
    if (leader.score < 0 || !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        level = -1;
    // A new leader starts at level -1, so one that drops below zero on its first scoring shows no
    // change of level and must still be sent away here.
    if (level == leader.level)
        return level == -1;
    leader.level = level;
    // Done before the leaving test, so that a leader going out at either end loses its effect
    // first.
    UpdateRiotEffects(automaton, level);
    if (level == -1 || uint32(level) >= mTuning.GetLevelCount())
        return true;
    // A leader falling from level 2 to 1 and climbing back does not recruit again, since its
    // highest level is still 2.
    if (level > leader.highestLevel)
        ReachLevel(leader);
    return false;
}

// A level reached for the first time recruits and gives its controller.
void cVQMDisasterInstanceRiot::ReachLevel(tRiotLeader& leader)
{
    leader.highestLevel = leader.level;
    // The leader may be gone from the list by the time recruits are placed.
    const cJXAutoRefCount<cIVQMAutomaton> automaton = leader.automaton;
    if (mLeaders.size() < cVQMDisasterManagerRiot::snRiotMaxLeaders)
    {
        int32 x = 0;
        int32 z = 0;
        LeaderCell(automaton, x, z);
        // Every recruit starts from the same cell: once one cannot be
        // placed, none can, however many the tuning asks for.
        const uint32 recruits = mTuning.GetRecruits(leader.level);
        for (uint32 i = 0; i < recruits && mLeaders.size() < cVQMDisasterManagerRiot::snRiotMaxLeaders; ++i)
            if (!AddRiotLeader(x, z, true))
                break;
    }
    if (cIVQMAutomataControllerManager* controllers = Controllers())
        controllers->AddControllerFromTemplateName(
            automaton->AsOccupant(), Formatted(sRiotLeaderControllerNameFormat, leader.level), nullptr);
}

// Undoes what the riot gave the leader: its state, its controllers and its location in the layer.
// The automaton itself is not destroyed but goes back to wandering; the caller erases the list
// entry.
void cVQMDisasterInstanceRiot::DismissLeader(tRiotLeader& leader)
{
    cIVQMAutomaton* automaton = leader.automaton;
    if (!automaton)
        return;
    automaton->SetState(kStateWander, nullptr, -1.0f, false, 0, 0, nullptr);
    cIVQMOccupant* occupant = automaton->AsOccupant();
    if (cIVQMAutomataControllerManager* controllers = Controllers(); controllers && occupant)
        controllers->RemoveControllers(occupant);
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer; layer && occupant)
        layer->UnregisterDisasterLocationByOccupant(this, occupant);
}

// Runs only for leaders that UpdateLeader kept, which is why the automaton is used without a null
// test.
void cVQMDisasterInstanceRiot::FollowLeader(tRiotLeader& leader)
{
    float position[3] = {};
    leader.automaton->GetPosition(position);
    // Rounding down matters off the city's low edge: -3 / 16 must become cell -1, which is
    // refused, and not cell 0.
    const int32 x = int32(std::floor(position[0] / kRiotCellWidth));
    const int32 z = int32(std::floor(position[2] / kRiotCellWidth));
    cIVQMNetworkOccupant* piece = NetworkPieceAt(x, z);
    if (!piece || piece == leader.roadPiece)
        return;
    MarkRiotNetworkOccupants(x, z);
    leader.roadPiece = piece;
}

void cVQMDisasterInstanceRiot::UpdateRiotEffects(cIVQMAutomaton* automaton, int32 level)
{
    // The effect in place is not looked up; every numbered one is removed instead. Effects count
    // from 1 and levels from 0, so level 0 shows "Riot1". Level -1, or one past the top, leaves
    // none.
    const int32 levels = int32(mTuning.GetLevelCount());
    for (int32 number = 1; number <= levels; ++number)
        automaton->RemoveRegEffect(Formatted(kRiotEffectNameFormat, number));
    if (level >= 0 && level < levels)
    {
        const cJXString name = Formatted(kRiotEffectNameFormat, level + 1);
        automaton->AddRegEffect(name, name);
    }
}

// The phase only moves forward, from not begun to active to ended, so each notice to the layer and
// the history entry is given once. Leaders added after the end do not start the riot again.
void cVQMDisasterInstanceRiot::UpdatePhase()
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    if (mPhase == kPhaseNotBegun && !mLeaders.empty())
    {
        mPhase = kPhaseActive;
        if (layer)
            layer->DisasterHasBegun(this);
        if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
            history->RecordHistoryData(kHistoryRiots, 1);
    }
    else if (mPhase == kPhaseActive && mLeaders.empty())
    {
        mPhase = kPhaseEnded;
        if (layer)
        {
            layer->UnregisterDisasterLocations(this);
            layer->DisasterHasEnded();
        }
    }
}

// Without a city the cell comes out as 0, 0.
void cVQMDisasterInstanceRiot::LeaderCell(cIVQMAutomaton* automaton, int32& x, int32& z)
{
    float position[3] = {};
    automaton->GetPosition(position);
    int cellX = 0;
    int cellZ = 0;
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(position[0], position[2], cellX, cellZ);
    x = cellX;
    z = cellZ;
}

// The order of the fields must match Read, and a change to it needs a new kRecordVersion, since
// Read refuses any other number. Errors are checked once, at the end.
bool cVQMDisasterInstanceRiot::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(mPhase);
    stream << mTimer;
    stream.SetUint32(mNextUpdateTime);
    stream.SetUint32(uint32(mLeaders.size()));
    for (const tRiotLeader& leader : mLeaders)
    {
        VQMWriteHBSerializable(stream, leader.automaton ? leader.automaton->AsOccupant() : nullptr);
        stream.SetSint32(leader.score);
        stream.SetSint32(leader.level);
        stream.SetSint32(leader.highestLevel);
        VQMWriteHBSerializable(stream, leader.roadPiece ? leader.roadPiece->AsOccupant() : nullptr);
    }
    return !stream.GetError();
}

bool cVQMDisasterInstanceRiot::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // Everything is read into locals first, so a failed read leaves the instance as it was.
    uint32 phase = 0;
    cJXTimer timer(cJXTimer::kSeconds);
    uint32 nextUpdate = 0;
    uint32 count = 0;
    stream.GetUint32(phase);
    stream >> timer;
    stream.GetUint32(nextUpdate);
    stream.GetUint32(count);
    // Leaders are read one by one, so a count past the bytes at hand ends
    // at the first one missing.
    tLeaderList leaders;
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        tRiotLeader leader;
        VQMReadHBSerializable(stream, cIVQMAutomaton::kIID, leader.automaton.AsPPVoidParam());
        stream.GetSint32(leader.score);
        stream.GetSint32(leader.level);
        stream.GetSint32(leader.highestLevel);
        VQMReadHBSerializable(stream, cIVQMNetworkOccupant::kIID, leader.roadPiece.AsPPVoidParam());
        leaders.push_back(std::move(leader));
    }
    if (stream.GetError())
        return false;
    // A phase number beyond the known ones is taken as ended.
    mPhase = phase <= kPhaseEnded ? phase : kPhaseEnded;
    mTimer = timer;
    mNextUpdateTime = nextUpdate;
    mLeaders = std::move(leaders);
    return true;
}
