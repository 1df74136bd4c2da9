// A landfill zone's life, its member cells and heaps, and the sign it shows
// while no road reaches it.
#include "VQMSim/Landfill/cVQMLandfillZone.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <initializer_list>

namespace
{
// The sign floats this far above the ground; it goes with its cell.
constexpr float kIndicatorHeight = 3.0f;
constexpr int kIndicatorRemovalFlags = 3;
constexpr float kCellSide = 16.0f;
} // namespace

cVQMLandfillZone::cVQMLandfillZone() = default;

// The heaps are laid out at once from the region's bounds; the default constructor leaves none,
// and Read fills them in.
cVQMLandfillZone::cVQMLandfillZone(const VQMCellRegion<int>& region) : mRegion(region)
{
    MakeHeaps();
}

cVQMLandfillZone::~cVQMLandfillZone()
{
    // A zone read but never initialised still holds its sign.
    if (mpIndicator)
        mpIndicator->Release();
}

bool cVQMLandfillZone::Init()
{
    // A second call does nothing. The flag is set before the work below, and Shutdown clears it so
    // that the zone can be initialised again.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // After a read, the last column and row are only assumed to be members. They are settled here
    // because the answer needs the city and the zone manager.
    if (mbEdgeMembersPending)
        RederiveEdgeMembers();
    InitZoneEffects();
    // An altitude of exactly 0 counts as not set, so a value given through SetBaseAltitude is
    // kept. Read doesn't restore the altitude, so a read zone gets it here from the middle cell: a
    // rectangle from x 10 to 13 samples cell 11.
    if (mBaseAltitude == 0.0f)
        if (cITRNTerrain* terrain = WL::spTerrain)
        {
            const VQMRect<int>& rect = GetRect();
            float x = 0.0f, z = 0.0f;
            CellCentre((rect.x1 + rect.x2) / 2, (rect.z1 + rect.z2) / 2, x, z);
            mBaseAltitude = terrain->GetAltitude(x, z);
        }
    return true;
}

bool cVQMLandfillZone::Shutdown()
{
    // Effects go even when Init never ran, because InitZoneEffects can be called on its own. The
    // sign is taken down only for an initialised zone.
    ShutdownZoneEffects();
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    RemoveZot();
    return true;
}

namespace
{
constexpr const char* kTruckGeneratorTemplate = "garbage_out";
constexpr const char* kTruckAttractorTemplate = "garbage_attract";
constexpr const char* kSeagullEffect = "flock_of_seagulls";
// The seagulls circle this high above the ground.
constexpr float kSeagullHeight = 64.0f;
using tFlag = cIVQMAutomataController::tControllerFlag;

cIVQMAutomataControllerManager* CityControllers()
{
    cIVQMCity* city = WL::spCity;
    return city ? city->GetAutomataControllerManager() : nullptr;
}

// The controller of the template at the position, with the flags set.
void AddTruckController(cJXAutoRefCount<cIVQMAutomataController>& held, const char* name,
                        const float* position, std::initializer_list<tFlag> flags)
{
    cIVQMAutomataControllerManager* controllers = CityControllers();
    // A controller already held is kept, so running InitZoneEffects again adds no second one.
    if (held || !controllers)
        return;
    held = controllers->AddControllerFromTemplateName(nullptr, cJXString(name), position);
    if (held)
        for (tFlag flag : flags)
            held->SetFlag(flag, true);
}

void RemoveTruckController(cJXAutoRefCount<cIVQMAutomataController>& held)
{
    if (!held)
        return;
    // The controller is deactivated first, then taken from its manager, and the zone's reference
    // is dropped last, so the pointer handed to the manager is still held. Without a manager the
    // reference goes all the same.
    held->Activate(false);
    if (cIVQMAutomataControllerManager* controllers = CityControllers())
        controllers->RemoveController(held);
    held = nullptr;
}
} // namespace

void cVQMLandfillZone::InitZoneEffects()
{
    // The result can be ignored: with no road found, the cell is the rectangle's low corner, and
    // the trucks' controllers are placed there.
    GetFirstRoadTileNeighbor(mRoadCellX, mRoadCellZ);
    float position[3] = {};
    CellCentre(mRoadCellX, mRoadCellZ, position[0], position[2]);
    if (cITRNTerrain* terrain = WL::spTerrain)
        position[1] = terrain->GetAltitude(position[0], position[2]);
    AddTruckController(
        mpTruckGenerator, kTruckGeneratorTemplate, position,
        {cIVQMAutomataController::kControllerTransient, cIVQMAutomataController::kControllerDestroyAutomata});
    AddTruckController(mpTruckAttractor, kTruckAttractorTemplate, position,
                       {cIVQMAutomataController::kControllerTransient});
    StartSeagulls();
}

void cVQMLandfillZone::StartSeagulls()
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    cIVQMVisualEffect* made = nullptr;
    // Seagulls already flying are left alone, so a repeated call starts no second flock.
    if (mpSeagullEffect || !effects || !effects->CreateVisualEffect(kSeagullEffect, &made) || !made)
        return;
    mpSeagullEffect = made;
    // The creation reference is given back, since mpSeagullEffect now holds its own.
    made->Release();
    const VQMRect<int>& rect = GetRect();
    cQ3DTransform placement;
    CellCentre((rect.x1 + rect.x2) / 2, (rect.z1 + rect.z2) / 2, placement.translation.x,
               placement.translation.z);
    if (cITRNTerrain* terrain = WL::spTerrain)
        placement.translation.y = terrain->GetAltitude(placement.translation.x, placement.translation.z);
    // The height is added to the ground's: ground at 270 puts the flock at 334. With no terrain
    // the flock is placed at 64.
    placement.translation.y += kSeagullHeight;
    // Only the translation has been filled in, so only that part is marked.
    placement.partMask = cQ3DTransform::kTranslation;
    mpSeagullEffect->SetSourceTransform(placement);
    mpSeagullEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMLandfillZone::ShutdownZoneEffects()
{
    // Each part copes with its effect being absent, so this can run on a zone whose effects never
    // started, or twice in a row.
    if (mpSeagullEffect)
        mpSeagullEffect->Stop(cIVQMVisualEffect::kTransitionHard);
    mpSeagullEffect = nullptr;
    RemoveTruckController(mpTruckGenerator);
    RemoveTruckController(mpTruckAttractor);
}

void cVQMLandfillZone::ActivateTruckGenerator(bool active)
{
    if (mpTruckGenerator)
        mpTruckGenerator->Activate(active);
}

void cVQMLandfillZone::CellCentre(int x, int z, float& px, float& pz)
{
    if (cIVQMCity* city = WL::spCity)
        return city->CellCenterToPosition(x, z, px, pz);
    // Without a city the centre is worked out from the cell size: cell 3 gives 3.5 x 16 = 56.
    px = (float(x) + 0.5f) * kCellSide;
    pz = (float(z) + 0.5f) * kCellSide;
}

// Heaps sit on the inner corners, so there is one fewer than cells along each side. Cells 10 to 13
// by 5 to 7 give a grid of 3 by 2, six heaps stored row by row. A zone one cell wide or deep has
// none. Whatever the old heaps held is lost, so a caller that needs it must copy them first.
void cVQMLandfillZone::MakeHeaps()
{
    const VQMRect<int>& rect = GetRect();
    mWidth = rect.x2 - rect.x1;
    mHeight = rect.z2 - rect.z1;
    mHeaps.assign(size_t(mWidth) * size_t(mHeight), cGarbageHeap());
    for (int32 z = 0; z < mHeight; ++z)
        for (int32 x = 0; x < mWidth; ++x)
        {
            mHeaps[size_t(z) * mWidth + x].x = x;
            mHeaps[size_t(z) * mWidth + x].z = z;
        }
}

cGarbageHeap* cVQMLandfillZone::GetHeap(int32 x, int32 z)
{
    // Callers rely on null for places off the grid, as cells on the zone's edge touch fewer than
    // four heaps.
    if (x < 0 || z < 0 || x >= mWidth || z >= mHeight)
        return nullptr;
    return &mHeaps[size_t(z) * mWidth + x];
}

bool cVQMLandfillZone::HasFilledHeap(int32 x, int32 z) const
{
    // A corner off the grid counts as unfilled.
    if (x < 0 || z < 0 || x >= mWidth || z >= mHeight)
        return false;
    return mHeaps[size_t(z) * mWidth + x].filled;
}

void cVQMLandfillZone::SetMember(int x, int z, bool member)
{
    // Rectangles include both ends, so this one covers a single cell.
    mRegion.SetRectInclusion({x, z, x, z}, member);
    mbCellCountDirty = true;
    // A new member disproves a remembered "completely dezoned". Removing one leaves the flag
    // alone, since IsCompletelyDezoned scans again while it is false.
    if (member)
        mbCompletelyDezoned = false;
}

// A cell touches the heaps on its four corners. With x1 at 10, cell 12 touches heap columns 1 and
// 2. This only clears validity and leaves the garbage in the heap; RecalculateCapacity later
// empties it.
void cVQMLandfillZone::InvalidateSurroundingHeaps(int x, int z)
{
    const VQMRect<int>& rect = GetRect();
    for (int dx = -1; dx <= 0; ++dx)
        for (int dz = -1; dz <= 0; ++dz)
            if (cGarbageHeap* heap = GetHeap(x - rect.x1 + dx, z - rect.z1 + dz))
                heap->valid = false;
}

void cVQMLandfillZone::AddRegionToZone(const VQMCellRegion<int>& region)
{
    // The sign comes down because growth can move the zone's middle. UpdateZone puts it back if
    // the zone is still unconnected.
    RemoveZot();
    // Rectangle and heaps are copied, not referenced, because mRegion is replaced and MakeHeaps
    // wipes the heaps before both are used again.
    const VQMRect<int> old = GetRect();
    const std::vector<cGarbageHeap> oldHeaps = mHeaps;
    VQMRect<int> united;
    united.UnionRect(old, region.Bounds());
    VQMCellRegion<int> members(united);
    // The united rectangle can hold cells that belong to neither region, such as the notch of an
    // L; these stay outside.
    for (int x = united.x1; x <= united.x2; ++x)
        for (int z = united.z1; z <= united.z2; ++z)
            if (mRegion.IsCellIncluded(x, z) || region.IsCellIncluded(x, z))
                members.SetRectInclusion({x, z, x, z}, true);
    mRegion = members;
    mbCompletelyDezoned = false;
    // Only the added cells are levelled, to the altitude the zone already has.
    const VQMRect<int>& added = region.Bounds();
    for (int x = added.x1; x <= added.x2; ++x)
        for (int z = added.z1; z <= added.z2; ++z)
            if (region.IsCellIncluded(x, z))
                LevelRect({x, z, x + 1, z + 1}, mBaseAltitude);
    MakeHeaps();
    // Each old heap keeps its corner of the city.
    for (const cGarbageHeap& heap : oldHeaps)
        if (cGarbageHeap* moved = GetHeap(heap.x + old.x1 - united.x1, heap.z + old.z1 - united.z1))
        {
            // Copying the whole heap would also bring its old grid place, so the new one is saved
            // and put back. If the zone's x1 moves from 12 to 10, heap column 1 becomes column 3.
            const int32 x = moved->x, z = moved->z;
            *moved = heap;
            moved->x = x;
            moved->z = z;
        }
    // Heaps that touch a non-member in the grown rectangle can't be used.
    for (int x = united.x1; x <= united.x2; ++x)
        for (int z = united.z1; z <= united.z2; ++z)
            if (!IsMember(x, z))
                InvalidateSurroundingHeaps(x, z);
    mbCellCountDirty = true;
}

bool cVQMLandfillZone::IsInCity(int x, int z) const
{
    const cIVQMCity* city = WL::spCity;
    return city && x >= 0 && z >= 0 && x < city->CellCountX() && z < city->CellCountZ();
}

// A cell stays while it is zoned as landfill and carries no network piece from the mask. Without a
// zone manager no cell stays; without a network map the zoning alone decides.
bool cVQMLandfillZone::StaysMember(int x, int z) const
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    if (!zones || !IsInCity(x, z) || zones->GetZoneType(x, z) != kLandfillZone)
        return false;
    cIVQMTrafficNetworkMap* networks = WL::spTrafficNetworkMap;
    return !networks || !networks->FindNetworkOccupant(x, z, kNetworkMask, true);
}

void cVQMLandfillZone::PopulateZone()
{
    // A copy, because SetMember changes the region during the walk.
    const VQMRect<int> rect = GetRect();
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            if (!IsMember(x, z))
            {
                InvalidateSurroundingHeaps(x, z);
                continue;
            }
            if (!StaysMember(x, z))
            {
                SetMember(x, z, false);
                continue;
            }
            // A cell that already shows a landfill tile or a base texture is left as it is, so a
            // repeated call clears and textures only bare cells.
            if (!CellOccupant(x, z, cIVQMOccupant::kTypeLandfill) &&
                !CellOccupant(x, z, cIVQMOccupant::kTypeLotBaseTexture))
            {
                RemoveIncompatibleOccupants(x, z);
                SetEmptyCellTexture(x, z);
            }
        }
}

void cVQMLandfillZone::DezoneCell(int x, int z, bool notify, bool removeTiles)
{
    RemoveZot();
    if (removeTiles)
    {
        RemoveLandfillTile(x, z);
        RemoveBaseTexture(x, z);
    }
    // The cell leaves the region and its heaps become invalid before the zone manager is called,
    // so code run from there already sees the zone without it.
    SetMember(x, z, false);
    InvalidateSurroundingHeaps(x, z);
    if (notify)
        if (cIVQMZoneManager* zones = WL::spZoneManager)
        {
            VQMCellRegion<int> cell({x, z, x, z});
            // The one-cell region's bounds alone don't include the cell; it has to be marked.
            cell.SetRectInclusion({x, z, x, z}, true);
            zones->PlaceZone(cell, 0, true, true, false, true, false, nullptr, nullptr, nullptr);
        }
}

// Only a true answer is remembered; a false one is worked out again on each call, stopping at the
// first member. SetCompletelyDezoned can force true while members remain, until SetMember,
// AddRegionToZone or Read clears it.
bool cVQMLandfillZone::IsCompletelyDezoned()
{
    if (mbCompletelyDezoned)
        return true;
    mbCompletelyDezoned = true;
    const VQMRect<int>& rect = GetRect();
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            if (IsMember(x, z))
                return mbCompletelyDezoned = false;
    return true;
}

// Counts members, not the rectangle's area, and keeps the result until membership changes. Code
// that changes mRegion without SetMember must set the dirty flag itself, as AddRegionToZone and
// Read do.
int32 cVQMLandfillZone::GetCellCount()
{
    if (!mbCellCountDirty)
        return mCellCount;
    mbCellCountDirty = false;
    mCellCount = 0;
    const VQMRect<int>& rect = GetRect();
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            mCellCount += IsMember(x, z) ? 1 : 0;
    return mCellCount;
}

int32 cVQMLandfillZone::GetNumValidHeaps() const
{
    int32 count = 0;
    for (const cGarbageHeap& heap : mHeaps)
        count += heap.valid ? 1 : 0;
    return count;
}

// Looks along the low z side, the high z side, low x and then high x, and the first network piece
// wins. The outputs are set to the low corner beforehand, so they hold a usable cell even when the
// result is false.
bool cVQMLandfillZone::GetFirstRoadTileNeighbor(int& x, int& z) const
{
    const VQMRect<int>& r = GetRect();
    x = r.x1;
    z = r.z1;
    const cIVQMCity* city = WL::spCity;
    cIVQMTrafficNetworkMap* networks = WL::spTrafficNetworkMap;
    if (!city || !networks)
        return false;
    // The ring is clamped to the city. A side on the city's edge has no cells beyond it and its
    // loop is skipped: with z2 at 63 in a city 64 deep, d is 63 and r.z2 < d fails.
    const int a = std::max(0, r.x1 - 1);
    const int b = std::min(r.x2 + 1, city->CellCountX() - 1);
    const int d = std::min(r.z2 + 1, city->CellCountZ() - 1);
    auto hit = [&](int cx, int cz)
    {
        if (!networks->FindNetworkOccupant(cx, cz, kNetworkMask, true))
            return false;
        x = cx;
        z = cz;
        return true;
    };
    for (int cx = a; r.z1 > 0 && cx < b; ++cx)
        if (hit(cx, r.z1 - 1))
            return true;
    for (int cx = a; r.z2 < d && cx < b; ++cx)
        if (hit(cx, d))
            return true;
    const int zFirst = std::max(0, r.z1 - 1);
    for (int cz = zFirst; a < r.x1 && cz < d; ++cz)
        if (hit(a, cz))
            return true;
    for (int cz = zFirst; r.x2 < b && cz < d; ++cz)
        if (hit(b, cz))
            return true;
    return false;
}

void cVQMLandfillZone::AddZot()
{
    cIVQMPropManager* props = WL::spPropManager;
    // UpdateZone asks for the sign on each pass without access, so an existing one is kept.
    if (mpIndicator || !props)
        return;
    const VQMRect<int>& r = GetRect();
    int x = (r.x1 + r.x2) / 2, z = (r.z1 + r.z2) / 2;
    // The middle of an irregular zone may not be a member. The search spirals out from it within
    // the rectangle and takes the first member it meets; if there is none, the middle stands.
    SpiralIterator spiral(x, z, r.x1, r.z1, r.x2, r.z2);
    int cx = 0, cz = 0;
    while (spiral.GetNext(cx, cz))
        if (IsMember(cx, cz))
        {
            x = cx;
            z = cz;
            break;
        }
    float position[3] = {};
    CellCentre(x, z, position[0], position[2]);
    if (cITRNTerrain* terrain = WL::spTerrain)
        position[1] = terrain->GetAltitudeAtNearestGrid(position[0], position[2]);
    position[1] += kIndicatorHeight;
    int zoom = 0, rotation = 0;
    // The sign is placed with the view's current rotation; the zoom is fetched but not needed.
    if (cIVQMViewUtilities* view = WL::ViewUtilities())
        view->GetZoomAndRotation(zoom, rotation);
    mpIndicator = props->AddLotProp(kIndicatorProp, position, rotation);
    if (!mpIndicator)
        return;
    // The zone holds its own reference to the sign, given back in RemoveZot, Read or the
    // destructor.
    mpIndicator->AddRef();
    mpIndicator->SetRemovalFlags(kIndicatorRemovalFlags);
}

void cVQMLandfillZone::RemoveZot()
{
    if (!mpIndicator)
        return;
    // The prop leaves the city before the zone's reference is dropped. Clearing the pointer lets
    // AddZot place a new sign later.
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemovePropA(mpIndicator);
    mpIndicator->Release();
    mpIndicator = nullptr;
}
