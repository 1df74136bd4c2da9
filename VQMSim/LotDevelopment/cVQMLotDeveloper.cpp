// The lot developer as a city component: its set-up and its references.
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cVQMBlockingLotOccupantFilter.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

namespace
{
// Takes the accessor's object unless one is held already; false when neither
// is there.
template <class T> bool TakeOnce(cJXAutoRefCount<T>& held, T* published)
{
    if (!held)
        held = published;
    return bool(held);
}
} // namespace

cVQMLotDeveloper::cVQMLotDeveloper() = default;

// A developer read from a save but never started still holds its queue.
cVQMLotDeveloper::~cVQMLotDeveloper()
{
    ReleaseNightChangeBuildings();
}

bool cVQMLotDeveloper::Init()
{
    if (mbInitialized)
        return true;
    mbStaticInitialized = true;
    ReadSimulatorTunableValues();
    if (!TakeReferences())
        return false;
    if (!mpBlockingLotFilter)
        mpBlockingLotFilter = new cVQMBlockingLotOccupantFilter;
    mDailyPassState = 0;
    if (!JoinSimulator() || !Subscribe())
        return false;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    InitBoundaryRules();
    // Flipped first so that the call below lays every lot's textures again.
    const bool force = mbForceEmptyLotBaseTextures;
    mbForceEmptyLotBaseTextures = !force;
    SetForceEmptyLotBaseTextures(force);
    mbDemandPositive = false;
    mEmptyLotCheckDate = 0;
    mbInitialized = true;
    return true;
}

bool cVQMLotDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ReleaseNightChangeBuildings();
    mLinks.LeaveClock(mpCity);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    Unsubscribe();
    ReleaseLotIterator();
    ReleaseReferences();
    mpBlockingLotFilter = nullptr;
    mBoundaryRules.clear();
    return true;
}

// A later Init takes only what is still missing.
bool cVQMLotDeveloper::TakeReferences()
{
    const bool taken =
        TakeOnce(mpCity, WL::spCity) && TakeOnce(mpLotManager, WL::spLotManager) &&
        TakeOnce(mpOccupantManager, WL::spOccupantManager) && TakeOnce(mpPropManager, WL::spPropManager) &&
        TakeOnce(mpBuildingDevelopmentSimulator, WL::spBuildingDevelopmentSim) &&
        TakeOnce(mpPowerSimulator, WL::spPowerSim) && TakeOnce(mpPlumbingSimulator, WL::spPlumbingSim) &&
        TakeOnce(mpFloraSimulator, WL::spFloraSim) && TakeOnce(mpTerrain, WL::spTerrain) &&
        TakeOnce(mpTrafficSimulator, WL::spTrafficSim);
    TakeOnce(mpDemolition, WL::spDemolition);
    TakeCitySize();
    return taken;
}

void cVQMLotDeveloper::TakeCitySize()
{
    if (mpCity)
    {
        mCityCellCountZ = mpCity->CellCountZ();
        mCityCellCountX = mpCity->CellCountX();
    }
    if (mpTerrain)
    {
        mTerrainVertexCountX = mpTerrain->CellCountX() + 1;
        mCitySizeX = mpTerrain->CellWidth() * float(mpTerrain->CellCountX());
        mCitySizeZ = mpTerrain->CellWidth() * float(mpTerrain->CellCountZ());
    }
}

void cVQMLotDeveloper::ReleaseReferences()
{
    mpBuildingDevelopmentSimulator = nullptr;
    mpCity = nullptr;
    mpDemolition = nullptr;
    mpLotManager = nullptr;
    mpOccupantManager = nullptr;
    mpPlumbingSimulator = nullptr;
    mpPropManager = nullptr;
    mpPowerSimulator = nullptr;
    mpFloraSimulator = nullptr;
    mpTerrain = nullptr;
    mpTrafficSimulator = nullptr;
}

bool cVQMLotDeveloper::JoinSimulator()
{
    // Only the day does work; the other two intervals are answered and ignored.
    return mLinks.JoinClock(WL::spSimulator, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                            {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalDay,
                             cVQMSimulator::kIntervalMonth});
}

// Message server 2 delivers in subscription order: the power message must
// reach this developer before the model maker's animation coordinator.
bool cVQMLotDeveloper::Subscribe()
{
    if (mpMessageServer)
        return true;
    mpMessageServer = WL::spMS2;
    if (!mpMessageServer)
        return false;
    HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kSubscribedMessages, true);
    return true;
}

void cVQMLotDeveloper::Unsubscribe()
{
    if (!mpMessageServer)
        return;
    HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kSubscribedMessages, false);
    mpMessageServer = nullptr;
}
