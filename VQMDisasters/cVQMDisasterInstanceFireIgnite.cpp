// Setting things on fire: single objects, cells and circles of cells.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kPropFlammability = 0x29244DB5;
// Curve outputs are taken within this, whatever the tuning gives.
constexpr float kStrengthBound = 1.0e6f;

bool IsBurnableType(uint32 type)
{
    return type == cIVQMOccupant::kTypeBuilding || type == cIVQMOccupant::kTypeFlora ||
           type == cIVQMOccupant::kTypeProp;
}

// An object without the property counts as 0, which callers take as not burnable.
uint32 Flammability(cIVQMOccupant* occupant)
{
    uint32 flammability = 0;
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropFlammability, flammability);
    return flammability;
}

// An emergency pause doesn't count, so fires may still start during one.
bool IsPausedByThePlayer()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    return simulator && simulator->IsPaused() && !simulator->IsEmergencyPaused();
}

bool IsBurning(cIVQMOccupant* occupant)
{
    bool burning = false;
    cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), cVQMFireOccupant::kOnFireProperty,
                                      burning);
    return burning;
}
} // namespace

// Force skips the pause and protection checks, but never the type or flammability checks. The
// result is true when a fire was started, and also when a forced call met an object already
// burning.
bool cVQMDisasterInstanceFire::Ignite(cIVQMOccupant* occupant, bool force, uint32 family, bool goTo)
{
    if (!occupant || (!force && IsPausedByThePlayer()))
        return false;
    if (!IsBurnableType(occupant->GetType()) || Flammability(occupant) == 0)
        return false;
    // Without force, a rounded strength of 1 or more blocks ignition completely. UpdateFire uses
    // the same strength to shrink fires that already burn.
    if (!force && ProtectionStrength(occupant) >= 1)
        return false;
    if (IsBurning(occupant))
    {
        if (!force)
            return false;
        // A forced call on a burning object feeds its fire by one step instead of starting a
        // second one, which keeps one fire to a target.
        if (cVQMFireOccupant* fire = FindFireOf(occupant))
            fire->SetCounter(fire->GetCounter() + 1);
        return true;
    }
    // The pointer is not owned here; the entry in mFires keeps the fire alive.
    cVQMFireOccupant* fire = StartFire(occupant, family, goTo);
    if (force)
    {
        // A forced fire skips the slow start. With a first threshold of 10 it begins at 10, or at
        // 5 if its top stage is below 2, so that such a short-lived fire has some way left to
        // burn.
        const uint32 first = mTuning.GetThreshold(0);
        fire->SetCounter(fire->GetMaxStage() < 2 ? first / 2 : first);
    }
    // Index 0 and 2 are the ground coordinates; index 1 is the height.
    float position[3] = {};
    occupant->GetPosition(position);
    if (cIVQMAuraSimulator* aura = WL::spAuraSim)
        aura->AddTransientEffect(position[0], position[2], cIVQMAuraSimulator::kTransientAuraFire);
    PostIgnition(fire, true);
    // Props are lit like the others but enter neither count.
    if (occupant->GetType() == cIVQMOccupant::kTypeFlora)
        ++mNewFloraFires;
    else if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        ++mNewBuildingFires;
    UpdatePhase();
    return true;
}

// Family 0 asks for a new random family. A spreading fire passes its own, so that fires grown from
// one start share a single registered location.
cVQMFireOccupant* cVQMDisasterInstanceFire::StartFire(cIVQMOccupant* target, uint32 family, bool goTo)
{
    if (family == 0)
        family = mRandom.RandomUint32Uniform();
    // The local reference covers the set-up; after return the one in mFires is what keeps the fire
    // alive.
    cJXAutoRefCount<cVQMFireOccupant> fire(new cVQMFireOccupant());
    if (mFamilies.count(family) == 0)
    {
        // Only the first place of a disaster may take the camera there.
        RegisterLocation(target, goTo && mFamilies.empty());
        // This must follow the registration above, whose test for the first place relies on
        // mFamilies still being empty.
        mFamilies.insert(family);
    }
    mFires.push_back(fire);
    fire->Init();
    // Target and family are set before the fire is inserted among the occupants, so whoever hears
    // of the insertion finds them filled in.
    fire->SetTarget(target);
    fire->SetFamily(family);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->InsertOccupant(fire->AsOccupant(), 0);
    return fire;
}

void cVQMDisasterInstanceFire::RegisterLocation(cIVQMOccupant* target, bool goTo)
{
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->RegisterDisasterLocation(this, 0, 0, target, mTuning.GetZoom(), goTo);
}

// Lights the burnable objects of one cell. With useChance the cell's flammability goes through the
// ignition curve to a percentage: at 25 a draw of 20 goes on and a draw of 30 gives up. A missing
// grid is read as flammability 0, which still passes through the curve.
bool cVQMDisasterInstanceFire::IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family)
{
    if (!IsCellInCity(x, z))
        return false;
    cIVQMFlammabilitySimulator* flammability = WL::spFlammabilitySim;
    cIVQMSimGrid<uint8>* grid = flammability ? flammability->GetFlammabilityGrid() : nullptr;
    const uint8 value = grid ? grid->GetCellValue(int(x), int(z)) : 0;
    const double chance = mTuning.mIgnitionCurve.GetOutputValue(float(value));
    if (useChance && mRandom.RandomDoubleRangeUniform(0.0, 100.0) > chance)
        return false;
    // Drawn once for the cell; leaving 0 would make StartFire draw a separate family for each
    // object.
    if (family == 0)
        family = mRandom.RandomUint32Uniform();
    bool ignited = false;
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : BurnableIn(int32(x), int32(z), int32(x), int32(z)))
        ignited = Ignite(occupant, force, family, !force) || ignited;
    return ignited;
}

bool cVQMDisasterInstanceFire::QuickBurnCell(uint32 x, uint32 z)
{
    if (!IsCellInCity(x, z))
        return false;
    // The list holds its own references, and the queue is filled from it without lighting
    // anything.
    const tOccupantList burnable = BurnableIn(int32(x), int32(z), int32(x), int32(z));
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : burnable)
        AddToBurnDownQueue(occupant);
    return !burnable.empty();
}

// Objects inside burnRadius are queued to burn down at once, and those between it and igniteRadius
// are set on fire without force. Both radii are in cells. The search box follows igniteRadius
// alone, so burnRadius counts only as far as that box reaches.
bool cVQMDisasterInstanceFire::IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius)
{
    cIVQMCity* city = WL::City();
    if (!city || !IsCellInCity(x, z))
        return false;
    // One family for the whole circle, so its fires share one location.
    const uint32 family = mRandom.RandomUint32Uniform();
    const float width = city->CellWidthX();
    float centreX = 0.0f;
    float centreZ = 0.0f;
    city->CellCenterToPosition(int(x), int(z), centreX, centreZ);
    // Capping the reach at the larger city side and adding in 64 bits keeps a huge radius from
    // overflowing. The box is then clipped to the city: x 3 with reach 5 gives columns 0 to 8.
    const int64 reach = std::min<int64>(igniteRadius, int64(std::max(mCellCountX, mCellCountZ)));
    const tOccupantList around =
        BurnableIn(int32(std::max<int64>(int64(x) - reach, 0)), int32(std::max<int64>(int64(z) - reach, 0)),
                   int32(std::min<int64>(int64(x) + reach, mCellCountX - 1)),
                   int32(std::min<int64>(int64(z) + reach, mCellCountZ - 1)));
    bool any = false;
    for (const cJXAutoRefCount<cIVQMOccupant>& occupant : around)
    {
        float position[3] = {};
        occupant->GetPosition(position);
        // Measured on the ground from the cell's centre, ignoring height. With cells 16 wide, a
        // burnRadius of 2 covers distances below 32; exactly 32 belongs to the outer ring.
        const double distance = std::hypot(double(position[0] - centreX), double(position[2] - centreZ));
        if (distance < double(burnRadius) * width)
        {
            // An object that can't burn is left alone here, and the outer ring's branch isn't
            // tried for it either.
            if (Flammability(occupant) != 0)
            {
                AddToBurnDownQueue(occupant);
                any = true;
            }
        }
        else if (distance < double(igniteRadius) * width)
            any = Ignite(occupant, false, family, false) || any;
    }
    return any;
}

// Both corners are inclusive. The result is a snapshot with its own references, so callers may
// start fires or remove objects while walking it. It is empty when the manager or the filter is
// absent.
cVQMDisasterInstanceFire::tOccupantList cVQMDisasterInstanceFire::BurnableIn(int32 minX, int32 minZ,
                                                                             int32 maxX, int32 maxZ)
{
    tOccupantList burnable;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || !mpFilter)
        return burnable;
    ilist<cIVQMOccupant*> found;
    const int min[2] = {minX, minZ};
    const int max[2] = {maxX, maxZ};
    occupants->GetOccupantsByStandardCityCells(found, min, max, mpFilter, 0xFFFFFFFF);
    // The references must be copied before the found list is released, or the objects could vanish
    // in between.
    burnable.assign(found.begin(), found.end());
    occupants->ReleaseOccupantList(found);
    return burnable;
}

// The 64-bit parameters let unsigned cells come in unchanged: 0xFFFFFFFF stays a large positive
// number and fails the upper bound instead of turning into -1.
bool cVQMDisasterInstanceFire::IsCellInCity(int64 x, int64 z) const
{
    return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ;
}

// Averages the protection grid under the object and maps it through the tuning curve to a whole
// number. Without a grid, or with no cell inside the city, the curve is read at coverage 0.
int32 cVQMDisasterInstanceFire::ProtectionStrength(cIVQMOccupant* occupant)
{
    cIVQMFireProtectionSimulator* protection = WL::spFireProtectionSim;
    cIVQMSimGrid<uint8>* grid = protection ? protection->GetFireProtectionGrid() : nullptr;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // An object may hang over the city's edge, so its rectangle is cut to valid cells. The corners
    // are inclusive, hence the + 1 below: columns 3 to 5 are 3 wide.
    cells.x1 = std::max(cells.x1, 0);
    cells.z1 = std::max(cells.z1, 0);
    cells.x2 = std::min(cells.x2, mCellCountX - 1);
    cells.z2 = std::min(cells.z2, mCellCountZ - 1);
    uint8 coverage = 0;
    if (grid && cells.x1 <= cells.x2 && cells.z1 <= cells.z2)
        coverage = grid->GetAverageValueInCellRect(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                   cells.z2 - cells.z1 + 1);
    float strength = mTuning.mProtectionCurve.GetOutputValue(float(coverage));
    // NaN would pass through the clamp and has no defined rounding, so it is replaced first.
    // Rounding decides the ignition check: 0.4 becomes 0 and lets an object burn, 0.5 becomes 1
    // and protects it.
    if (std::isnan(strength))
        strength = 0.0f;
    return int32(std::lround(std::clamp(strength, -kStrengthBound, kStrengthBound)));
}

cVQMDisasterInstanceFire::tFireList::iterator cVQMDisasterInstanceFire::FindFire(cVQMFireOccupant* fire)
{
    return std::find_if(mFires.begin(), mFires.end(),
                        [fire](const cJXAutoRefCount<cVQMFireOccupant>& listed) { return listed == fire; });
}

// A linear search by target. The pointer is not owned and is good only while the fire stays in
// mFires.
cVQMFireOccupant* cVQMDisasterInstanceFire::FindFireOf(cIVQMOccupant* target)
{
    for (const cJXAutoRefCount<cVQMFireOccupant>& fire : mFires)
        if (fire->GetTarget() == target)
            return fire;
    return nullptr;
}
