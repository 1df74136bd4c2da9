#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBCheatCodeManager;
class cIHBPictavoFactory;
class cIHBString;
class cIHBWin;
class cIKZLua;
class cIKZStringDetokenizer;
class cIVQMCity;
class cIVQMFeatureManager;
class cIVQMGlyphTextureManager;
class cIVQMNation;
class cIVQMRegion;
class cIVQMRegionalCity;
class cIVQMRenderProperties;
class cIWLWinLocationSaver;
class cJXString;
class cVQMTutorialRegistry;
class cIVQMGameWindow;
struct VQMNewCitySpecification;
struct VQMPreferences;
struct VQMVideoPreferences;

// The game's application object as the rest of the game sees it: the
// application state, the shared objects every city uses, the folders and
// the requests to open, save and close cities. Getters add no reference
// unless they say so.
class cIVQMApp : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26CE01C0;

    // The application state.
    enum : int32
    {
        kStateNone = 0,
        kStateRegion = 1,
        kStateCity = 2,
    };

    virtual bool OnIdle(uint32 count) = 0;
    // Drain message server 1 or 2: at most maximumPasses ticks, and once
    // past minimumPasses no longer than milliseconds.
    virtual void RunMessageServerPump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds) = 0;
    virtual void RunMessageServer2Pump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds) = 0;
    virtual bool RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>* regionalCity) = 0;
    virtual bool RequestLoadCity() = 0;
    virtual bool RequestCloseCity(bool ask) = 0;
    virtual bool RequestSaveCity(bool report, bool keepThumbnails) = 0;
    virtual bool RequestQuit(bool ask, bool save) = 0;
    virtual bool RequestQuitFromRegion(bool ask) = 0;
    virtual bool RequestGoToRegionView(bool ask) = 0;
    virtual bool LoadCity(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>* regionalCity) = 0;
    // Why the last LoadCity failed, in a few plain words; empty once one
    // loaded.
    virtual void GetLoadCityFailure(cIHBString& reason) = 0;
    virtual bool CloseCity() = 0;
    virtual bool SaveCity(bool keepThumbnails) = 0;
    virtual bool SaveCity(const cJXString& path, bool keepThumbnails) = 0;
    virtual bool SavePreferences() = 0;
    // The player picked the live record's screen size in play: saving keeps
    // it, even where it equals the size the command line gave this run.
    virtual void KeepScreenSizeChosenInPlay() = 0;
    virtual void EnableFullGamePauseOnAppFocusLoss(bool on) = 0;
    virtual bool ApplyVideoPreferences(const VQMVideoPreferences& video) = 0;
    virtual bool GetAutoVideoPreferences(VQMVideoPreferences* video) = 0;
    virtual bool GetDebugFunctionalityEnabled() const = 0;
    virtual void SetDebugFunctionalityEnabled(bool enabled) = 0;
    virtual bool GetPopupDialogsEnabled() const = 0;
    virtual void SetPopupDialogsEnabled(bool enabled) = 0;
    virtual int32 GetAppState() const = 0;
    virtual cIHBWin* GetMainWindow() = 0;
    virtual bool GetAppName(cIHBString& out) = 0;
    virtual bool GetAppIniFileName(cIHBString& out) = 0;
    virtual bool GetAppIniFilePath(cIHBString& out) = 0;
    virtual bool GetAppPreferencesFileName(cIHBString& out) = 0;
    virtual bool GetAppPreferencesFilePath(cIHBString& out) = 0;
    virtual cIVQMFeatureManager* GetFeatureManager() = 0;
    virtual cIHBCheatCodeManager* GetCheatCodeManager() = 0;
    virtual cIVQMNation* GetNation() = 0;
    virtual cIVQMRegion* GetRegion() = 0;
    // With one added reference; null when no regional city is current.
    virtual cIVQMRegionalCity* GetRegionalCity() = 0;
    virtual cIVQMCity* GetCity() = 0;
    virtual VQMPreferences* GetPreferences() = 0;
    virtual VQMNewCitySpecification* GetNewCitySpecification() = 0;
    virtual cIHBWin* GetDebugConsole() = 0;
    virtual cIHBPictavoFactory* GetPictavoFactory() = 0;
    virtual cIKZStringDetokenizer* GetStringDetokenizer() = 0;
    virtual cIWLWinLocationSaver* GetWinLocationSaver() = 0;
    virtual cIVQMRenderProperties* GetRenderProperties() = 0;
    virtual cIVQMGlyphTextureManager* GetGlyphTextureManager() = 0;
    virtual cIKZLua* GetLuaInterpreter() = 0;
    virtual cVQMTutorialRegistry* GetTutorialRegistry() = 0;
    // The game window, read by the global accessors.
    virtual cIVQMGameWindow* GetGameWindow() = 0;
    virtual bool IsRunFirstTimeAfterInstall() const = 0;

    // Folders, each ending with '/'. The language forms add the language's
    // sub-folder unless the language is -1.
    virtual bool GetAppDirectory(cIHBString& out) = 0;
    virtual bool GetCDAppDirectory(cIHBString& out) = 0;
    virtual bool GetDataDirectory(cIHBString& out, int language) = 0;
    virtual bool GetCDDataDirectory(cIHBString& out, int language) = 0;
    virtual bool GetPluginDirectory(cIHBString& out) = 0;
    virtual bool GetCDPluginDirectory(cIHBString& out) = 0;
    virtual bool GetSkuSpecificDirectory(cIHBString& out) = 0;
    virtual bool GetUserDataDirectory(cIHBString& out) = 0;
    virtual bool GetUserPluginDirectory(cIHBString& out) = 0;
    virtual bool GetRegionsDirectory(cIHBString& out) = 0;
    virtual bool GetMyZellDirectory(cIHBString& out) = 0;
    virtual bool GetAlbumDirectory(cIHBString& out) = 0;
    virtual bool GetHTTPCacheDirectory(cIHBString& out) = 0;
    virtual bool GetTempDirectory(cIHBString& out) = 0;
    virtual bool GetExceptionReportsDirectory(cIHBString& out) = 0;
    virtual bool GetTestScriptDirectory(cIHBString& out) = 0;

    virtual bool AddDynamicLibraryByName(const cIHBString& name, cJXString* folder, bool force) = 0;
    virtual bool AddDynamicLibraryByPath(const cIHBString& path, bool force) = 0;
    // Called once each, in the order registered, when the application shuts down.
    virtual bool RegisterShutdownCallbackFunction(bool (*function)(void*), void* data) = 0;
    // Removes the first registration of that function with that data.
    virtual bool UnregisterShutdownCallbackFunction(bool (*function)(void*), void* data) = 0;
};
