/*
 * Registers the miscellaneous script commands, dispatches them and carries out the shorter ones.
 * One table ties each command's ID and name to its handler: the constructor registers its rows and
 * DoMessage searches it. A message that is not a command call, or whose ID is not in the table,
 * goes to the waits that scripts have set up for framework messages. Init fetches the command and
 * message servers and Shutdown drops them together with the remaining subscriptions. Handlers read
 * from one parameter set and answer through the other, as values or as a status.
 */
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Memory/JXHeap.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQMLib/Saving/VQMSnapshot.h"
#include "VQMLib/Utility/VQMCreateHBLog.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMAlerts.h"
#include "VQMLib/Windows/VQMGamePause.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Used in place of a position, this lets a keyword stand in whichever parameter the script put it.
constexpr uint32 kAnyMiscParameter = cIHBCommandParameterSet::kAnyParameterID;

bool HasMiscText(cIHBCommandParameterSet& in, const char* text)
{
    return in.CompareParameterString(kAnyMiscParameter, text, false);
}
} // namespace

// Both registration and dispatch read this table, so a new command needs a row here and a handler
// declared in the class. IDs must stay unique, because dispatch stops at the first match. Rows
// with NoEffectCommand are accepted and do nothing, and the two registry commands share one
// handler.
const cHBMiscCommandSystemSupport::cCommand cHBMiscCommandSystemSupport::kCommands[] = {
    {0xABAC4EE4, "ListCommands", &cHBMiscCommandSystemSupport::NoEffectCommand},
    {0x2BB40833, "SetDebugLevel", &cHBMiscCommandSystemSupport::SetDebugLevelCommand},
    {0x6BBC0DAD, "CreateHBLog", &cHBMiscCommandSystemSupport::CreateHBLogCommand},
    {0x8BA12D18, "HBLog", &cHBMiscCommandSystemSupport::NoEffectCommand},
    {0x4BC4581C, "SetHBLogLevel", &cHBMiscCommandSystemSupport::NoEffectCommand},
    {0x8BBD797F, "Assert", &cHBMiscCommandSystemSupport::NoEffectCommand},
    {0x0BA12D1B, "JXCheckHeap", &cHBMiscCommandSystemSupport::CheckHeapCommand},
    {0xABAC067C, "ExecuteScript", &cHBMiscCommandSystemSupport::ExecuteScriptCommand},
    {0x4C149310, "GetDateAndTime", &cHBMiscCommandSystemSupport::GetDateAndTimeCommand},
    {0xEBAC13FA, "GetTimerTime", &cHBMiscCommandSystemSupport::GetTimerTimeCommand},
    {0x2BAC2385, "GetFrameCount", &cHBMiscCommandSystemSupport::GetFrameCountCommand},
    {0x0BBEF8A5, "GetFrameRate", &cHBMiscCommandSystemSupport::GetFrameRateCommand},
    {0xABAC26B5, "ExecuteCheat", &cHBMiscCommandSystemSupport::ExecuteCheatCommand},
    {0xCBAC32F4, "WaitForMessage2", &cHBMiscCommandSystemSupport::WaitForMessageCommand},
    {0xEBAC3957, "CancelWaitForMessage2", &cHBMiscCommandSystemSupport::CancelWaitForMessageCommand},
    {0x0BBC1580, "GetPathDirectory", &cHBMiscCommandSystemSupport::GetPathDirectoryCommand},
    {0xEBBC158B, "GetPathFileName", &cHBMiscCommandSystemSupport::GetPathFileNameCommand},
    {0xCBB14BDC, "GetDirectory", &cHBMiscCommandSystemSupport::GetDirectoryCommand},
    {0x8BB14DCB, "GetRandomNumber", &cHBMiscCommandSystemSupport::GetRandomNumberCommand},
    {0x8BB14DD6, "GetRandomInteger", &cHBMiscCommandSystemSupport::GetRandomIntegerCommand},
    {0x2BB17574, "TakeSnapshot", &cHBMiscCommandSystemSupport::TakeSnapshotCommand},
    {0xCBB17C11, "GameDelay", &cHBMiscCommandSystemSupport::GameDelayCommand},
    {0xCBB17C12, "GamePause", &cHBMiscCommandSystemSupport::GamePauseCommand},
    {0x4BB17C4D, "ReadRegistry", &cHBMiscCommandSystemSupport::RegistryCommand},
    {0x2BB17C4E, "WriteRegistry", &cHBMiscCommandSystemSupport::RegistryCommand},
    {0x0BB17C64, "ViewWebBrowser", &cHBMiscCommandSystemSupport::ViewWebBrowserCommand},
    {0xABB17C74, "SendMessage", &cHBMiscCommandSystemSupport::SendMessageCommand},
    {0x0BB5C013, "GetAppState", &cHBMiscCommandSystemSupport::GetAppStateCommand},
    {0x6BB9BBE3, "SetScriptAutoYield", &cHBMiscCommandSystemSupport::SetScriptAutoYieldCommand},
    {0x0BC24F90, "CreateException", &cHBMiscCommandSystemSupport::NoEffectCommand},
    {0x0BCE8AA5, "GetPopupModalDialogsSafe", &cHBMiscCommandSystemSupport::GetPopupModalDialogsSafeCommand},
    {0xABCE8AA7, "GetPopupModalDialogsEnabled",
     &cHBMiscCommandSystemSupport::GetPopupModalDialogsEnabledCommand},
    {0x6BCE8AE6, "SetPopupModalDialogsEnabled",
     &cHBMiscCommandSystemSupport::SetPopupModalDialogsEnabledCommand},
    {0x6BCECFCE, "GetOccupantCount", &cHBMiscCommandSystemSupport::GetOccupantCountCommand},
    {0xCC363667, "GetMemInfo", &cHBMiscCommandSystemSupport::GetMemInfoCommand},
};

cHBMiscCommandSystemSupport::cHBMiscCommandSystemSupport()
{
    for (const cCommand& command : kCommands)
        AddCommand(command.mID, command.mName);
}

cHBMiscCommandSystemSupport::~cHBMiscCommandSystemSupport() = default;

bool cHBMiscCommandSystemSupport::Init()
{
    // A repeated Init succeeds without starting the commands a second time.
    if (mbInitialized)
        return true;
    StartCommands();
    cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID> commands;
    cJXSysServPtr<cIHBMessageServer2, cIHBMessageServer2::kIID, cIHBMessageServer2::kServiceID> messages;
    // Init does not check whether the servers were found. Code that uses these members has to test
    // them for null, as Shutdown and ExecuteCheatCommand do.
    mpCommandServer = commands;
    mpMessageServer = messages;
    mbInitialized = true;
    return true;
}

bool cHBMiscCommandSystemSupport::Shutdown()
{
    // Shutdown without a preceding Init, or a second one, does nothing and still succeeds.
    if (!mbInitialized)
        return true;
    // A type whose wait was met stays subscribed until its name asks again,
    // so every type of the map is let go.
    for (const auto& [type, waits] : mMessageWaits)
    {
        if (mpMessageServer)
            mpMessageServer->RemoveNotification(this, type);
    }
    // With the map empty, a later Init starts without old waits. The loop above needs the entries,
    // so they are cleared only after it.
    mMessageWaits.clear();
    StopCommands();
    mpCommandServer = nullptr;
    mpMessageServer = nullptr;
    mbInitialized = false;
    return true;
}

bool cHBMiscCommandSystemSupport::DoMessage(cIHBMessage2* message)
{
    cIHBCommandParameterSet* in = nullptr;
    cIHBCommandParameterSet* out = nullptr;
    if (!message)
        return false;
    // Anything that is not a command call is an ordinary framework message. It counts as handled
    // only if SignalWaits says that its type was waited for.
    if (!GetCommandCall(message, in, out))
        return SignalWaits(message->GetType());
    // Held across the command: a game delay may outlast the call.
    cJXAutoRefCount<cHBMiscCommandSystemSupport> self(this);
    // The handler is called through a member pointer on this object. The result is true even if
    // the command itself failed, because a failure travels in the status of out.
    for (const cCommand& command : kCommands)
    {
        if (command.mID != message->GetType())
            continue;
        (this->*command.mHandler)(*in, *out);
        return true;
    }
    // A command call whose ID has no row here may still be a message that a script waits for.
    return SignalWaits(message->GetType());
}

// The status and the values of out stay as the caller set them.
void cHBMiscCommandSystemSupport::NoEffectCommand(tParameters&, tParameters&) {}

void cHBMiscCommandSystemSupport::SetDebugLevelCommand(tParameters& in, tParameters&)
{
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework)
        return;
    // "None" gives 0, "Logging" gives 1 and any other text gives 2.
    const int32 level = in.CompareParameterString(0, "None", false)      ? 0
                        : in.CompareParameterString(0, "Logging", false) ? 1
                                                                         : 2;
    framework->SetDebugLevel(level);
}

void cHBMiscCommandSystemSupport::CreateHBLogCommand(tParameters& in, tParameters& out)
{
    cJXString userData;
    WL::UserDataDirectory(userData);
    cJXString path;
    // The script's path is taken relative to the user data folder: "logs/a.txt" under "/u" becomes
    // "/u/logs/a.txt". A path that is refused ends the condition early, so no log is created, and
    // path is filled in before VQMCreateHBLog reads it.
    if (!ResolvePathInFolder(ParameterText(in, 0), userData, path) ||
        !VQMCreateHBLog(path, ParameterText(in, 1), false, in[2].GetValBool()))
        out.SetStatusParameterValue(kStatusFailed);
}

void cHBMiscCommandSystemSupport::CheckHeapCommand(tParameters&, tParameters& out)
{
    if (!JXCheckHeap())
        out.SetStatusParameterValue(kStatusFailed);
}

void cHBMiscCommandSystemSupport::GetTimerTimeCommand(tParameters&, tParameters& out)
{
    unsigned long long cycle = 0;
    cJXTimer::GetTimerCycle(&cycle);
    // The raw cycle value is passed on without conversion to a unit of time.
    out.SetParameter(0, cJXVariant(uint64(cycle)));
}

// "progress" counts the loading screens' frames instead of the window's,
// and adds the colour at the middle of the latest one.
void cHBMiscCommandSystemSupport::GetFrameCountCommand(tParameters& in, tParameters& out)
{
    const cIVQMGameWindow* game = WL::spWinVQMApp;
    const bool progress = HasMiscText(in, "progress");
    // The window is tested before either counter is read, so without a window the answer is 0. The
    // casts on the zeros keep the variant's type the same in both cases.
    out.SetParameter(0, cJXVariant(!game      ? uint32(0)
                                   : progress ? game->GetProgressFrameCount()
                                              : game->GetFrameCount()));
    // The second parameter is set only when "progress" was given.
    if (progress)
        out.SetParameter(1, cJXVariant(game ? game->GetProgressMiddleColour() : uint32(0)));
}

void cHBMiscCommandSystemSupport::GetFrameRateCommand(tParameters&, tParameters& out)
{
    // Without a game window the rate is given as 0.
    out.SetParameter(0, cJXVariant(WL::spWinVQMApp ? WL::spWinVQMApp->GetFrameRate() : 0.0f));
}

void cHBMiscCommandSystemSupport::ExecuteCheatCommand(tParameters& in, tParameters& out)
{
    // Failure is set first, so each early return below reports it. Only the last line turns it
    // into success.
    out.SetStatusParameterValue(kStatusFailed);
    cJXString line;
    cJXString name;
    // This has to equal the ID of the ExecuteCheat row in kCommands, because both the command's
    // text and its name are looked up with it.
    constexpr uint32 kExecuteCheatID = 0xABAC26B5;
    // Cheat processing takes one line of text, so the parsed parameters are turned back into the
    // command line. The registered name is fetched as well, to be cut off the front.
    if (!WL::spCCM || !mpCommandServer ||
        !mpCommandServer->ConvertCommandToString(kExecuteCheatID, &in, line) ||
        !mpCommandServer->GetCommandInfo(kExecuteCheatID, name, nullptr))
        return;
    std::string text = line.ToChar();
    if (text.compare(0, name.Strlen(), name.ToChar()) == 0)
        text.erase(0, name.Strlen());
    // Leading blanks go too, so "ExecuteCheat  some words" ends up as "some words". A line of
    // nothing but blanks becomes empty.
    text.erase(0,
               text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    uint32 id = 0;
    // Success needs both a true result and an ID other than 0.
    if (WL::spCCM->DoDefaultCheatCodeProcessing(cJXString(text.c_str()), id) && id != 0)
        out.SetStatusParameterValue(kStatusDone);
}

void cHBMiscCommandSystemSupport::TakeSnapshotCommand(tParameters& in, tParameters& out)
{
    cJXString userData;
    WL::UserDataDirectory(userData);
    cJXString path;
    const int32 width = in[3].GetValSint32();
    const int32 height = in[4].GetValSint32();
    // The checks run from left to right: a zero size or a refused path fails before any snapshot
    // is attempted. Parameters 1 and 2 are handed on ahead of the width and height from 3 and 4.
    if (width == 0 || height == 0 || !ResolvePathInFolder(ParameterText(in, 0), userData, path) ||
        !VQMTakeSnapshot(path, int(in[1].GetValUint32()), int(in[2].GetValUint32()), uint32(width),
                         uint32(height)))
        out.SetStatusParameterValue(kStatusFailed);
}

void cHBMiscCommandSystemSupport::GameDelayCommand(tParameters& in, tParameters&)
{
    // There are three forms: "frames" with a number, "time" with a number, or a bare number. The
    // bare form means the same as "time", so 500 alone equals "time" followed by 500.
    if (in.CompareParameterString(0, "frames", false))
        VQMGameDelay(in[1].GetValUint32(), false);
    else if (in.CompareParameterString(0, "time", false))
        VQMGameDelay(in[1].GetValUint32(), true);
    else
        VQMGameDelay(in[0].GetValUint32(), true);
}

void cHBMiscCommandSystemSupport::GamePauseCommand(tParameters& in, tParameters&)
{
    // Parameter 0 says whether to pause, and the words choose what it applies to. "Draw" and
    // "Animation" together set two of the four flags, "All" sets all four, and with none of the
    // words all four are false.
    const bool all = HasMiscText(in, "All");
    VQMGamePause(in[0].GetValBool(), all || HasMiscText(in, "Draw"), all || HasMiscText(in, "Animation"),
                 all || HasMiscText(in, "SimulationClock"), all || HasMiscText(in, "24HourClock"));
}

void cHBMiscCommandSystemSupport::RegistryCommand(tParameters&, tParameters& out)
{
    // There is no registry here, and a script must not open a browser.
    out.SetStatusParameterValue(kStatusFailed);
}

void cHBMiscCommandSystemSupport::ViewWebBrowserCommand(tParameters& in, tParameters& out)
{
    // The script's second parameter is passed on inverted: true from the script arrives as false.
    if (!VQMViewExternalWebBrowser(ParameterText(in, 0), !in[1].GetValBool()))
        out.SetStatusParameterValue(kStatusFailed);
}

void cHBMiscCommandSystemSupport::SendMessageCommand(tParameters& in, tParameters&)
{
    // Parameter 1 holds the way of sending, so the message data starts at parameter 2.
    const uint32 type = in[0].GetValUint32();
    const uint64 data1 = in[2].GetValUint32();
    const uint64 data2 = in[3].GetValUint32();
    const uint64 data3 = in[4].GetValUint32();
    // The fourth value is read as signed and widened with its sign, so -1 becomes 64 one bits. The
    // first three are read as unsigned and widened with zeros.
    const uint64 data4 = uint64(int64(in[5].GetValSint32()));
    // Only "post" selects posting; any other text sends the message.
    if (in.CompareParameterString(1, "post", false))
        VQMPostMessage2(type, data1, data2, data3, data4, nullptr);
    else
        VQMSendMessage2(type, data1, data2, data3, data4, nullptr);
}

void cHBMiscCommandSystemSupport::GetAppStateCommand(tParameters&, tParameters& out)
{
    // Without an app the state is given as 0.
    out.SetParameter(0, cJXVariant(WL::spVQM ? WL::spVQM->GetAppState() : int32(0)));
}

void cHBMiscCommandSystemSupport::GetPopupModalDialogsSafeCommand(tParameters&, tParameters& out)
{
    out.SetParameter(0, cJXVariant(VQMGetPopupModalDialogsSafe()));
}

void cHBMiscCommandSystemSupport::GetPopupModalDialogsEnabledCommand(tParameters&, tParameters& out)
{
    out.SetParameter(0, cJXVariant(VQMGetPopupModalDialogsEnabled()));
}

void cHBMiscCommandSystemSupport::SetPopupModalDialogsEnabledCommand(tParameters& in, tParameters&)
{
    VQMSetPopupModalDialogsEnabled(in[0].GetValBool());
}
