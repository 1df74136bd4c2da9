#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"
#include "HBFrame/Net/JXNetwork/cJXSocketAddress.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMTestScriptSwitch.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/Region/VQMRegionalCityOnTile.h"
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"
#include "VQMLib/CommandSets/cHBToolCommandSystemSupport.h"
#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <arpa/inet.h>
#include <filesystem>
#include <string>

namespace
{
using LuaScriptServerPtr =
    cJXSysServPtr<cIHBLuaScriptServer, cIHBLuaScriptServer::kIID, cIHBLuaScriptServer::kServiceID>;

constexpr const char* kTestScriptSwitch = "LuaScript";
constexpr const char* kNewCitySwitch = "NewCity";
// The debug command listener's port (-NetCommandPort:N); 0 lets the system
// choose a free one, so that several games on one machine each have theirs.
constexpr const char* kNetCommandPortSwitch = "NetCommandPort";

// The port the switch names, or the default when it is absent; false when
// its value is no port number.
bool NetCommandPort(uint16& port)
{
    cJXString value;
    if (!VQMSwitchValue({kNetCommandPortSwitch}, value))
        return true;
    const std::string text = value.ToChar();
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long number = std::stoul(text);
    if (number > 0xFFFF)
        return false;
    port = uint16(number);
    return true;
}
constexpr const char* kLoadCitySwitch = "LoadCity";
// The scratch buffer whose colour type the alpha tables are built for.
constexpr uint32 kAlphaBufferSize = 32;
const cHBBufferColorType kAlphaBufferColorType(cHBBufferColorType::kColorTypeScreen16, 16);

// The developer's debug level, lowered in full screen, where its alerts
// would hide behind the game.
void LowerDebugLevelInFullScreen()
{
    cIHBFrameWork* framework = JXGetFramework();
    cIHBGraphicSystem* graphics = JX::GS();
    if (framework && graphics && graphics->IsFullScreenMode() && framework->GetDebugLevel() == 2)
        framework->SetDebugLevel(1);
}

bool FolderExists(const cJXString& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder.ToChar(), error);
}

// Every file browser offers the player's own folders of the game beside the
// home folder and the file system's root.
void OfferGameFoldersToFileBrowsers(cVQMApp& app)
{
    cJXString folder;
    if (app.GetUserDataDirectory(folder) && folder.Strlen() != 0)
        cHBWinFileBrowser::AddStandardRoot(folder);
    if (app.GetRegionsDirectory(folder) && folder.Strlen() != 0)
        cHBWinFileBrowser::AddStandardRoot(folder);
}
} // namespace

bool cVQMApp::PostFrameWorkInit()
{
    StartCommandSets();
    OfferGameFoldersToFileBrowsers(*this);
    StartNetCommandGenerator();
    LowerDebugLevelInFullScreen();
    StartPluginFolderWatchers();
    SetupAlphaSystem();
    RunTestScripts();
    FoundCityWhenAsked();
    // What the player is missing has been said; what the game lacks follows.
    VQMAppLogFlushAbsent();
    return true;
}

void cVQMApp::StartCommandSets()
{
    if (!mpWinCommandSet)
        mpWinCommandSet = new cHBWinCommandSystemSupport;
    if (!mpToolCommandSet)
        mpToolCommandSet = new cHBToolCommandSystemSupport(&cVQMViewInputControlPlaceLot::PlaceLotOnce);
    if (!mpMiscCommandSet)
        mpMiscCommandSet = new cHBMiscCommandSystemSupport;
    for (cHBCommandSystemSupport* set : {&*mpWinCommandSet, &*mpToolCommandSet, &*mpMiscCommandSet})
        set->Init();
}

void cVQMApp::StopCommandSets()
{
    for (cJXAutoRefCount<cHBCommandSystemSupport>* set :
         {&mpWinCommandSet, &mpToolCommandSet, &mpMiscCommandSet})
    {
        if (*set)
            (*set)->Shutdown();
        *set = nullptr;
    }
}

void cVQMApp::StartNetCommandGenerator()
{
    if (!VQMIsSwitchOn("NetCommandGenerator") || mpNetCommandGenerator)
        return;
    uint16 port = cJXNetCommandGenerator::kPort;
    if (!NetCommandPort(port))
    {
        VQMAppLogError("The debug command listener's port is not a number from 0 to 65535",
                       cJXString(kNetCommandPortSwitch));
        return;
    }
    mpNetCommandGenerator = new cJXNetCommandGenerator(port);
    if (!mpNetCommandGenerator->Init())
    {
        VQMAppLogError("The debug command listener could not start", cJXString("NetCommandGenerator"));
        mpNetCommandGenerator = nullptr;
        return;
    }
    // With port 0 the system chose one: a developer's tool reads it here.
    cJXSocketAddress address;
    if (mpNetCommandGenerator->GetListeningAddress(address))
    {
        cJXString listening;
        listening.Sprintf("%u", unsigned(ntohs(address.GetPort())));
        VQMAppLogNote("The debug command listener listens on port", listening);
    }
}

void cVQMApp::StartPluginFolderWatchers()
{
    cJXString userPlugins;
    GetUserPluginDirectory(userPlugins);
    const std::pair<const cJXString*, FileChangeNotification*> watched[] = {
        {&mPluginDirectory, &mPluginFolderWatcher}, {&userPlugins, &mUserPluginFolderWatcher}};
    for (const auto& [folder, watcher] : watched)
    {
        if (folder->Strlen() == 0)
            continue;
        std::error_code ignored;
        std::filesystem::create_directories(folder->ToChar(), ignored);
        if (!FolderExists(*folder))
            continue;
        watcher->SetWatchedDirectory(*folder);
        watcher->SetChangeTypeFlags(1);
        watcher->SetOptionFlags(0);
        watcher->SetNotificationTarget(this);
        watcher->Init();
        watcher->Start();
    }
}

void cVQMApp::StopPluginFolderWatchers()
{
    for (FileChangeNotification* watcher : {&mPluginFolderWatcher, &mUserPluginFolderWatcher})
    {
        if (watcher->IsStarted())
            watcher->Stop();
        watcher->Shutdown();
    }
}

void cVQMApp::SetupAlphaSystem()
{
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (!graphics || !graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) || !buffer)
        return;
    buffer->Init(kAlphaBufferSize, kAlphaBufferSize, kAlphaBufferColorType);
    InitAlphaSystem(buffer->GetColorType());
}

void cVQMApp::RunTestScripts()
{
    const cIHBCmdLine* commandLine = VQMAppCommandLine();
    if (!commandLine)
        return;
    // Each switch is erased from a copy once run, so that the next is found.
    cJXCmdLine remaining(*commandLine);
    cJXString value;
    while (remaining.IsSwitchPresent(cJXString(kTestScriptSwitch), value, true) && value.Strlen() != 0)
    {
        cJXString path;
        cJXString arguments;
        VQMSplitTestScriptValue(value, path, arguments);
        if (FindTestScript(path))
        {
            LuaScriptServerPtr scripts;
            if (scripts)
                scripts->RunScriptFile(path, arguments);
        }
        else
            VQMAppLogNote("Test script not found", path);
        if (!VQMEraseValueSwitch(remaining, kTestScriptSwitch))
            break;
    }
}

void cVQMApp::FoundCityWhenAsked()
{
    // How a developer or an automated run reaches the city view without
    // going through the region screen.
    cJXString saved;
    if (VQMSwitchValue({kLoadCitySwitch}, saved))
    {
        if (!LoadCity(saved, nullptr))
            VQMAppLogError("The saved city could not be opened", saved);
        return;
    }
    // Without either switch the region screen follows the start picture.
    cJXString value;
    if (!VQMSwitchValue({kNewCitySwitch}, value))
        return;
    cJXString lowered(value);
    lowered.MakeLower();
    bool on = false;
    if (!VQMReadOnOff(lowered, on))
    {
        // Any other value names the height map the new city's ground comes from.
        SetHeightFieldPath(value);
        on = true;
    }
    if (on)
        FoundCityOnAFreeTile();
}

// The city stands on the region's first free tile of the smallest size, as
// one founded there from the region screen does, and saves in the region's
// folder; a tile founded for a city that did not start is left empty again.
void cVQMApp::FoundCityOnAFreeTile()
{
    cIVQMRegion* region = GetRegion();
    cIVQMRegion::tCityHolder* tile = region ? VQMCreateRegionalCityOnAFreeTile(*region) : nullptr;
    if (region && !tile)
        VQMAppLogNote("No free tile for the new city, which stands on none, in the region", region->GetName());
    if (RequestNewCity(tile))
    {
        if (!tile)
            GiveNewCityASavePath();
    }
    else if (tile)
        region->RemoveCity(*tile);
}

// Outside a region a new city has no file of its own: it saves under its
// name in the regions folder, and "-LoadCity:" opens it again.
void cVQMApp::GiveNewCityASavePath()
{
    if (!mpCity)
        return;
    cJXString folder;
    GetRegionsDirectory(folder);
    std::error_code ignored;
    std::filesystem::create_directories(folder.ToChar(), ignored);
    cJXString name;
    mpCity->GetCityName(name);
    // Nothing has named a city founded outside a region yet.
    if (name.Strlen() == 0)
    {
        name = cVQMCity::DefaultCityName();
        mpCity->SetCityName(name);
        mpCity->SetCityNameChanged(false);
    }
    cJXString path;
    VQMCreateSavePathForCity(folder, name, mpCity->GetCitySerialNumber(), path);
    mpCity->SetCitySaveFilePath(path);
}
