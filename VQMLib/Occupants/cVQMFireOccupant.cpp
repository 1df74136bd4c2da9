/*
 * Ties a fire to the thing it burns. Taking a target marks it as burning and unremovable, sizes
 * the flame counts from its box and, for a building, asks for automata controllers; letting go
 * takes back the marks and the controllers. SetTarget has to come before the first SetStage,
 * because flames are created from the counts worked out here. While there is a target, the fire's
 * position and box are the target's.
 */
#include "VQMLib/Occupants/cVQMFireOccupant.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/VQMHoseCount.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
// The controllers a burning building gets, such as its fleeing residents.
const char* const kFireControllerGroup = "fire_occupant";
constexpr uint32 kRandomSeedMask = 0xEC09C147;
// Seconds from the date library's reference date, 1 January 1901, to the
// start of 1970.
constexpr int64 kReferenceDateToEpoch = 2177452800;

uint32 LocalSecondsSinceReferenceDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The sum is made in 64 bits and then cut to 32. At the start of 1970, in a zone one hour
    // ahead, it is 0 + 3600 + 2177452800 = 2177456400, which still fits.
    return uint32(int64(now) + int64(local.tm_gmtoff) + kReferenceDateToEpoch);
}

cIVQMAutomataControllerManager* CityControllerManager()
{
    return WL::City() ? WL::City()->GetAutomataControllerManager() : nullptr;
}
} // namespace

const cVQMResponseCurve* cVQMFireOccupant::mpTopFireCurve = nullptr;
const cVQMResponseCurve* cVQMFireOccupant::mpSideFireCurve = nullptr;
// Seeded once, during static initialisation, and shared by all fires, so flames on a box fall
// differently from run to run.
cJXRandom cVQMFireOccupant::sRandom(LocalSecondsSinceReferenceDate() ^ kRandomSeedMask);

cVQMFireOccupant::cVQMFireOccupant() : cVQMOccupant(kTypeFire) {}

cVQMFireOccupant::~cVQMFireOccupant() = default;

bool cVQMFireOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMFireOccupant::kIID)
        return cVQMOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMFireOccupant*>(this);
    AddRef();
    return true;
}

// Forwarding keeps a single count, whichever of the two bases the caller holds the fire by.
uint32 cVQMFireOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMFireOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMFireOccupant::AsOccupant()
{
    return this;
}

bool cVQMFireOccupant::SetTarget(cIVQMOccupant* target)
{
    // A fire moved on frees what it burnt before, which would otherwise stay
    // unremovable for good.
    ReleaseTarget();
    mpTarget = target;
    // Reset before the property is looked up, so that the last target's top stage does not carry
    // over to this one.
    mMaxStage = kDefaultMaxStage;
    if (!target)
        return true;
    if (cIKZPropertyHolder* holder = target->AsPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, kMaxStageProperty, mMaxStage);
    // Needs mpTarget to be set already, since the box it measures is the target's.
    SizeFlames();
    MarkTarget();
    if (target->GetType() == kTypeBuilding)
        if (cIVQMAutomataControllerManager* controllers = CityControllerManager())
            controllers->AddControllersFromOccupantGroup(cJXString(kFireControllerGroup), target, nullptr);
    return true;
}

cIVQMOccupant* cVQMFireOccupant::GetTarget()
{
    return mpTarget;
}

uint32 cVQMFireOccupant::GetStage()
{
    return mStage;
}

uint32 cVQMFireOccupant::GetMaxStage()
{
    return mMaxStage;
}

uint32 cVQMFireOccupant::GetCounter()
{
    return mCounter;
}

void cVQMFireOccupant::SetCounter(uint32 counter)
{
    mCounter = counter;
}

int32 cVQMFireOccupant::GetHosed()
{
    return mHosed;
}

int32 cVQMFireOccupant::SetHosed(int32 delta)
{
    return VQMAddHoses(mHosed, delta);
}

uint32 cVQMFireOccupant::GetFamily()
{
    return mFamily;
}

void cVQMFireOccupant::SetFamily(uint32 family)
{
    mFamily = family;
}

// A deadline of 0 means none is set. Called with 100, it stores and answers 100; called with 100
// again, it still answers 100; called with 101, it clears the deadline and answers 0. One more
// call would start a new deadline.
uint32 cVQMFireOccupant::Extinguish(uint32 now)
{
    if (mExtinguishDeadline == 0)
    {
        mExtinguishDeadline = now;
        return now;
    }
    if (mExtinguishDeadline >= now)
        return mExtinguishDeadline;
    mExtinguishDeadline = 0;
    return 0;
}

bool cVQMFireOccupant::Init()
{
    if (IsInitialized())
        return true;
    cVQMOccupant::Init();
    AddOccupantGroup(kOccupantGroup);
    for (auto& flame : mFlames)
    {
        // A flame that was just read is not marked yet, and without the mark its Shutdown would
        // leave the effect alone.
        flame->SetInitialized();
        flame->Update(mStage);
    }
    return true;
}

bool cVQMFireOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    ShutdownFlames();
    ReleaseTarget();
    cVQMOccupant::Shutdown();
    return true;
}

void cVQMFireOccupant::GetPosition(float pos[3])
{
    if (mpTarget)
        mpTarget->GetPosition(pos);
    else
        cVQMOccupant::GetPosition(pos);
}

void cVQMFireOccupant::SetPosition(const float*) {}

void cVQMFireOccupant::GetBoundingBox(float min[3], float max[3])
{
    if (mpTarget)
        mpTarget->GetBoundingBox(min, max);
    else
        cVQMOccupant::GetBoundingBox(min, max);
}

uint32 cVQMFireOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// Expects a target; SetTarget calls it only after its null check.
void cVQMFireOccupant::MarkTarget()
{
    if (cIKZPropertyHolder* holder = mpTarget->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, kOnFireProperty, true);
    mpTarget->SetRemovalFlags(kRemovalKindBurning);
}

void cVQMFireOccupant::ReleaseTarget()
{
    if (!mpTarget)
        return;
    if (cIKZPropertyHolder* holder = mpTarget->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, kOnFireProperty, false);
    mpTarget->UnsetRemovalFlags(kRemovalKindBurning);
    // Asked for whatever the target's type, although SetTarget adds controllers for buildings
    // only. The call needs the target, so the pointer is cleared last.
    if (cIVQMAutomataControllerManager* controllers = CityControllerManager())
        controllers->RemoveControllers(mpTarget);
    mpTarget = nullptr;
}

// A box of 16 by 10 by 8 (x, y, z) has a top area of 16 * 8 = 128 and a side area of 2 * (160 +
// 80) = 480.
void cVQMFireOccupant::SizeFlames()
{
    float min[3] = {};
    float max[3] = {};
    GetBoundingBox(min, max);
    const float dx = max[0] - min[0];
    const float dy = max[1] - min[1];
    const float dz = max[2] - min[2];
    mTopFlameCount = FlameCount(mpTopFireCurve, dx * dz);
    mSideFlameCount = FlameCount(mpSideFireCurve, 2.0f * (dx * dy + dz * dy));
}

uint32 cVQMFireOccupant::FlameCount(const cVQMResponseCurve* curve, float area)
{
    if (!curve)
        return 0;
    const float count = std::round(curve->GetOutputValue(area));
    // Also false for a curve that answers NaN.
    if (!(count > 0.0f))
        return 0;
    // The limit is tested while the count is still a float, because converting a float too large
    // for uint32 is undefined. A curve's 2.5 rounds to 3, 0.4 gives 0 and 1000 is cut to 256.
    return count >= float(kMostFlamesOfAKind) ? kMostFlamesOfAKind : uint32(count);
}

cIHBUnknown* ZADID_CreatecVQMFireOccupant()
{
    // The cast settles which of the two bases the answered pointer goes through.
    return static_cast<cIVQMFireOccupant*>(new cVQMFireOccupant());
}
