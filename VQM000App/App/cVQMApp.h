#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Halberd/cHBApp.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/FileChangeNotification.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/App/cVQMQuietFrames.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMUI/Dialogs/cVQMGameDialogs.h"

#include <memory>
#include <string>
#include <vector>

class cIHBCOM;
class cJXCOMDllDirector;
class cIHBScriptVocab;
class cIHBWinCtrlMgr;
class cIHBIStream;
class cIHBOStream;
class cIHBPersistDBSegment;
class cIVQMConfigRuleManager;
class cJXMessage2Standard;
class cHBCommandSystemSupport;
class cJXNetCommandGenerator;
class cVQMGlyphTextureManager;
class cVQMToolTipManager;
class cVQMMissingPluginDataReporter;
class cWinVQMApp;

// The game's single application object: the framework's application, the
// owner of the settings and of the objects every city shares, and the
// idle-time housekeeping. Main thread only; it takes no lock of its own.
class cVQMApp : public cIHBMessageTarget,
                public cIHBMessageTarget2,
                public cIHBWinMessageFilter,
                public cIVQMApp,
                public cHBApp
{
public:
    // A second interface ID under which the message-target face answers.
    static constexpr uint32 kIIDMessageTargetAlias = 0xCA263481;

    // Messages the application sends or posts on message server 2.
    static constexpr uint32 kMsgAppInitializing = 0x28E9397A;
    static constexpr uint32 kMsgAppInitialized = 0x28E9397B;
    static constexpr uint32 kMsgAppShuttingDown = 0x28E9397C;
    static constexpr uint32 kMsgAppShutDown = 0x28E9397D;
    // Data word 1: the seconds without input.
    static constexpr uint32 kMsgIdleProcessing = 0xBA44EB51;
    static constexpr uint32 kMsgCodePluginsAdded = 0xA42396C6;

    // Cheats the application answers.
    static constexpr uint32 kCheatForceIdle = 0x8B6D4F8D;
    static constexpr uint32 kCheatCreateException = 0x2B60E45B;
    static constexpr uint32 kCheatBackgroundGamePause = 0x2AB5C431;

    // Posted once the video preferences are in the render properties.
    static constexpr uint32 kMsgVideoPreferencesApplied = 0xC9F775BB;

    // The 3D drivers that switch "d" names.
    static constexpr uint32 kOpenGLDriverClassID = 0xC4554841;
    static constexpr uint32 kSoftwareDriverClassID = 0x7ACA35C6;
    static constexpr uint32 kDirectXDriverClassID = 0xBADB6906;

    // What switch "cursormode" asks of the graphics system.
    enum tCursorMode
    {
        kCursorEmulationOff,
        kCursorEmulationOn,
        // Off, and page flipping off.
        kCursorBlit,
    };

    struct ShutdownCallbackData
    {
        bool (*mpFunction)(void*);
        void* mpData;
    };

    cVQMApp();
    ~cVQMApp() override;
    cVQMApp(const cVQMApp&) = delete;
    cVQMApp& operator=(const cVQMApp&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Message server 1: window messages, folder changes and cheat codes;
    // false for a cheat code the application does not handle.
    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    virtual bool WindowSetup();
    virtual bool WindowShutdown();
    bool PreFrameWorkInit() override;
    bool PostFrameWorkInit() override;
    bool PreFrameWorkShutdown() override;
    virtual bool ReadPreferences();
    bool SavePreferences() override;
    void KeepScreenSizeChosenInPlay() override;
    virtual bool ReadCommandLine();
    bool DoMessage(cIHBMessage2* message) override;
    bool OnIdle(uint32 count) override;
    bool OnTick(uint32 count) override;
    bool AddDynamicLibraryByName(const cIHBString& name, cJXString* folder, bool force) override;
    bool AddDynamicLibraryByPath(const cIHBString& path, bool force) override;
    virtual bool SetupWinCtrlMgr();
    virtual void ShutdownWinCtrlMgr();
    virtual bool SetupFontSet();
    // "FontStyle.ini" callbacks: an alias of section "Font Aliases", a style
    // of section "Font Styles".
    static void SetFontAliasStatic(const cJXString& key, const cJXString& value, void* app);
    static void SetFontStyleStatic(const cJXString& key, const cJXString& value, void* app);
    // Makes the style the control manager's font of the style's ID, known by
    // the name to the controls and to layout scripts.
    void SetFontStyle(const cJXString& name, const cJXString& specification);
    void RunMessageServerPump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds) override;
    void RunMessageServer2Pump(uint32 minimumPasses, uint32 maximumPasses, uint32 milliseconds) override;
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;
    void EnableFullGamePauseOnAppFocusLoss(bool on) override;
    virtual void FullGamePause(bool pause);
    virtual void GainLoseFocus(bool gained);
    bool RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>* regionalCity) override;
    bool RequestLoadCity() override;
    bool RequestCloseCity(bool ask) override;
    bool RequestSaveCity(bool report, bool keepThumbnails) override;
    bool RequestQuit(bool ask, bool save) override;
    bool RequestQuitFromRegion(bool ask) override;
    bool RequestGoToRegionView(bool ask) override;
    virtual bool NewCity();
    bool LoadCity(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>* regionalCity) override;
    void GetLoadCityFailure(cIHBString& reason) override;
    bool CloseCity() override;
    bool SaveCity(bool keepThumbnails) override;
    bool SaveCity(const cJXString& path, bool keepThumbnails) override;
    virtual bool Quit();
    bool ApplyVideoPreferences(const VQMVideoPreferences& video) override;
    bool GetAutoVideoPreferences(VQMVideoPreferences* video) override;
    bool GetDebugFunctionalityEnabled() const override;
    void SetDebugFunctionalityEnabled(bool enabled) override;
    bool GetPopupDialogsEnabled() const override;
    void SetPopupDialogsEnabled(bool enabled) override;
    int32 GetAppState() const override;
    bool GetAppName(cIHBString& out) override;
    cIHBWin* GetMainWindow() override;
    cIVQMFeatureManager* GetFeatureManager() override;
    cIHBCheatCodeManager* GetCheatCodeManager() override;
    cIVQMNation* GetNation() override;
    cIVQMRegion* GetRegion() override;
    cIVQMRegionalCity* GetRegionalCity() override;
    cIVQMCity* GetCity() override;
    VQMPreferences* GetPreferences() override;
    VQMNewCitySpecification* GetNewCitySpecification() override;
    cIHBWin* GetDebugConsole() override;
    cIHBPictavoFactory* GetPictavoFactory() override;
    cIKZStringDetokenizer* GetStringDetokenizer() override;
    cIWLWinLocationSaver* GetWinLocationSaver() override;
    cIVQMRenderProperties* GetRenderProperties() override;
    cIVQMGlyphTextureManager* GetGlyphTextureManager() override;
    cIKZLua* GetLuaInterpreter() override;
    cVQMTutorialRegistry* GetTutorialRegistry() override;
    bool IsRunFirstTimeAfterInstall() const override;
    bool GetAppDirectory(cIHBString& out) override;
    bool GetCDAppDirectory(cIHBString& out) override;
    bool GetDataDirectory(cIHBString& out, int language) override;
    bool GetCDDataDirectory(cIHBString& out, int language) override;
    bool GetPluginDirectory(cIHBString& out) override;
    bool GetCDPluginDirectory(cIHBString& out) override;
    bool GetSkuSpecificDirectory(cIHBString& out) override;
    bool GetUserDataDirectory(cIHBString& out) override;
    bool GetUserPluginDirectory(cIHBString& out) override;
    bool GetRegionsDirectory(cIHBString& out) override;
    bool GetMyZellDirectory(cIHBString& out) override;
    bool GetAlbumDirectory(cIHBString& out) override;
    bool GetHTTPCacheDirectory(cIHBString& out) override;
    bool GetTempDirectory(cIHBString& out) override;
    bool GetExceptionReportsDirectory(cIHBString& out) override;
    bool GetTestScriptDirectory(cIHBString& out) override;
    bool GetAppIniFileName(cIHBString& out) override;
    bool GetAppIniFilePath(cIHBString& out) override;
    bool GetAppPreferencesFileName(cIHBString& out) override;
    bool GetAppPreferencesFilePath(cIHBString& out) override;
    bool RegisterShutdownCallbackFunction(bool (*function)(void*), void* data) override;
    bool UnregisterShutdownCallbackFunction(bool (*function)(void*), void* data) override;
    bool LoadRegistry() override;

    // Gives the resource manager its segments, in the order that decides
    // which copy of a resource wins, and its standard factories. False when
    // two or fewer segments are registered: the game cannot run on that.
    bool SetupResources();
    // "Resources.ini" callbacks: entries of "DBSegments" (inside condition
    // groups) and of "DBSegmentDirectoryFiles" go into the registry.
    static void RegisterDBSegmentCallback(const cJXString& key, const cJXString& value, void* app);
    static void RegisterDBSegmentDirectoryFilesCallback(const cJXString& key, const cJXString& value,
                                                        void* app);
    // Registry callback: makes the developer segment an entry names.
    static void CreateDBSegmentCallback(const cIHBString& key, const cIHBString& value, void* app);

    // Whether exemplars and textures come from packages; they decide which
    // condition groups of "Resources.ini" apply.
    static inline bool sbUsingPackedExemplars = true;
    static inline bool sbUsingPackedTextures = true;

    // A standard message of the type whose first pointer and attached object
    // are the application; posted, or else sent at once. Nothing without
    // message server 2.
    void PostVQMAppMessage(uint32 type, bool post);
    // The same about the city, with data words 2 and 3.
    void PostCityMessage(cIVQMCity* city, uint32 type, uint32 data2, uint32 data3, bool post);

    cIVQMGameWindow* GetGameWindow() override;
    cWinVQMApp* GetWinVQMApp() const { return mpWinVQMApp; }

    // Start-up resolutions: the usual sizes, any width at or above theirs,
    // or anything with switch "CustomResolution"; a size that is not allowed
    // is replaced by a usual one chosen by its pixel count.
    bool IsStartupResolutionOK(uint32 width, uint32 height) const;
    void FixStartupResolutionValuesIfNeeded(uint32& width, uint32& height) const;
    // Looks for a test script at path, in the test script folder, then in
    // the folder above it; path is left at the last place tried.
    bool FindTestScript(cJXString& path);
    // True once start-up ended because another copy of the game runs.
    bool FoundAnotherCopy() const { return mbFoundAnotherCopy; }

protected:
    // Called by PreFrameWorkInit only: the module directors, then the system
    // services, created in their fixed order and not yet started.
    virtual bool AddCOMDirectors();
    virtual bool AddSystemServices();
    // The developer tools exist only with the per-user preference "show-fps".
    void AddDeveloperTools(cJXCOMDllDirector* root, cIHBCOM* registry);

    // Calls every remaining shutdown callback once, in the order registered,
    // and empties the list. A callback may unregister itself or another.
    void RunShutdownCallbacks();

    uint32 AddCodePlugins(const cJXString& folder);
    void FindAndRegisterAllAvailableLanguages();
    void LaunchExceptionReportUploader();
    void DoPreferencesChanged(bool startup);
    void DoCityObliteration();
    // The application's messages on both servers.
    void Subscribe(bool subscribe);

    // The folders, from the executable (before the services exist: the
    // application folder and name, the data folder, the user data folder)
    // and from the file system service once it runs, which overrides the
    // application, disc and data folders and fills the others still empty.
    void FixFoldersFromModulePath();
    void FixFoldersFromFileSystem();

    // Switches read where they act, by the start-up steps that act on them.
    // "DebugLevel": the framework's debug level.
    void ApplyDebugLevelSwitch();
    tCursorMode GetCursorModeSwitch() const;
    // "HBLog": a log file for the groups listed; true when one was made.
    bool ApplyHBLogSwitch();
    void ApplyHBShutdownLogSwitch();

    // "cursors": the cursor type; false when the switch names none.
    bool GetCursorTypeSwitch(int& type) const;

    int32 mAppState = kStateNone;
    cIHBWin* mpMainWindow = nullptr;
    cWinVQMApp* mpWinVQMApp = nullptr;
    cJXAutoRefCount<cIVQMNation> mpNation;
    // The summary of the open city's region tile, held while the city is
    // open: the region may let its own holder of it go meanwhile.
    cJXAutoRefCount<cIVQMRegionalCity> mpRegionalCity;
    // The region tile's summary read with a city, handed to the holder only
    // once the whole file has loaded.
    cJXAutoRefCount<cIVQMRegionalCity> mpLoadedRegionalCity;
    cIVQMCity* mpCity = nullptr;

    cJXString mAppName;
    cJXString mAppDirectory;
    cJXString mCDAppDirectory;
    cJXString mDataDirectory;
    cJXString mCDDataDirectory;
    cJXString mPluginDirectory;
    cJXString mCDPluginDirectory;
    cJXString mSkuDirectory;
    cJXString mUserDataDirectory;
    cJXString mUserPluginDirectory;
    cJXString mRegionsDirectory;
    cJXString mMyZellDirectory;
    cJXString mAlbumDirectory;
    cJXString mHTTPCacheDirectory;
    cJXString mTempDirectory;
    cJXString mExceptionReportsDirectory;
    cJXString mTestScriptDirectory;

    cVQMTutorialRegistry mTutorialRegistry;
    cJXAutoRefCount<cIVQMFeatureManager> mpFeatureManager;
    cJXAutoRefCount<cIHBCheatCodeManager> mpCheatCodeManager;
    cJXAutoRefCount<cVQMToolTipManager> mpToolTipManager;
    cVQMGameDialogs mDialogs;
    bool mbInstalledCalloutBoxes = false;
    cJXAutoRefCount<cVQMMissingPluginDataReporter> mpMissingPluginDataReporter;

    cJXTimer mPreferenceSaveTimer{cJXTimer::kMinutes};
    uint32 mPreferenceSaveMinutes = 30;
    cJXTimer mGarbageCollectionTimer{cJXTimer::kMinutes};
    uint32 mGarbageCollectionMinutes = 5;
    cJXTimer mOnceASecondTimer{cJXTimer::kMilliseconds};
    cJXTimer mUserInputTimer{cJXTimer::kSeconds};
    cJXTimer mIdleMessageTimer{cJXTimer::kSeconds};
    int32 mIdleThresholdSeconds = 30;
    int32 mIdleRepeatSeconds = 5;

    std::unique_ptr<VQMPreferences> mpPreferences;
    cVQMQuietFrames mQuietFrames;
    // Set while this object holds the graphics system's drawing paused for a
    // quiet pass.
    bool mbQuietPassPaused = false;
    // The record as read, and as the command line left it: what the command
    // line set lasts this run only, and saving stores the value read instead.
    VQMPreferences mStoredPreferences;
    VQMPreferences mPreferencesForThisRun;
    // "-r" gave this run's screen size: the graphics system keeps it even
    // where it equals one of the sizes it takes for no size chosen.
    bool mbScreenSizeChosen = false;
    VQMNewCitySpecification mNewCitySpecification;
    cJXAutoRefCount<cIHBWin> mpDebugConsole;
    cJXAutoRefCount<cIHBPictavoFactory> mpPictavoFactory;
    cJXAutoRefCount<cIKZStringDetokenizer> mpStringDetokenizer;
    cJXAutoRefCount<cIWLWinLocationSaver> mpWinLocationSaver;
    std::vector<ShutdownCallbackData> mShutdownCallbacks;
    bool mbFullGamePauseOnAppFocusLoss = false;
    bool mbGamePausedByFocusLoss = false;
    FileChangeNotification mPluginFolderWatcher;
    FileChangeNotification mUserPluginFolderWatcher;
    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    cJXAutoRefCount<cIVQMConfigRuleManager> mpConfigRuleManager;
    cSingleInstanceLock mSingleInstanceLock;
    bool mbFoundAnotherCopy = false;
    cJXAutoRefCount<cJXNetCommandGenerator> mpNetCommandGenerator;
    cJXAutoRefCount<cHBCommandSystemSupport> mpWinCommandSet;
    cJXAutoRefCount<cHBCommandSystemSupport> mpToolCommandSet;
    cJXAutoRefCount<cHBCommandSystemSupport> mpMiscCommandSet;
    bool mbDebugFunctionalityEnabled = false;
    bool mbPopupDialogsEnabled = true;
    cJXAutoRefCount<cIHBPersistDBSegment> mpResourceSegment;
    uint32 mGDriverClassID = 0;
    cJXAutoRefCount<cVQMGlyphTextureManager> mpGlyphTextureManager;
    cJXAutoRefCount<cIKZLua> mpLua;
    bool mbRunFirstTimeAfterInstall = true;
    // Learns the font style names while "FontStyle.ini" is read.
    cIHBScriptVocab* mpFontStyleVocabulary = nullptr;

private:
    // The control defaults' steps.
    // The plug-in folder's "FontStyle.ini", else the data folder's, else the
    // resource's copy written to temporary, which the caller deletes.
    cJXString FindFontStyleFile(cJXString& temporary);
    void ReadFontStyles();
    cJXAutoRefCount<cIHBScriptVocab> PushFontStyleVocabulary();
    void SetSystemBitmaps(cIHBWinCtrlMgr& controls);
    // "cursors" sets the render properties' cursor type, which is then
    // read back; without render properties the switch's type, or 0.
    int ApplyCursorTypeSwitch();
    void SetupCursors();
    void SetDefaultTexts(cIHBWinCtrlMgr& controls);

    // The start-up's and shutdown's parts.
    void CreateRenderProperties();
    bool TakeSingleInstanceLock();
    void PrepareGraphicsSystem();
    bool CheckCanvas();
    bool CanFallBackToSoftwareDriver();
    void CheckHardwareDriver();
    void CreateConfigRuleManager();
    void ApplyAutomaticVideoConfiguration();
    void ForceSoftwareDriverWhenAsked();
    void SetTranslucency();
    void CreateCheatCodeManager();
    void ReleaseCheatCodeManager();
    // Finds the player's regions.
    void CreateNation();
    void CreateSharedObjects();
    void ReportMissingData();
    void SetupMainWindow();
    // Shows the developer tools' debug lines over the game when they exist.
    void SetupDebugDisplay();
    void SetupControls();
    // The makers of the panel toolkit's windows, unless a test put its own.
    void InstallPanelMakers();
    void RemovePanelMakers();
    void StartCommandSets();
    void StopCommandSets();
    void StartNetCommandGenerator();
    void StartPluginFolderWatchers();
    void StopPluginFolderWatchers();
    void SetupAlphaSystem();
    void RunTestScripts();
    // "-NewCity:on" founds a city on a free tile of the region once start-up
    // is done, on flat ground; "-NewCity:" with a path founds it on that
    // height map.
    void FoundCityWhenAsked();
    void FoundCityOnAFreeTile();
    void PaceFrames();
    void EndQuietPass();
    void GiveNewCityASavePath();
    void CloseResourceSegments();

    void ReadResolutionSwitch();
    void KeepDamagedPreferences(const cJXString& path, const std::string& problem);
    void ReadLanguageSwitch();
    void ReadUserDirSwitch();
    void ChooseLanguage();
    // A developer segment's path with its placeholders filled in: under the
    // data folder when that exists, else under the disc's.
    cJXString ResolveSegmentPath(const cJXString& path, bool isFolder);
    void ChooseDisplay();
    void ChooseDriver();
    void SetSimulationTickBudget();
    void ProcessCheatSwitches();
    uint32 AddCodePluginsFrom(cIHBCOM& registry, const cJXString& folder);
    // The user sub-folder, computed from the user data folder on first use.
    const cJXString& UserSubfolder(cJXString& folder, const char* name);
    bool DoCheatCode(uint32 cheatID, const cIHBString* typed);
    void PostMessage2(uint32 type);
    void PostIdleMessage(uint32 idleSeconds);
    // Posted when post is true, else sent; nothing without message server 2.
    static void Deliver(cJXMessage2Standard* message, bool post);

    // The city life cycle: new, load, save, close, obliteration.
public:
    // The city life cycle's own steps. A partial close leaves the region
    // tiles alone, for a city that follows at once.
    bool PartialCloseCity();
    // The application record: its version, the city and, while a regional
    // city is held, the region tile's summary beside it.
    bool Write(cIHBOStream& stream, cIHBPersistDBSegment* segment);
    bool Read(cIHBIStream& stream, cIHBPersistDBSegment* segment);
    // The open city's file joins the resource manager's segments, last.
    void RegisterCityDBSegment(const cJXString& path);
    void UnregisterCityDBSegment();
    // What survives an obliteration, written into a new file at path.
    bool SaveCityForObliteration(const cJXString& path);
    bool DoLoadCityUI(cJXString& path);

private:
    // The cursor shown while a city is made, loaded, saved or obliterated.
    static constexpr uint32 kBusyCursor = 15;

    // The city life cycle's parts.
    void StartCity(bool isNew);
    bool WriteCityFile(const cJXString& tempPath, const cJXString& finalPath, bool keepThumbnails);
    void WriteAdjacentCitySummaries();
    bool ReadCityFile(cIHBPersistDBSegment* segment, uint32 version);
    void FinishLoadedCity(cIHBPersistDBSegment* segment, const cJXString& path, uint32 version);
    // The file's city; false with mLoadCityFailure saying why.
    bool LoadCityFile(const cJXString& path, cJXAutoRefCount<cIVQMRegionalCity>* regionalCity);
    // The summary read with the city replaces the holder's; false drops it.
    void AdoptLoadedRegionalCity(bool adopt, cJXAutoRefCount<cIVQMRegionalCity>* holder);
    void ReleaseCity();
    void ReloadRegionTiles(cIVQMRegionalCity* closed);
    // True to go on: what the player chose about saving before the city
    // goes, asked through the scripted dialog when ask is set.
    bool ChooseToLeaveCity(bool ask, bool save, uint32 dialog);
    // Whether the leave dialog can be shown; logs why not.
    static bool CanAskToLeave(uint32 dialog);
    void PostQuitRequest();
    void DrainMessageServers();
    void ShowCityNotification(uint32 titleText, uint32 bodyText, const cJXString* fileName);
    // Sent with the segment and paths of a load or save.
    void SendFileMessage(uint32 type, cIHBPersistDBSegment* segment, const cJXString* path, void* extra,
                         uint32 data4);
    void OnHeightFieldBrowse();
    // The new city's height-map path, cut to what the specification holds.
    void SetHeightFieldPath(const cJXString& path);

    // The open city's file while it is registered with the resource manager.
    cJXAutoRefCount<cIHBPersistDBSegment> mpCityDBSegment;
    std::string mLoadCityFailure;
    bool mbQuitting = false;
};
