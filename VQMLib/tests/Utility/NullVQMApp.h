/*
 * Stands in for the running application. A test assigns up to three objects to the public pointers
 * at the end, and the nation, region and regional city getters hand them out; other object getters
 * return null. Requests to load, save, close or quit are refused, and directory and file name
 * queries fail without writing to their strings. The regional city getter is the one that takes a
 * reference before returning.
 */
#pragma once
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"

// An application that has nothing open but the region and regional city a
// test gives it, and refuses every request.
class cNullVQMApp : public cIVQMApp
{
public:
    // Returns false without writing the output pointer, so callers must not use it after the
    // failure.
    bool QueryInterface(uint32, void**) override { return false; }
    // A constant count means that references do not control the lifetime: whoever created the
    // object destroys it, after the code under test has stopped using it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool OnIdle(uint32) override { return false; }
    void RunMessageServerPump(uint32, uint32, uint32) override {}
    void RunMessageServer2Pump(uint32, uint32, uint32) override {}
    // The city pointer is left as it was; a test that expects a new city must override this.
    bool RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>*) override { return false; }
    bool RequestLoadCity() override { return false; }
    bool RequestCloseCity(bool) override { return false; }
    bool RequestSaveCity(bool, bool) override { return false; }
    bool RequestQuit(bool, bool) override { return false; }
    bool RequestQuitFromRegion(bool) override { return false; }
    bool RequestGoToRegionView(bool) override { return false; }
    bool LoadCity(const cJXString&, cJXAutoRefCount<cIVQMRegionalCity>*) override { return false; }
    // Writes no reason, even though LoadCity has failed; the string keeps what the caller put
    // there.
    void GetLoadCityFailure(cIHBString&) override {}
    bool CloseCity() override { return false; }
    bool SaveCity(bool) override { return false; }
    bool SaveCity(const cJXString&, bool) override { return false; }
    bool SavePreferences() override { return false; }
    void KeepScreenSizeChosenInPlay() override {}
    void EnableFullGamePauseOnAppFocusLoss(bool) override {}
    bool ApplyVideoPreferences(const VQMVideoPreferences&) override { return false; }
    bool GetAutoVideoPreferences(VQMVideoPreferences*) override { return false; }
    bool GetDebugFunctionalityEnabled() const override { return false; }
    void SetDebugFunctionalityEnabled(bool) override {}
    // Fixed at true, so SetPopupDialogsEnabled(false) does not silence code that asks here first.
    bool GetPopupDialogsEnabled() const override { return true; }
    void SetPopupDialogsEnabled(bool) override {}
    int32 GetAppState() const override { return kStateNone; }
    cIHBWin* GetMainWindow() override { return nullptr; }
    // The false result is the signal to ignore the string, which is neither filled nor cleared.
    // The file and directory getters further down follow the same rule.
    bool GetAppName(cIHBString&) override { return false; }
    bool GetAppIniFileName(cIHBString&) override { return false; }
    bool GetAppIniFilePath(cIHBString&) override { return false; }
    bool GetAppPreferencesFileName(cIHBString&) override { return false; }
    bool GetAppPreferencesFilePath(cIHBString&) override { return false; }
    cIVQMFeatureManager* GetFeatureManager() override { return nullptr; }
    cIHBCheatCodeManager* GetCheatCodeManager() override { return nullptr; }
    // Returned without AddRef, as is the region below, so callers must not release what they did
    // not retain.
    cIVQMNation* GetNation() override { return mpNation; }
    cIVQMRegion* GetRegion() override { return mpRegion; }
    cIVQMRegionalCity* GetRegionalCity() override
    {
        // The caller receives its own reference and must release it. Starting from a count of 1,
        // two calls leave 3, and two releases bring it back to 1; a test comparing counts would
        // notice a missing release. The check allows a test to leave the city unset.
        if (mpRegionalCity)
            mpRegionalCity->AddRef();
        return mpRegionalCity;
    }
    // No city is open even when mpRegionalCity is set, so the two getters must be checked
    // separately.
    cIVQMCity* GetCity() override { return nullptr; }
    VQMPreferences* GetPreferences() override { return nullptr; }
    VQMNewCitySpecification* GetNewCitySpecification() override { return nullptr; }
    cIHBWin* GetDebugConsole() override { return nullptr; }
    cIHBPictavoFactory* GetPictavoFactory() override { return nullptr; }
    cIKZStringDetokenizer* GetStringDetokenizer() override { return nullptr; }
    cIWLWinLocationSaver* GetWinLocationSaver() override { return nullptr; }
    cIVQMRenderProperties* GetRenderProperties() override { return nullptr; }
    cIVQMGlyphTextureManager* GetGlyphTextureManager() override { return nullptr; }
    cIKZLua* GetLuaInterpreter() override { return nullptr; }
    cVQMTutorialRegistry* GetTutorialRegistry() override { return nullptr; }
    cIVQMGameWindow* GetGameWindow() override { return nullptr; }
    bool IsRunFirstTimeAfterInstall() const override { return false; }
    bool GetAppDirectory(cIHBString&) override { return false; }
    bool GetCDAppDirectory(cIHBString&) override { return false; }
    bool GetDataDirectory(cIHBString&, int) override { return false; }
    bool GetCDDataDirectory(cIHBString&, int) override { return false; }
    bool GetPluginDirectory(cIHBString&) override { return false; }
    bool GetCDPluginDirectory(cIHBString&) override { return false; }
    bool GetSkuSpecificDirectory(cIHBString&) override { return false; }
    bool GetUserDataDirectory(cIHBString&) override { return false; }
    bool GetUserPluginDirectory(cIHBString&) override { return false; }
    bool GetRegionsDirectory(cIHBString&) override { return false; }
    bool GetMyZellDirectory(cIHBString&) override { return false; }
    bool GetAlbumDirectory(cIHBString&) override { return false; }
    bool GetHTTPCacheDirectory(cIHBString&) override { return false; }
    bool GetTempDirectory(cIHBString&) override { return false; }
    bool GetExceptionReportsDirectory(cIHBString&) override { return false; }
    bool GetTestScriptDirectory(cIHBString&) override { return false; }
    // No library is loaded, and the string that could receive a name is not written.
    bool AddDynamicLibraryByName(const cIHBString&, cJXString*, bool) override { return false; }
    bool AddDynamicLibraryByPath(const cIHBString&, bool) override { return false; }
    // The callback and its argument are not stored, so the function is not called at Shutdown or
    // later, and unregistering it fails too.
    bool RegisterShutdownCallbackFunction(bool (*)(void*), void*) override { return false; }
    bool UnregisterShutdownCallbackFunction(bool (*)(void*), void*) override { return false; }

    // These are plain pointers that the class neither retains nor releases. The test keeps the
    // objects alive for as long as the code under test may ask for them; null, the default, means
    // there is none.
    cIVQMNation* mpNation = nullptr;
    cIVQMRegion* mpRegion = nullptr;
    cIVQMRegionalCity* mpRegionalCity = nullptr;
};
