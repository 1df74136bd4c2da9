/*
 * Turns messages from the two message servers into actions of the application. The first server
 * brings changed plugin folders, cheat codes and requests to quit; the second brings city and
 * region stages, which set mAppState, along with user input, idle time, the confirmed quit and the
 * obliteration of a city. Messages of other types are ignored and still answered with true.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Message server 1.
constexpr uint32 kMsgFolderChanged = 0x87163754;
constexpr uint32 kMsgQuitRequest = 0xC7AA61C6;

// Message server 2.
constexpr uint32 kMsgExceptionReportUploadRequested = 0x49A780B2;
constexpr uint32 kMsgExceptionReportUploadRequestedToo = 0x0B627AD3;
constexpr uint32 kMsgPreferencesChanged = 0x231BBF91;
// The same value as kMsgCityShuttingDown in cVQMAppLoadSave.cpp, just as kMsgCityEstablished
// equals kMsgCityStarted there. The pairs must stay equal, or mAppState no longer follows the city
// being opened and closed.
constexpr uint32 kMsgCityClosed = 0x26D31EC2;
constexpr uint32 kMsgRegionViewClosed = 0x8BB5BB46;
constexpr uint32 kMsgRegionViewOpened = 0xCBB5BB45;
constexpr uint32 kMsgCityEstablished = 0xEA8AE29A;
constexpr uint32 kMsgQuitConfirmed = 0x29A89B05;
constexpr uint32 kMsgCanvasKey = 0x7A104750;
constexpr uint32 kMsgCanvasMouse = 0xFA0C6390;
constexpr uint32 kMsgCityObliterated = 0xEA65224E;

// The background-game-pause cheat's second word, when it says on or off.
bool ExplicitSetting(const cIHBString* typed, bool& setting)
{
    if (!typed)
        return false;
    const cJXCmdLine words(typed->ToChar());
    // Word 0 is the cheat itself, so a setting needs at least two words. When this returns false,
    // setting keeps the value the caller gave it.
    if (words.argc() < 2)
        return false;
    const cJXString word(words.argv(1));
    if (word.IsEqual("on", 2, false))
        setting = true;
    else if (word.IsEqual("off", 3, false))
        setting = false;
    else
        return false;
    return true;
}
} // namespace

bool cVQMApp::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case kMsgFolderChanged:
    {
        // Only the pointer's identity is used until it proves to be ours.
        const auto* watcher = reinterpret_cast<const FileChangeNotification*>(uintptr_t(message.mData1));
        if (watcher == &mPluginFolderWatcher || watcher == &mUserPluginFolderWatcher)
        {
            cJXString folder;
            watcher->GetWatchedDirectory(folder);
            // Others are told only when the folder really brought new code plugins.
            if (AddCodePlugins(folder) > 0)
                PostMessage2(kMsgCodePluginsAdded);
        }
        return true;
    }
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        return DoCheatCode(uint32(message.mData1),
                           reinterpret_cast<const cIHBString*>(uintptr_t(message.mData2)));
    case kMsgQuitRequest:
        RequestQuit(false, false);
        return true;
    default:
        return true;
    }
}

bool cVQMApp::DoCheatCode(uint32 cheatID, const cIHBString* typed)
{
    switch (cheatID)
    {
    case kCheatForceIdle:
        PostIdleMessage(60);
        return true;
    case kCheatCreateException:
        return true;
    case kCheatBackgroundGamePause:
    {
        // Starts from the opposite of the current state, so the bare cheat toggles. A typed word
        // overrides that: with the pause already on, "on" gives true again and nothing is changed,
        // while "off" switches it off.
        bool setting = !mbFullGamePauseOnAppFocusLoss;
        ExplicitSetting(typed, setting);
        if (setting != mbFullGamePauseOnAppFocusLoss)
            EnableFullGamePauseOnAppFocusLoss(setting);
        return true;
    }
    default:
        return false;
    }
}

bool cVQMApp::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMsgExceptionReportUploadRequested:
    case kMsgExceptionReportUploadRequestedToo:
        LaunchExceptionReportUploader();
        break;
    case kMsgPreferencesChanged:
        DoPreferencesChanged(false);
        break;
    case kMsgCityClosed:
    case kMsgRegionViewClosed:
        mAppState = kStateNone;
        break;
    case kMsgRegionViewOpened:
        mAppState = kStateRegion;
        break;
    case kMsgCityEstablished:
        mAppState = kStateCity;
        break;
    case kMsgQuitConfirmed:
        Quit();
        break;
    case kMsgCanvasKey:
    case kMsgCanvasMouse:
        mUserInputTimer.Restart();
        mQuietFrames.NoteInput(cVQMQuietFrames::tClock::now());
        EndQuietPass();
        break;
    case kMsgIdleProcessing:
        if (WL::spRM)
            WL::spRM->ForceGarbageCollection();
        break;
    // Closes the city and builds it anew within this call. That pumps both message servers, so
    // further messages can arrive here before this one is finished.
    case kMsgCityObliterated:
        DoCityObliteration();
        break;
    default:
        break;
    }
    return true;
}
