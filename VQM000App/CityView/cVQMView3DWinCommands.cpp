/*
 * Connects the city view to the command server and the cheat code manager. Two tables hold the ids
 * and names; the view subscribes to the command ids as message types, registers or unregisters the
 * commands as one block, and does the same for the cheats one by one. Both registrations take a
 * flag for the direction and do nothing when their server or manager is absent. ProcessCommand and
 * ProcessCheatCode are the entry points that receive a command or a cheat.
 */
#include "VQM000App/CityView/cVQMView3DWin.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <iterator>

namespace
{
// The view's commands; the descriptions are empty.
cIHBCommandServer::cHBCommandInfo sView3DCommands[] = {
    {0x6a935c34, "ToggleGodPanel", ""},
    {0x6a935ca4, "ToggleMayorPanel", ""},
    {0x6a935ca8, "ToggleMyZellPanel", ""},
    {0x6a935cab, "ToggleOptionsPanel", ""},
    {0x6a935cad, "SimSpeedPause", ""},
    {0x6a935cb0, "SimSpeedSlow", ""},
    {0x6a935cb2, "SimSpeedMedium", ""},
    {0x6a935cb5, "SimSpeedFast", ""},
    {0x6a935cb7, "ZoomIn", ""},
    {0x6a935cba, "ZoomOut", ""},
    {0x6a935cbd, "Zoom0", ""},
    {0x6a935cbf, "Zoom1", ""},
    {0x6a935cc2, "Zoom2", ""},
    {0x6a935cc4, "Zoom3", ""},
    {0x6a935cc7, "Zoom4", ""},
    {0x2bcbd5f1, "Zoom5", ""},
    {0x6a935cc9, "RotateCW", ""},
    {0x6a935ccc, "RotateCCW", ""},
    {0x6a935cd5, "RotateLotCW", ""},
    {0x6a935cd1, "RotateLotCCW", ""},
    {0x6a935cd8, "ScrollLeft", ""},
    {0x2a9484da, "ScrollLeftOnce", ""},
    {0x2a948275, "ScrollLeftStop", ""},
    {0x6a935cdd, "ScrollUp", ""},
    {0x2a9484f2, "ScrollUpOnce", ""},
    {0x2a948272, "ScrollUpStop", ""},
    {0x6a935ce0, "ScrollRight", ""},
    {0x2a9484ff, "ScrollRightOnce", ""},
    {0x2a94826e, "ScrollRightStop", ""},
    {0x6a935ce2, "ScrollDown", ""},
    {0x2a94850b, "ScrollDownOnce", ""},
    {0x2a94826b, "ScrollDownStop", ""},
    {0x6a935ce5, "CenterOnCursor", ""},
    {0x6a935ce8, "ToggleGridVisibility", ""},
    {0x6a935cf1, "Cancel", ""},
    {0x6a935cf3, "QueryTool", ""},
    {0x6a935cf4, "TrafficQueryTool", ""},
    {0x6a935cf7, "ZoneLowResidentialTool", ""},
    {0x6a935d0b, "ZoneMediumResidentialTool", ""},
    {0x6a935d0e, "ZoneHighResidentialTool", ""},
    {0x6a935d11, "ZoneLowCommercialTool", ""},
    {0x6a935d17, "ZoneMediumCommercialTool", ""},
    {0x6a935d1a, "ZoneHighCommercialTool", ""},
    {0x6a935d1d, "ZoneAgriculturalTool", ""},
    {0x6a935d25, "ZoneMediumIndustrialTool", ""},
    {0x6a935d2b, "ZoneHighIndustrialTool", ""},
    {0x6a935d28, "ZoneLandfillTool", ""},
    {0x6a935d2e, "DeZoneTool", ""},
    {0x6a935d36, "DemolishTool", ""},
    {0x6a935d39, "DispatchFireTool", ""},
    {0xca935dbd, "DispatchPoliceTool", ""},
    {0x6a935dc0, "RoadTool", ""},
    {0x6a935dc2, "StreetTool", ""},
    {0x6a935dc5, "HighwayTool", ""},
    {0x6b730f78, "AvenueTool", ""},
    {0x6a935dc9, "PlaceBusStopTool", ""},
    {0x6a935dda, "RailTool", ""},
    {0x2b79e72b, "LightRailTool", ""},
    {0x6a935ddd, "PlacePassengerDepotTool", ""},
    {0x6a935ddf, "PlaceFreightDepotTool", ""},
    {0x2bfe11c9, "PlaceLightRailStationTool", ""},
    {0x6a935de3, "SubwayTool", ""},
    {0x6a935de6, "PlaceSubwayStationTool", ""},
    {0x6a935deb, "PowerLinesTool", ""},
    {0x6a935dee, "PipesTool", ""},
    {0x6a935df1, "PlaceSmallPoliceStationTool", ""},
    {0x6a935df4, "PlaceLargePoliceStationTool", ""},
    {0x2bfe0bea, "PlacePoliceKioskTool", ""},
    {0x6a935df7, "PlaceJailTool", ""},
    {0x6a935dfa, "PlaceSmallFireStationTool", ""},
    {0x6a935dfd, "PlaceLargeFireStationTool", ""},
    {0x6a935e0a, "PlaceClinicTool", ""},
    {0x6a935e0d, "PlaceHospitalTool", ""},
    {0x6a935e14, "PlaceElementarySchoolTool", ""},
    {0x6a935e11, "PlaceHighSchoolTool", ""},
    {0x6a935e17, "PlaceCollegeTool", ""},
    {0x2bfe1095, "PlaceFerryTerminalTool", ""},
    {0xec3e82f8, "PlaceLotTool", ""},
    {0x6a935e1e, "EnableDayOnly", ""},
    {0x6a935e21, "EnableNightOnly", ""},
    {0x6a935e27, "EnableDayAndNight", ""},
    {0x6a935e2a, "OpenPlayOptionsDialog", ""},
    {0x6a935e2d, "OpenGraphicOptionsDialog", ""},
    {0x6a935e34, "OpenAudioOptionsDialog", ""},
    {0x6a935e45, "OpenPhotoAlbumDialog", ""},
    {0x6a935e4b, "OpenSnapshotDialog", ""},
    {0x6a935e36, "SaveCity", ""},
    {0x6a935e37, "SaveCityQuick", ""},
    {0x6a935e39, "QuitCity", ""},
    {0x6a935e3c, "QuitGame", ""},
    {0x6a935e3f, "ToggleUIVisibility", ""},
    {0x2a9496c9, "OpenCheatCodeDialog", ""},
    {0x2a94a04b, "ToggleTerrainContourDisplay", ""},
    {0x2a94a5b6, "OpenObliterateCityDialog", ""},
    {0x6aa9fe51, "SetExpandedToolTips", ""},
    {0x0b980581, "SignTool", ""},
    {0x0b980587, "LabelTool", ""},
    {0x6b98058a, "ToggleSignsAndLabels", ""},
    {0xabcdee11, "DemolishSignsAndLabels", ""},
    {0x6a9391a0, "FullScreenRefresh", ""},
    {0x6a9753ea, "PauseAnimation", ""},
    {0x6a9753ed, "StepAnimation", ""},
    {0x6a9757c2, "RegionBitmapLoad", ""},
    {0xcab22c64, "AnimationRecorder", ""},
};
// RegisterCommands passes kCommandCount to the server rather than measuring the table. A row added
// or removed without changing the constant stops the build here, instead of leaving a command out
// or having the server read past the end.
static_assert(std::size(sView3DCommands) == cVQMView3DWin::kCommandCount);

// The application window opens the cheat-code dialog itself.
constexpr uint32 kOpenCheatCodeDialogCommand = 0x2A9496C9;

// One row of the cheat table: the id under which the code is registered and removed, and the text
// that goes with it.
struct View3DCheat
{
    uint32 mID;
    const char* mText;
};

// The last three only with the application's debug functionality.
constexpr View3DCheat kView3DCheats[] = {
    {0x8973A69C, "GOL"},          {0xCA7BC5B5, "SizeOf"},
    {0xAA7A2746, "TastyZots"},    {0x6A7A276E, "Zoneria"},
    {0x8AB730AE, "TerrainQuery"}, {0x88F3D4BB, "RenderProp"},
    {0x88F3D4BC, "RP"},           {0x6976AFA0, "Recorder"},
    {0x4A972F37, "WatchMeMove"},  {0x4A82253E, "You don't deserve it"},
    {0x4AC096C6, "LotPlop"},      {0x4AC096CA, "BuildingPlop"},
    {0x0BFD8064, "toll"},
};
// The loop in RegisterCheats indexes the table up to kCheatCount, so the constant and the number
// of rows must agree. The order of rows counts too: without debug functionality only the leading
// kReleaseCheatCount rows are registered, so a new cheat for everyone belongs before the debug
// ones, and that constant has to grow with it.
static_assert(std::size(kView3DCheats) == cVQMView3DWin::kCheatCount);

// Answers false while there is no application object, so the debug cheats are then left out.
bool DebugFunctionalityEnabled()
{
    return WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled();
}
} // namespace

void cVQMView3DWin::EnterCommandSubscriptions()
{
    // The cheat dialog's command is the one row left out of the view's subscriptions, since the
    // application window handles it. It stays in the table and is still registered with the server
    // like the others.
    for (const auto& command : sView3DCommands)
        if (command.mCommandID != kOpenCheatCodeDialogCommand)
            mSubscriptions.AddMessageType(command.mCommandID);
}

// Registering and unregistering pass the same table and count, so whatever was put in is also
// taken out.
void cVQMView3DWin::RegisterCommands(bool enable)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (enable)
        server->RegisterCommands(sView3DCommands, kCommandCount);
    else
        server->UnregisterCommands(sView3DCommands, kCommandCount);
}

void cVQMView3DWin::RegisterCheats(bool enable)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    if (!enable)
    {
        // The view stops listening before the codes are removed, the reverse of the order used
        // when enabling.
        cheats->RemoveNotification(this, 0);
        // Removal walks the whole table and does not ask for the debug state. If that was on at
        // registration and has been switched off since, stopping at the shorter count would leave
        // the last codes registered.
        for (const View3DCheat& cheat : kView3DCheats)
            cheats->UnregisterCheatCode(cheat.mID);
        return;
    }
    cheats->AddNotification(this, 0);
    // The debug state is read once, at this moment. Switching it on later adds no cheats until
    // this method is called again with enable set.
    const uint32 count = DebugFunctionalityEnabled() ? kCheatCount : kReleaseCheatCount;
    for (uint32 i = 0; i < count; ++i)
        cheats->RegisterCheatCode(kView3DCheats[i].mID, cJXString(kView3DCheats[i].mText));
}

// Neither the command id nor the input parameters are read, so each command gets the same answer,
// given twice: as the status in out and as the return value.
bool cVQMView3DWin::ProcessCommand(uint32, cIHBCommandParameterSet&, cIHBCommandParameterSet& out)
{
    // What each command does comes with the game interface. Until then a
    // command says it did not run, so that a caller such as the shell's quit
    // request falls back to its own way instead of waiting for nothing.
    out.SetStatusParameterValue(cIHBCommandServer::kCommandNotRun);
    return false;
}

bool cVQMView3DWin::ProcessCheatCode(uint32, const cIHBString&)
{
    return false;
}
