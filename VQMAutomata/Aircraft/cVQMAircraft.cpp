/*
 * Gives aircraft what they share on top of the automaton: player driving, saving, placement in the
 * city, and queries about ground and buildings. Most lookups go through the game's global pointers
 * and fall back to a neutral result when one is null. The drive flag follows the automaton's state
 * stack through the enter and exit handlers, and the steering tick moves the aircraft after the
 * base class has done its part.
 */
#include "VQMAutomata/Aircraft/cVQMAircraft.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMEffects/Manager/cIVQMEffectMaps.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

cVQMAircraft::cVQMAircraft(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAutomaton(manager, modelKey, cIVQMOccupant::kTypeAircraft)
{
    SetFlag(kAircraftOccupantFlag);
}

cVQMAircraft::~cVQMAircraft() = default;

bool cVQMAircraft::QueryInterface(uint32 iid, void** out)
{
    if (iid != kCLSID)
        return cVQMAutomaton::QueryInterface(iid, out);
    *out = this;
    // The caller receives a counted reference and must release it.
    AddRef();
    return true;
}

bool cVQMAircraft::Init()
{
    mbInPlayerDrive = false;
    SetAutomataFlag(kFlagIgnorePaths, true);
    return cVQMAutomaton::Init();
}

bool cVQMAircraft::Shutdown()
{
    return cVQMAutomaton::Shutdown();
}

bool cVQMAircraft::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    return !stream.GetError() && cVQMAutomaton::Write(stream);
}

bool cVQMAircraft::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Reads in the order Write stores: version first, then the automaton's record. Only the exact
    // version is accepted, as another would leave the base class reading an unknown layout.
    return stream.GetUint16(version) && version == kRecordVersion && cVQMAutomaton::Read(stream);
}

bool cVQMAircraft::DoAnimationTick(uint32 tickCount, float dt)
{
    return cVQMAutomaton::DoAnimationTick(tickCount, dt);
}

bool cVQMAircraft::HandleEnterState(tAutomataState* state)
{
    // The entered state is on the stack already, so one search finds either
    // it or a player-drive state beneath it.
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(FindState(tAutomataState::kTypePlayerDrive),
                                                                tAutomataState::kTypePlayerDrive);
    mbInPlayerDrive = drive != nullptr;
    if (drive)
    {
        drive->shellCount = siNumberShells;
        drive->firingDelay = sfFiringMillisecondDelay;
    }
    return cVQMAutomaton::HandleEnterState(state);
}

bool cVQMAircraft::HandleExitState(const tAutomataState* state)
{
    // Leaving some other state keeps the flag, since the drive state may still lie beneath it.
    if (state && state->type == tAutomataState::kTypePlayerDrive)
        mbInPlayerDrive = false;
    return cVQMAutomaton::HandleExitState(state);
}

bool cVQMAircraft::DoPlayerDriveTick(float dt)
{
    // Taken before the base tick, so the speed worked out at the end covers whatever the base
    // class moves as well as the step made here.
    const cQ3DVector3 before = mPosition;
    const bool driven = cVQMAutomaton::DoPlayerDriveTick(dt);
    if (tAutomataStatePlayerDrive* drive = driven ? PlayerDriveState() : nullptr)
    {
        const float angle = drive->steeringAngle;
        const cQ3DVector3& f = mOrientation;
        // Turns the orientation about the vertical axis by the steering angle, in radians. Facing
        // (0, 0, 1) with a quarter turn gives (1, 0, 0); the y part is unchanged.
        const cQ3DVector3 facing{f.x * std::cos(angle) + f.z * std::sin(angle), f.y,
                                 -f.x * std::sin(angle) + f.z * std::cos(angle)};
        // Speed times time along the facing: at speed 20 a tick of 0.5 moves 10 units, given a
        // facing of unit length.
        const cQ3DVector3 to = mPosition + facing * (GetCurrentSpeed() * dt);
        MoveTo(&to.x, &facing.x);
    }
    // A tick of no time moved nothing.
    mfActualSpeed = dt > 0.0f ? (mPosition - before).GetLength() / dt : 0.0f;
    return driven;
}

// Picks a point inside the city, edges at zero included and far edges excluded. With 64 cells of
// 16 m the width is 1024, and a product that rounds up to 1024 is brought down to the float just
// below it. Returns false, with x and z untouched, when there is no city or no random source.
bool cVQMAircraft::RandomCityPoint(float& x, float& z)
{
    cIVQMCity* city = WL::spCity;
    cJXRandomSuper* random = cVQMAircraftManager::mpRandom;
    if (!city || !random)
        return false;
    const double width = double(city->CellCountX()) * city->CellWidthX();
    const double depth = double(city->CellCountZ()) * city->CellWidthZ();
    x = float(random->RandomDoubleUniform() * width);
    z = float(random->RandomDoubleUniform() * depth);
    // Rounding to float must not reach the far edge.
    x = std::min(x, std::nextafter(float(width), 0.0f));
    z = std::min(z, std::nextafter(float(depth), 0.0f));
    return true;
}

bool cVQMAircraft::PlaceSelf()
{
    float x = 0.0f;
    float z = 0.0f;
    // The flag is tested first, so an aircraft that doesn't control itself draws no random numbers
    // and stays where it is.
    if (!GetSelfControlling() || !RandomCityPoint(x, z))
        return false;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const float ground = terrain ? terrain->GetAltitude(x, z) : 0.0f;
    const cQ3DVector3 place{x, ground + kPlacementHeight, z};
    SetPosition(&place.x);
    return true;
}

// Finds the surface under a point, the first rule that applies winning: 0 without a terrain, sea
// level outside the map, the lot's own altitude on a lot with the levelled flag, and otherwise the
// higher of ground and water. Ground at 240 under water at 250 gives 250.
float cVQMAircraft::GetAltitude(const cQ3DVector3& point) const
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return 0.0f;
    // Must come before the lot and terrain lookups below, which are meant for points on the map.
    if (!terrain->LocationIsInBounds(point.x, point.z))
        return terrain->GetSeaLevel();
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots ? lots->GetLot(point) : nullptr; lot && (lot->GetFlags() & kLevelledLotFlag))
        return lot->GetAltitude();
    return std::max(terrain->GetAltitude(point.x, point.z), terrain->GetWaterLevel(point.x, point.z));
}

// Leaves height untouched when it returns false, so callers must check the result before using it.
bool cVQMAircraft::GetBuildingsHeight(const cQ3DVector3& point, float& height) const
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMEffectMaps* maps = effects ? effects->GetEffectMaps() : nullptr;
    if (!terrain || !maps || !terrain->LocationIsInBounds(point.x, point.z))
        return false;
    height = maps->MapLerpedHeight(1, point.x, point.z);
    return true;
}

// Keeps a point within the city plus a margin on each side and above the highest terrain. There is
// no margin below: y stops at 0. Without a city or terrain the sizes count as 0, which leaves a
// small box around the origin.
void cVQMAircraft::ClipToWorld(cQ3DVector3& point) const
{
    cIVQMCity* city = WL::spCity;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const float sizeX = city ? city->SizeX() : 0.0f;
    const float sizeZ = city ? city->SizeZ() : 0.0f;
    const float top = terrain ? terrain->MaxHeight() : 0.0f;
    point.x = std::clamp(point.x, -kWorldMargin, sizeX + kWorldMargin);
    point.y = std::clamp(point.y, 0.0f, top + kWorldMargin);
    point.z = std::clamp(point.z, -kWorldMargin, sizeZ + kWorldMargin);
}

cVQMAircraftManager* cVQMAircraft::CityAircraftManager()
{
    // Gives null both when no manager is set and when the one set is of another class.
    return dynamic_cast<cVQMAircraftManager*>(WL::spAircraftManager);
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMAircraft::CreateEffect(const char* name)
{
    cIVQMVisualEffect* created = nullptr;
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    if (WL::spEffectsManager && WL::spEffectsManager->CreateVisualEffect(name, &created) && created)
    {
        effect = created;
        // Creation hands over a reference and the smart pointer has just taken its own, so the
        // first is given back here. Without this the effect would never be freed.
        created->Release();
    }
    return effect;
}

void cVQMAircraft::StartSound(uint32 event)
{
    // Without the sound events service the request is dropped silently.
    if (WL::LYRA())
        WL::LYRA()->StartSound(event);
}

void cVQMAircraft::EndSound(uint32 event)
{
    if (WL::LYRA())
        WL::LYRA()->EndSound(event);
}

// Climbs from the aircraft's own group through its parents, so the nearest group with parameters
// wins. Null means that no group in the chain has them.
const tAutomataDriveParams* cVQMAircraft::FirstDriveParams() const
{
    for (const cVQMOccupantGroupTemplate* group = GetAutomataGroup(); group; group = group->GetParent())
        if (group->mpDriveParams)
            return group->mpDriveParams;
    return nullptr;
}

// Searches separately from the drive parameters, so the two may come from different groups in the
// chain.
const tAutomataPlayerDriveParams* cVQMAircraft::FirstPlayerDriveParams() const
{
    for (const cVQMOccupantGroupTemplate* group = GetAutomataGroup(); group; group = group->GetParent())
        if (group->mpPlayerDriveParams)
            return group->mpPlayerDriveParams;
    return nullptr;
}

bool cVQMAircraft::WriteWithHome(cIHBOStream& stream, uint16 version, const cQ3DVector3& home) const
{
    stream.SetUint16(version);
    // The qualified name runs this class's Write, so a derived Write can call this helper without
    // coming back to itself. The record is then the caller's version, the aircraft's own record
    // and the home.
    if (!cVQMAircraft::Write(stream))
        return false;
    stream << home;
    return !stream.GetError();
}

bool cVQMAircraft::ReadWithHome(cIHBIStream& stream, uint16 newestVersion, cQ3DVector3& home)
{
    uint16 version = 0;
    // Older versions pass and newer ones fail: with 2 as the newest, 1 and 2 are read and 3 is
    // refused.
    if (!stream.GetUint16(version) || version > newestVersion || !cVQMAircraft::Read(stream))
        return false;
    // Read into a local first, so a failed read leaves the caller's home as it was.
    cQ3DVector3 read;
    stream >> read;
    // A home that is no place would carry the aircraft nowhere.
    if (stream.GetError() || !std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z))
        return false;
    home = read;
    return true;
}

bool cVQMAircraft::IsSurfaceView()
{
    cIVQMView3DWin* view = WL::spView3D;
    // With no 3D view the answer is false.
    return view && view->GetCurrentViewLevel() == kSurfaceViewLevel;
}

cQ3DTransform cVQMAircraft::PlacedAt(const cQ3DVector3& point)
{
    cQ3DTransform transform;
    transform.translation = point;
    // The mask records which parts of the transform are in use, so setting the translation alone
    // isn't enough; the other bits are kept.
    transform.partMask |= cQ3DTransform::kTranslation;
    return transform;
}
