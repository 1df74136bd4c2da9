#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Commands/cHBCommandSystemSupport.h"

#include <map>
#include <set>
#include <string>

class cIHBCommandServer;
class cIHBLuaScriptServer;
class cIHBMessageServer2;
class cIHBString;

// The script commands that serve the script itself: logs, further scripts,
// cheats, waits for framework messages, the clock, random numbers, folders,
// memory figures, snapshots, game delays and pauses, and framework messages.
class cHBMiscCommandSystemSupport : public cHBCommandSystemSupport
{
public:
    cHBMiscCommandSystemSupport();

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;

    // The parameters from first on as one argument line: empty texts
    // skipped, the rest joined by blanks, a text holding a blank or a tab
    // quoted unless it already is.
    static void ConvertCommandParametersToArgumentString(cIHBCommandParameterSet& in, uint32 first,
                                                         cIHBString& out);
    // A script's path as a file in folder: only a relative path that never
    // climbs out of it (no ".." part) is accepted.
    static bool ResolvePathInFolder(const cJXString& path, const cJXString& folder, cJXString& out);
    // A uniform integer in [low, max(high, low)], the span taken in 64 bits
    // so that the widest ranges do not wrap.
    static int32 RandomIntegerInRange(cJXRandom& random, int32 low, int32 high);

private:
    using tParameters = cIHBCommandParameterSet;
    using tHandler = void (cHBMiscCommandSystemSupport::*)(tParameters& in, tParameters& out);
    struct cCommand
    {
        uint32 mID;
        const char* mName;
        tHandler mHandler;
    };
    static const cCommand kCommands[];

    // The names waiting for one message type, and those whose wait a
    // message has met but that have not asked again yet.
    struct MessageWaitInfo
    {
        std::set<std::string> mPending;
        std::set<std::string> mSignalled;
    };

    // What the script server answers for a script that did not start, and
    // what a script names for the one running it.
    static constexpr int kNoScript = -1;

    ~cHBMiscCommandSystemSupport() override;

    void NoEffectCommand(tParameters& in, tParameters& out);
    void SetDebugLevelCommand(tParameters& in, tParameters& out);
    void CreateHBLogCommand(tParameters& in, tParameters& out);
    void CheckHeapCommand(tParameters& in, tParameters& out);
    void ExecuteScriptCommand(tParameters& in, tParameters& out);
    void GetDateAndTimeCommand(tParameters& in, tParameters& out);
    void GetTimerTimeCommand(tParameters& in, tParameters& out);
    void GetFrameCountCommand(tParameters& in, tParameters& out);
    void GetFrameRateCommand(tParameters& in, tParameters& out);
    void ExecuteCheatCommand(tParameters& in, tParameters& out);
    void WaitForMessageCommand(tParameters& in, tParameters& out);
    void CancelWaitForMessageCommand(tParameters& in, tParameters& out);
    void GetPathDirectoryCommand(tParameters& in, tParameters& out);
    void GetPathFileNameCommand(tParameters& in, tParameters& out);
    void GetDirectoryCommand(tParameters& in, tParameters& out);
    void GetRandomNumberCommand(tParameters& in, tParameters& out);
    void GetRandomIntegerCommand(tParameters& in, tParameters& out);
    void TakeSnapshotCommand(tParameters& in, tParameters& out);
    void GameDelayCommand(tParameters& in, tParameters& out);
    void GamePauseCommand(tParameters& in, tParameters& out);
    void RegistryCommand(tParameters& in, tParameters& out);
    void ViewWebBrowserCommand(tParameters& in, tParameters& out);
    void SendMessageCommand(tParameters& in, tParameters& out);
    void GetAppStateCommand(tParameters& in, tParameters& out);
    void SetScriptAutoYieldCommand(tParameters& in, tParameters& out);
    void GetPopupModalDialogsSafeCommand(tParameters& in, tParameters& out);
    void GetPopupModalDialogsEnabledCommand(tParameters& in, tParameters& out);
    void SetPopupModalDialogsEnabledCommand(tParameters& in, tParameters& out);
    void GetOccupantCountCommand(tParameters& in, tParameters& out);
    void GetMemInfoCommand(tParameters& in, tParameters& out);

    // The started script's ID; 0 or kNoScript when none started.
    static int RunScriptFile(cIHBLuaScriptServer& server, tParameters& in, const cJXString& path);
    static int RunResourceScript(cIHBLuaScriptServer& server, tParameters& in);

    // Status 1 until a message of the type has come for the name, then 0.
    int32 WaitForMessage(uint32 type, const std::string& name);
    void CancelWaitForMessage(uint32 type, const std::string& name);
    // Unsubscribes from a type nobody waits for, and forgets it once every
    // signal has been collected.
    void ForgetSettledWait(uint32 type);
    // Marks every pending wait for the message's type as met; false for a
    // type nobody waits for.
    bool SignalWaits(uint32 type);

    cJXAutoRefCount<cIHBCommandServer> mpCommandServer;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    std::map<uint32, MessageWaitInfo> mMessageWaits;
    cJXRandom mRandom{0};
};
