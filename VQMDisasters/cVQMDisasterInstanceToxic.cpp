/*
 * Runs all toxic spills of one instance as a single disaster that lasts as long as a spill is
 * left. Init enters the instance with the manager, the tick manager and the disaster layer;
 * SpillToxicWaste and AdoptSpills then fill mSpills, and Track gives the layer a location for each
 * spill. Animation ticks reach Update through DoMessage, which lowers the amounts, drops spent
 * spills and calls Shutdown once the list is empty. Spills have to be added after Init and before
 * the next tick, or that first update ends the disaster.
 */
#include "VQMDisasters/cVQMDisasterInstanceToxic.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <limits>

cVQMDisasterInstanceToxic::cVQMDisasterInstanceToxic() : mTimer(cJXTimer::kMilliseconds) {}

cVQMDisasterInstanceToxic::~cVQMDisasterInstanceToxic()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceToxic::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == kIID)
        *out = this;
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterInstanceToxic::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceToxic::Release()
{
    return cJXUnknown::Release();
}

bool cVQMDisasterInstanceToxic::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mTimer.Restart();
    // Zero is due at once, so the first tick after Init runs a full update.
    mNextUpdateTime = 0;
    mpLayer = WL::spDisasterLayer;
    mpManager = mpLayer ? mpLayer->GetDisasterManager(kDisasterID) : nullptr;
    if (mpManager)
        mpManager->AddInstanceToList(this);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    // The layer counts running disasters; this call is paired with DisasterHasEnded in Shutdown.
    if (mpLayer)
        mpLayer->DisasterHasBegun(this);
    return true;
}

bool cVQMDisasterInstanceToxic::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so a nested or repeated call returns at once and the layer is told of the end
    // a single time.
    mbInitialized = false;
    // A spill left when the city closes stays with the city's occupants.
    mSpills.clear();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    if (const cJXAutoRefCount<cIVQMDisasterLayer> layer = std::move(mpLayer))
    {
        layer->DisasterHasEnded();
        layer->UnregisterDisasterLocations(this);
    }
    // The list may hold the last reference: nothing of the instance is
    // touched after it lets go.
    if (const cJXAutoRefCount<cIVQMDisasterManager> manager = std::move(mpManager))
        manager->RemoveInstanceFromList(this);
    return true;
}

bool cVQMDisasterInstanceToxic::GetLocation(int32&, int32&)
{
    // Its places are the spills' locations registered with the layer.
    return false;
}

bool cVQMDisasterInstanceToxic::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kVQMMessageAnimationTick)
    {
        // The update that washes the last spill away ends the instance.
        const cJXAutoRefCount<cVQMDisasterInstanceToxic> keep(this);
        Update();
    }
    return true;
}

bool cVQMDisasterInstanceToxic::SpillToxicWaste(int32 x, int32 z, int32 amount)
{
    // Checked before anything is made, so a refused spill leaves no occupant behind.
    if (!IsCellInCity(x, z))
        return false;
    if (cVQMToxicOccupant* spill = FindSpill(x, z))
    {
        // Added in 64 bits and clamped: 2147483600 plus 100 would pass the int32 limit and is held
        // at 2147483647.
        const int64 sum = int64(spill->GetAmount()) + int64(amount);
        spill->SetAmount(int32(
            std::clamp<int64>(sum, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())));
        return true;
    }
    const cJXAutoRefCount<cVQMToxicOccupant> spill(new cVQMToxicOccupant());
    spill->SetCell(x, z);
    spill->Init();
    spill->SetAmount(amount);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->InsertOccupant(spill, 0);
    Track(spill);
    return true;
}

void cVQMDisasterInstanceToxic::AdoptSpills(const std::vector<cJXAutoRefCount<cVQMToxicOccupant>>& spills)
{
    // Track appends to the list being searched, so a spill given twice is still tracked once.
    for (const cJXAutoRefCount<cVQMToxicOccupant>& spill : spills)
        if (std::find(mSpills.begin(), mSpills.end(), spill) == mSpills.end())
            Track(spill);
}

void cVQMDisasterInstanceToxic::Update()
{
    if (!mbInitialized)
        return;
    const uint32 now = mTimer.GetElapsedTime();
    if (now < mNextUpdateTime)
        return;
    // Counted from now and not from the missed due time: an update that comes late at 5300 sets
    // 6300, and the lost seconds are not made up.
    mNextUpdateTime = now + kUpdateInterval;
    // RemoveSpill erases from mSpills, which would invalidate a loop over it, so the loop walks a
    // copy.
    const std::vector<cJXAutoRefCount<cVQMToxicOccupant>> spills = mSpills;
    for (const cJXAutoRefCount<cVQMToxicOccupant>& spill : spills)
    {
        spill->SetAmount(Decayed(spill->GetAmount(), spill->GetHosed()));
        // A spill that started at 0 or below would never reach 0 exactly.
        if (spill->GetAmount() <= 0)
            RemoveSpill(spill);
    }
    if (mSpills.empty())
        Shutdown();
}

uint32 cVQMDisasterInstanceToxic::GetToxicCountInCellRect(const VQMRect<int32>& cells) const
{
    // Both edges count: x1 = 2 and x2 = 4 cover three columns.
    return uint32(std::count_if(mSpills.begin(), mSpills.end(),
                                [&](const cJXAutoRefCount<cVQMToxicOccupant>& spill)
                                {
                                    int32 x = 0;
                                    int32 z = 0;
                                    spill->GetCell(x, z);
                                    return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
                                }));
}

cVQMToxicOccupant* cVQMDisasterInstanceToxic::FindSpill(int32 x, int32 z) const
{
    for (const cJXAutoRefCount<cVQMToxicOccupant>& spill : mSpills)
    {
        int32 sx = 0;
        int32 sz = 0;
        spill->GetCell(sx, sz);
        if (sx == x && sz == z)
            return spill;
    }
    return nullptr;
}

void cVQMDisasterInstanceToxic::Track(cVQMToxicOccupant* spill)
{
    // The cell is read back from the spill, so new and adopted spills register alike. The final
    // false leaves the camera where it is.
    mSpills.emplace_back(spill);
    int32 x = 0;
    int32 z = 0;
    spill->GetCell(x, z);
    if (mpLayer)
        mpLayer->RegisterDisasterLocation(this, x, z, spill->AsOccupant(), 0, false);
}

void cVQMDisasterInstanceToxic::RemoveSpill(cVQMToxicOccupant* spill)
{
    // Erasing drops the list's reference, yet the spill is still needed to unregister its
    // location. The spill must be in mSpills, as erasing end() is undefined.
    const cJXAutoRefCount<cVQMToxicOccupant> held(spill);
    if (cIVQMOccupantManager* occupants = WL::spOccupantManager)
        occupants->RemoveOccupant(spill->AsOccupant(), true, 0);
    spill->Shutdown();
    mSpills.erase(std::find(mSpills.begin(), mSpills.end(), held));
    if (mpLayer)
        mpLayer->UnregisterDisasterLocationByOccupant(this, spill->AsOccupant());
}

bool cVQMDisasterInstanceToxic::IsCellInCity(int32 x, int32 z)
{
    // Without a city no cell qualifies. With 64 cells along x, 0 to 63 pass.
    cIVQMCity* city = WL::City();
    return city && x >= 0 && z >= 0 && x < city->CellCountX() && z < city->CellCountZ();
}

int32 cVQMDisasterInstanceToxic::Decayed(int32 amount, int32 hoses)
{
    // Without hoses 30 units last 30 updates; the lowest int32 stays put because subtracting would
    // overflow. Two hoses wash 8 an update, so 20 goes to 12, then 4, then 0, since 4 is less than
    // 8.
    if (hoses == 0)
        return amount == std::numeric_limits<int32>::min() ? amount : amount - 1;
    const int64 washed = int64(kWashedPerHose) * int64(hoses);
    return int64(amount) < washed ? 0 : int32(int64(amount) - washed);
}
