/*
 * Brings the zone developer up and down and routes the messages it listens to. Init takes counted
 * references to the city's components, sizes the lot table or readies the lots already in it, then
 * subscribes; Shutdown undoes this and lets the components go last. The terrain view and network
 * tools are taken later, when the post-city-init message reaches DoMessage, which can also give
 * the lots their second initialisation step. An empty table tells Init that there are no loaded
 * lots, and mbPostLoad limits that second step to one run.
 */
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

namespace
{
// The cheat message that DoMessage handles is absent here, because RegisterCheats asks the cheat
// manager for it instead.
constexpr uint32 kZoneDeveloperMessages[] = {cVQMZoneDeveloper::kMsgOccupantInserted,
                                             cVQMZoneDeveloper::kMsgPostCityInit,
                                             cVQMZoneDeveloper::kMsgViewRotatedOrZoomed};

struct tZoneDeveloperCheat
{
    uint32 id;
    const char* text;
};
constexpr tZoneDeveloperCheat kZoneDeveloperCheats[] = {
    {cVQMZoneDeveloper::kCheatPlopAllLots, "PlopAllLots"},
    {cVQMZoneDeveloper::kCheatPlopAllBuildings, "PlopAllBuildings"},
};

// The cheats exist only where the application's debug functionality is on.
cIHBCheatCodeManager* DebugCheatManager()
{
    return WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled() ? WL::spCCM : nullptr;
}
} // namespace

cVQMZoneDeveloper::cVQMZoneDeveloper() = default;

cVQMZoneDeveloper::~cVQMZoneDeveloper()
{
    // Lots read but never initialised still hold the list's reference.
    ClearLotMap();
}

bool cVQMZoneDeveloper::Init()
{
    if (mbInitialized)
        return true;
    // A failure here leaves mbInitialized false, so a later Init starts over instead of returning
    // early.
    if (!TakeComponents())
        return false;
    if (mLotTable.empty())
        mLotTable.assign(size_t(mCountX), std::vector<cIVQMLot*>(size_t(mCountZ), nullptr));
    else
        InitLoadedLots();
    CreateMaxCapacityGrid();
    InitBoundaryRules();
    // Once per life: a second Init finds the subscriptions made.
    mLinks.Subscribe(WL::spMS2, kZoneDeveloperMessages);
    RegisterCheats(true);
    mbInitialized = true;
    return true;
}

bool cVQMZoneDeveloper::TakeComponents()
{
    mpLotDeveloper = WL::spLotDeveloper;
    mpBuildingDevelopmentSim = WL::spBuildingDevelopmentSim;
    mpCity = WL::spCity;
    mpOccupantManager = WL::spOccupantManager;
    mpTerrain = WL::spTerrain;
    mpTrafficSim = WL::spTrafficSim;
    mpZoneManager = WL::spZoneManager;
    // The lot developer is not among the required components: Init goes on without it, but fails
    // when another one taken above is null.
    if (!mpBuildingDevelopmentSim || !mpCity || !mpOccupantManager || !mpTerrain || !mpTrafficSim ||
        !mpZoneManager)
        return false;
    mHighlightTextureBase = CurrentHighlightTextureBase();
    // Init converts the counts to size_t for the table, where -1 would become an enormous size;
    // clamped to 0, it gives an empty table.
    mCountX = std::max(mpCity->CellCountX(), 0);
    mCountZ = std::max(mpCity->CellCountZ(), 0);
    return true;
}

void cVQMZoneDeveloper::InitLoadedLots()
{
    // The size comes first, since the later walk takes its bounds from the table; misplaced
    // entries go before any lot is looked up through it.
    FitTableToCity();
    DropMisplacedTableEntries();
    ForEachLotAtItsLocation([](cIVQMLot* lot) { lot->Init(); });
}

void cVQMZoneDeveloper::FitTableToCity()
{
    // No lot stands outside the city, so the entries cut off name none to
    // keep; the list, not the table, holds the lots.
    mLotTable.resize(size_t(mCountX));
    // Columns added by the resize above are still empty, and TableRows reads only the first
    // column, so each one must get the same length. A 64 by 64 table in a 128 by 128 city gains 64
    // empty columns, then all 128 get 128 rows.
    for (std::vector<cIVQMLot*>& column : mLotTable)
        column.resize(size_t(mCountZ), nullptr);
}

template <class tOperation> void cVQMZoneDeveloper::ForEachLotAtItsLocation(tOperation operation)
{
    // Walks cells, not the lot list, and asks for a lot only at its origin: a 2 by 3 lot fills six
    // entries but is passed to the operation once.
    VisitTableCells(WholeTable(),
                    [this, &operation](cIVQMLot*&, int x, int z)
                    {
                        if (cIVQMLot* lot = GetLot(x, z, true))
                            operation(lot);
                    });
}

void cVQMZoneDeveloper::CreateMaxCapacityGrid()
{
    cIHBCOM* registry = ZADID();
    // A grid already held is kept. Failure to create one is not reported, so Init still succeeds
    // and the pointer stays null.
    if (mpMaxCapacityGrid || !registry ||
        !registry->GetClassObject(kMaxCapacityGridCLSID, cIVQMSimGrid<unsigned short>::kIID,
                                  mpMaxCapacityGrid.AsPPVoidParam()) ||
        !mpMaxCapacityGrid)
        return;
    mpMaxCapacityGrid->Init();
    mpMaxCapacityGrid->SetInstanceID(kMaxCapacityGridInstance);
    mpMaxCapacityGrid->SetTractSize(kMaxCapacityGridTractSize);
}

void cVQMZoneDeveloper::RegisterCheats(bool registerThem)
{
    cIHBCheatCodeManager* cheats = DebugCheatManager();
    if (!cheats)
        return;
    for (const tZoneDeveloperCheat& cheat : kZoneDeveloperCheats)
    {
        if (registerThem)
        {
            cheats->RegisterCheatCode(cheat.id, cJXString(cheat.text));
            cheats->AddNotification2(this, cheat.id);
        }
        else
        {
            // Undoes the registration in reverse: the notification goes before the code it belongs
            // to.
            cheats->RemoveNotification2(this, cheat.id);
            cheats->UnregisterCheatCode(cheat.id);
        }
    }
}

bool cVQMZoneDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared before the teardown, so that a further Shutdown call returns at once.
    mbInitialized = false;
    RegisterCheats(false);
    mLinks.Unsubscribe(WL::spMS2);
    mBoundaryRules.clear();
    // Lots are released while the table and the city's components are still held.
    ClearLotMap();
    mLotTable.clear();
    ReleaseNetworkTools();
    if (mpMaxCapacityGrid)
        mpMaxCapacityGrid->Shutdown();
    mpMaxCapacityGrid = nullptr;
    ReleaseComponents();
    return true;
}

void cVQMZoneDeveloper::ReleaseComponents()
{
    mpZoneManager = nullptr;
    mpTrafficSim = nullptr;
    mpTerrain = nullptr;
    mpTerrainView = nullptr;
    mpOccupantManager = nullptr;
    mpCity = nullptr;
    mpBuildingDevelopmentSim = nullptr;
    mpLotDeveloper = nullptr;
}

bool cVQMZoneDeveloper::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgCheatCodeEntered:
        if (standard->GetData1() == kCheatPlopAllLots)
            PlopAllLotTypes();
        else if (standard->GetData1() == kCheatPlopAllBuildings)
            PlopAllBuildingTypes();
        break;
    case kMsgPostCityInit:
        OnPostCityInit();
        break;
    case kMsgViewRotatedOrZoomed:
        OnViewRotatedOrZoomed(standard);
        break;
    case kMsgOccupantInserted:
        OnNetworkPieceInserted(standard);
        break;
    default:
        break;
    }
    return true;
}

void cVQMZoneDeveloper::OnPostCityInit()
{
    if (!mpTerrainView)
        mpTerrainView = WL::TerrainView();
    TakeNetworkTools();
    if (!mbPostLoad)
        return;
    // Cleared before the walk, so a repeated message does not run the lots' PostCityInit again.
    mbPostLoad = false;
    ForEachLotAtItsLocation([](cIVQMLot* lot) { lot->PostCityInit(); });
}

void cVQMZoneDeveloper::TakeNetworkTools()
{
    cIVQMNetworkManager* networks = WL::NetworkManager();
    if (!networks)
        return;
    const std::pair<cJXAutoRefCount<cIVQMNetworkTool>*, uint32> tools[] = {
        {&mpStreetTool, kStreetType}, {&mpDirtRoadTool, kDirtRoadType}, {&mpRoadTool, kRoadType}};
    for (const auto& [held, type] : tools)
    {
        // Only an empty holder is filled, so a repeated message neither replaces a tool nor calls
        // Init on it twice.
        if (*held)
            continue;
        // A new tool comes with the caller's reference.
        cIVQMNetworkTool* tool = networks->GetNetworkTool(type, true);
        *held->AsPPVoidParam() = tool;
        if (tool)
            tool->Init();
    }
}

void cVQMZoneDeveloper::ReleaseNetworkTools()
{
    for (cJXAutoRefCount<cIVQMNetworkTool>* held : {&mpDirtRoadTool, &mpStreetTool, &mpRoadTool})
    {
        if (*held)
            (*held)->Shutdown();
        *held = nullptr;
    }
}

// The message's second pointer must be null or point to a record that starts with an int32. On
// null the last base stays, at first the one TakeComponents read.
void cVQMZoneDeveloper::OnViewRotatedOrZoomed(cIHBMessage2Standard* message)
{
    // The view's state record begins with the zoning preview's texture base.
    if (const auto* state = static_cast<const int32*>(message->GetVoid2()))
        mHighlightTextureBase = *state;
}
