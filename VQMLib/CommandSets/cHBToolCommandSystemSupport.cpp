#include "VQMLib/CommandSets/cHBToolCommandSystemSupport.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Tool/cIVQMNetworkToolUI.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
constexpr uint32 kAnyToolParameter = cIHBCommandParameterSet::kAnyParameterID;
constexpr float kMetresPerCell = 16.0f;
// Network types only a number reaches lie above the named ones.
constexpr int32 kLastNetworkType = 12;
// Demolition flags: what a plain, a quiet and an exploding demolition ask.
constexpr uint32 kDemolishPlain = 1;
constexpr uint32 kDemolishQuiet = 0;
constexpr uint32 kDemolishExplode = 2;

bool HasText(cIHBCommandParameterSet& in, const char* text)
{
    return in.CompareParameterString(kAnyToolParameter, text, false);
}

cIVQMCameraControl* CameraControl()
{
    return WL::spRenderer ? WL::spRenderer->GetCameraControl() : nullptr;
}

float GroundHeight(float x, float z)
{
    return WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(x, z) : 0.0f;
}

cQ3DVector3 CellCentre(int32 x, int32 z)
{
    const float worldX = (float(x) + 0.5f) * kMetresPerCell;
    const float worldZ = (float(z) + 0.5f) * kMetresPerCell;
    return cQ3DVector3{worldX, GroundHeight(worldX, worldZ), worldZ};
}
} // namespace

const cHBToolCommandSystemSupport::cCommand cHBToolCommandSystemSupport::kCommands[] = {
    {0xCBADE58E, "PlaceNetwork", &cHBToolCommandSystemSupport::PlaceNetworkCommand},
    {0x2BADF573, "PlaceNetworkIntersection", &cHBToolCommandSystemSupport::PlaceNetworkIntersectionCommand},
    {0x2BB48D26, "PlaceLot", &cHBToolCommandSystemSupport::PlaceLotCommand},
    {0xEBB48D31, "PlaceZone", &cHBToolCommandSystemSupport::PlaceZoneCommand},
    {0x2BB48D41, "Demolish", &cHBToolCommandSystemSupport::DemolishCommand},
    {0x0BB9853C, "GetViewTarget", &cHBToolCommandSystemSupport::GetViewTargetCommand},
    {0x8BB756A4, "SetViewTarget", &cHBToolCommandSystemSupport::SetViewTargetCommand},
    {0x7A0D0193, "GetCellAtPoint", &cHBToolCommandSystemSupport::GetCellAtPointCommand},
    {0x2BB48D60, "GetViewInputControl", &cHBToolCommandSystemSupport::GetViewInputControlCommand},
};

cHBToolCommandSystemSupport::cHBToolCommandSystemSupport(tLotPlacer lotPlacer)
    : mLotPlacer(std::move(lotPlacer))
{
    for (const cCommand& command : kCommands)
        AddCommand(command.mID, command.mName);
}

cHBToolCommandSystemSupport::~cHBToolCommandSystemSupport() = default;

bool cHBToolCommandSystemSupport::Init()
{
    if (mbInitialized)
        return true;
    StartCommands();
    mbInitialized = true;
    return true;
}

bool cHBToolCommandSystemSupport::Shutdown()
{
    if (!mbInitialized)
        return true;
    StopCommands();
    mbInitialized = false;
    return true;
}

bool cHBToolCommandSystemSupport::DoMessage(cIHBMessage2* message)
{
    cIHBCommandParameterSet* in = nullptr;
    cIHBCommandParameterSet* out = nullptr;
    if (!GetCommandCall(message, in, out))
        return false;
    cJXAutoRefCount<cHBToolCommandSystemSupport> self(this);
    for (const cCommand& command : kCommands)
    {
        if (command.mID != message->GetType())
            continue;
        if (!WL::spCity)
            out->SetStatusParameterValue(kStatusFailed);
        else
            (this->*command.mHandler)(*in, *out);
        return true;
    }
    return false;
}

bool cHBToolCommandSystemSupport::BuildRegion(cIHBCommandParameterSet& in, uint32 first, int32 cellsX,
                                              int32 cellsZ, VQMCellRegion<int>& region)
{
    auto rectAt = [&in, first](uint32 group)
    {
        const uint32 id = first + group * 4;
        return VQMRect<int>{in[id].GetValSint32(), in[id + 1].GetValSint32(), in[id + 2].GetValSint32(),
                            in[id + 3].GetValSint32()};
    };
    const VQMRect<int> whole = rectAt(0);
    // Refused before any cell map is made: a reversed or stray rectangle
    // would otherwise size the region by the script's numbers.
    if (whole.x2 < whole.x1 || whole.z2 < whole.z1 || whole.x1 < 0 || whole.z1 < 0 || whole.x2 >= cellsX ||
        whole.z2 >= cellsZ)
        return false;
    VQMCellRegion<int> built(whole);
    built.SetRectInclusion(whole, true);
    for (uint32 group = 1; group < kMaxRegionRects; ++group)
    {
        const VQMRect<int> more = rectAt(group);
        if (more.x2 <= more.x1 || more.z2 <= more.z1)
            break;
        if (more.x1 < 0 || more.z1 < 0 || more.x2 >= cellsX || more.z2 >= cellsZ)
            return false;
        built.SetRectInclusion(more, true);
    }
    region = built;
    return true;
}

int32 cHBToolCommandSystemSupport::NetworkTypeFromParameter(cIHBCommandParameterSet& in, uint32 id)
{
    static const char* const kNames[] = {"Road",      "Rail",   "Highway", "Street",   "Pipe",
                                         "PowerLine", "Avenue", "Subway",  "LightRail"};
    for (int32 type = 0; type < int32(std::size(kNames)); ++type)
    {
        if (in.CompareParameterString(id, kNames[type], false))
            return type;
    }
    const int32 type = in[id].GetValSint32();
    return type >= 0 && type <= kLastNetworkType ? type : -1;
}

bool cHBToolCommandSystemSupport::CityRegion(tParameters& in, uint32 first, VQMCellRegion<int>& region)
{
    return BuildRegion(in, first, WL::spCity->CellCountX(), WL::spCity->CellCountZ(), region);
}

void cHBToolCommandSystemSupport::PlaceNetworkCommand(tParameters& in, tParameters& out)
{
    const int32 type = NetworkTypeFromParameter(in, 0);
    cIVQMNetworkManager* networks = WL::NetworkManager();
    cJXAutoRefCount<cIVQMNetworkTool> tool(
        type >= 0 && networks ? networks->GetNetworkTool(uint32(type), false) : nullptr);
    if (!tool || !tool->Init())
        return out.SetStatusParameterValue(kStatusFailed);
    if (in[5].GetValBool())
    {
        PlaceNetworkByHand(*tool, in);
        // A drag leaves no verdict to report.
        out.SetStatusParameterValue(kStatusFailed);
    }
    else if (!PlaceNetworkDirectly(*tool, in))
        out.SetStatusParameterValue(kStatusFailed);
    tool->Shutdown();
}

bool cHBToolCommandSystemSupport::PlaceNetworkDirectly(cIVQMNetworkTool& tool, tParameters& in)
{
    return tool.PlaceNetworkOccupants(in[1].GetValSint32(), in[2].GetValSint32(), in[3].GetValSint32(),
                                      in[4].GetValSint32(), 0, nullptr, true, -1);
}

void cHBToolCommandSystemSupport::PlaceNetworkByHand(cIVQMNetworkTool& tool, tParameters& in)
{
    cIVQMNetworkToolUI* ui = nullptr;
    if (!tool.GetUITool(&ui) || !ui)
        return;
    ImplementGUIDragOperation(in[1].GetValSint32(), in[2].GetValSint32(), in[3].GetValSint32(),
                              in[4].GetValSint32());
    ui->Shutdown();
    ui->Release();
}

void cHBToolCommandSystemSupport::ImplementGUIDragOperation(int32 x1, int32 z1, int32 x2, int32 z2)
{
    cIHBCommandServer* server = WL::spCommandServer;
    cIVQMCameraControl* camera = CameraControl();
    if (!server || !WL::spTerrainMap || !camera || !WL::spViewUtilities)
        return;
    // The commands' answers are not needed, but a command always has somewhere to put them.
    cIHBCommandParameterSet* output = nullptr;
    server->CreateCommandParameterSet(&output);
    if (!output)
        return;
    auto moveCursorTo = [server, output](const cQ3DVector3& point)
    {
        float xyz[3] = {point.x, point.y, point.z};
        WL::spViewUtilities->ProjectPointToViewportCoordinates(xyz);
        server->ExecuteCommandFormatted("HBWinMoveCursorToPosition %d %d 200 true", output, int32(xyz[0]),
                                        int32(xyz[1]));
    };
    auto run = [server, output](const char* line)
    { server->ExecuteCommand(line, uint32(std::strlen(line)), output); };
    // The script holds the cursor for the drag: moves of a cursor that is not
    // held are dropped, and the press and release land where it stands.
    run("HBWinEnableUserInput 1 cursor");
    const cQ3DVector3 start = CellCentre(x1, z1);
    camera->SetViewTargetPosition(start);
    moveCursorTo(start);
    run("HBWinGenerateInputEvent cursorKey down left");
    moveCursorTo(CellCentre(x2, z2));
    run("HBWinGenerateInputEvent cursorKey up left");
    run("HBWinEnableUserInput 0 cursor");
    output->Release();
}

void cHBToolCommandSystemSupport::PlaceNetworkIntersectionCommand(tParameters&, tParameters& out)
{
    // Intersections are laid by their own tool only.
    out.SetStatusParameterValue(kStatusFailed);
}

void cHBToolCommandSystemSupport::PlaceLotCommand(tParameters& in, tParameters& out)
{
    const uint32 configuration = in[0].GetValUint32();
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    const int32 facing = FacingFromParameter(in, 3);
    if (configuration == 0 || !configurations || !configurations->GetLotConfiguration(configuration) ||
        facing < 0 || !mLotPlacer)
        return out.SetStatusParameterValue(kStatusFailed);
    // The corner of the cell; the tool centres the lot on the cells it covers.
    const cQ3DVector3 position{float(in[1].GetValUint32()) * kMetresPerCell, 0.0f,
                               float(in[2].GetValUint32()) * kMetresPerCell};
    if (!mLotPlacer(configuration, position, facing, in[4].GetValBool()))
        out.SetStatusParameterValue(kStatusFailed);
}

int32 cHBToolCommandSystemSupport::FacingFromParameter(tParameters& in, uint32 id)
{
    for (const char* name : {"North", "East", "South", "West"})
        if (in.CompareParameterString(id, name, false))
            return 0;
    const int32 facing = in[id].GetValSint32();
    // Facings index the lot's turn tables: nothing past the fourth.
    return facing >= 0 && facing <= 3 ? facing : -1;
}

void cHBToolCommandSystemSupport::PlaceZoneCommand(tParameters& in, tParameters& out)
{
    VQMCellRegion<int> region;
    int64 cost = 0;
    if (!WL::spZoneManager || !CityRegion(in, 1, region) ||
        !WL::spZoneManager->PlaceZone(region, in[0].GetValSint32(), true, false, !HasText(in, "Sim"), true,
                                      false, &cost, nullptr, nullptr))
        return out.SetStatusParameterValue(kStatusFailed);
    out.SetParameter(0, cJXVariant(cost));
}

void cHBToolCommandSystemSupport::DemolishCommand(tParameters& in, tParameters& out)
{
    VQMCellRegion<int> region;
    if (!WL::spDemolition || !CityRegion(in, 0, region))
        return out.SetStatusParameterValue(kStatusFailed);
    const auto privilege = cIVQMDemolition::PrivilegeType(HasText(in, "Sim") ? 0 : 1);
    const uint32 flags = HasText(in, "Explode") ? kDemolishExplode
                         : HasText(in, "None")  ? kDemolishQuiet
                                                : kDemolishPlain;
    int64 cost = 0;
    if (!WL::spDemolition->DemolishRegion(true, region, privilege, flags, false, nullptr, &cost, nullptr,
                                          nullptr, 0, 0))
        return out.SetStatusParameterValue(kStatusFailed);
    out.SetParameter(0, cJXVariant(cost));
}

void cHBToolCommandSystemSupport::GetViewTargetCommand(tParameters& in, tParameters& out)
{
    cIVQMCameraControl* camera = CameraControl();
    if (!camera || !WL::spTerrainMap)
        return out.SetStatusParameterValue(kStatusFailed);
    cQ3DVector3 target;
    camera->GetViewTargetPosition(target);
    if (in.CompareParameterString(0, "cell", false))
    {
        out.SetParameter(0, cJXVariant(int32(target.x / kMetresPerCell)));
        out.SetParameter(1, cJXVariant(int32(target.z / kMetresPerCell)));
        return;
    }
    out.SetParameter(0, cJXVariant(target.x));
    out.SetParameter(1, cJXVariant(target.y));
    out.SetParameter(2, cJXVariant(target.z));
}

void cHBToolCommandSystemSupport::SetViewTargetCommand(tParameters& in, tParameters& out)
{
    cIVQMCameraControl* camera = CameraControl();
    if (!camera || !WL::spTerrainMap)
        return out.SetStatusParameterValue(kStatusFailed);
    cQ3DVector3 target;
    if (in.CompareParameterString(0, "cell", false))
        target = CellCentre(int32(in[1].GetValUint32()), int32(in[2].GetValUint32()));
    else
    {
        target = cQ3DVector3{in[1].GetValFloat32(), in[2].GetValFloat32(), in[3].GetValFloat32()};
        if (target.y < 0.0f)
            target.y = GroundHeight(target.x, target.z);
    }
    if (!camera->SetViewTargetPosition(target))
        out.SetStatusParameterValue(kStatusFailed);
}

// The ground under a point of the city view, as a click there would pick
// it, in cells: the whole part is the cell.
void cHBToolCommandSystemSupport::GetCellAtPointCommand(tParameters& in, tParameters& out)
{
    cIVQMView3DWin* view = WL::spView3D;
    float point[3] = {};
    if (!view || !view->PickTerrain(in[0].GetValSint32(), in[1].GetValSint32(), point, false))
        return out.SetStatusParameterValue(kStatusFailed);
    out.SetParameter(0, cJXVariant(point[0] / kMetresPerCell));
    out.SetParameter(1, cJXVariant(point[2] / kMetresPerCell));
}

// The ID of the city view's current tool, 0 while none is on; status 2
// without a city view.
void cHBToolCommandSystemSupport::GetViewInputControlCommand(tParameters&, tParameters& out)
{
    cIVQMView3DWin* view = WL::spView3D;
    if (!view)
        return out.SetStatusParameterValue(kStatusFailed);
    cIVQMViewInputControl* tool = view->GetCurrentViewInputControl();
    out.SetParameter(0, cJXVariant(tool ? tool->GetID() : uint32(0)));
}
