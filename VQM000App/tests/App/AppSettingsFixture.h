/*
 * Builds the surroundings in which the settings tests run an application without touching the
 * user's own files. The environment is pointed into a temporary folder first, then the framework
 * and its log service are set up, and the application comes last, taking its switches from the
 * framework's command line. What it logs goes to a memory stream that LogText returns as one
 * string. TearDown takes the parts away in the opposite order.
 */
#pragma once
#include "HBFrame/Graphic/tests/FakeGraphicSystem.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"

#include <memory>
#include <string>

// The application with the parts of its settings that the start-up fills
// settable, and its settings steps callable.
class cSettingsApp : public cVQMApp
{
public:
    using cVQMApp::AddCodePlugins;
    using cVQMApp::ApplyDebugLevelSwitch;
    using cVQMApp::ApplyHBLogSwitch;
    using cVQMApp::ApplyHBShutdownLogSwitch;
    using cVQMApp::DoPreferencesChanged;
    using cVQMApp::FindAndRegisterAllAvailableLanguages;
    using cVQMApp::FixFoldersFromFileSystem;
    using cVQMApp::FixFoldersFromModulePath;
    using cVQMApp::GetCursorModeSwitch;
    using cVQMApp::GetCursorTypeSwitch;
    using cVQMApp::LaunchExceptionReportUploader;
    using cVQMApp::Subscribe;

    // The fixture passes each folder with its closing slash.
    void SetFolders(const std::string& app, const std::string& data, const std::string& user)
    {
        mAppDirectory.FromChar(app.c_str());
        mDataDirectory.FromChar(data.c_str());
        mUserDataDirectory.FromChar(user.c_str());
    }
    void SetAppName(const char* name) { mAppName.FromChar(name); }
    void SetPluginDirectory(const std::string& folder) { mPluginDirectory.FromChar(folder.c_str()); }
    void SetSkuDirectory(const std::string& folder) { mSkuDirectory.FromChar(folder.c_str()); }
    void SetCDDataDirectory(const std::string& folder) { mCDDataDirectory.FromChar(folder.c_str()); }
    void SetCity(cIVQMCity* city) { mpCity = city; }
    void SetNation(cIVQMNation* nation) { mpNation = nation; }
    // The city the holder holds now, as the region's tile hands it over.
    void SetRegionalCity(cJXAutoRefCount<cIVQMRegionalCity>* holder)
    {
        // Takes the city the holder has at this moment, so a later change of the holder is not
        // followed; a null holder clears the city.
        mpRegionalCity = holder ? *holder : nullptr;
    }
    void SetCheatCodeManager(cIHBCheatCodeManager* manager) { mpCheatCodeManager = manager; }
    void SetRenderProperties(cIVQMRenderProperties* properties) { mpRenderProperties = properties; }
    void SetConfigRuleManager(cIVQMConfigRuleManager* rules) { mpConfigRuleManager = rules; }
    uint32 DriverClassID() const { return mGDriverClassID; }
    // Refers to the application's own preferences, so writing through it changes them; it must not
    // be used after the application is gone.
    VQMPreferences& Preferences() { return *mpPreferences; }
};

// Each test gets its own folder, holding the home folder, the documents
// folder and the application's folders, a framework with a log service whose
// lines are kept, and the application.
class AppSettingsTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // Set before the framework and the application exist, so that neither can pick up the
        // user's real folders while it is built.
        mEnvironment.Set("HOME", Path("home").c_str());
        mEnvironment.Set("XDG_CONFIG_HOME", Path("home/.config").c_str());
        mEnvironment.Set("XDG_DOCUMENTS_DIR", Path("Documents").c_str());
        for (const char* folder : {"home", "Documents", "app", "data", "user"})
            std::filesystem::create_directories(Path(folder));
        mFramework = std::make_unique<cHBFramework>();
        cHBFramework::sSetFrameWork(mFramework.get());
        mLog = new nHBLog::cService;
        mLogLines = new cJXMemOStream;
        // The stream is attached, with its level opened to everything, before the service is
        // initialised, so that no early line is missed.
        mLog->AddOutputStream("lines", mLogLines, false, nullptr);
        mLog->SetOutputLevel("lines", nullptr, nHBLog::kThresholdAll);
        mLog->Init();
        mFramework->AddSystemService(mLog);
        // Comes after the framework is installed and has its log, since the application's steps
        // reach both through it.
        mApp = std::make_unique<cSettingsApp>();
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
    }
    void TearDown() override
    {
        // The application goes while its framework is still installed; the global pointer is then
        // cleared before the framework it points to is destroyed.
        mApp.reset();
        cHBFramework::sSetFrameWork(nullptr);
        mFramework.reset();
        mLog = nullptr;
        mLogLines = nullptr;
        TempFolder::TearDown();
    }

    // The framework's command line: a program name and the switches.
    void CommandLine(const std::string& switches)
    {
        mFramework->SetCommandLine(cJXCmdLine(("quellmark4 " + switches).c_str()));
    }
    void AddService(cIHBSystemService* service) { mFramework->AddSystemService(service); }
    // The returned pointer serves to fill the manager after the framework has it; it must not be
    // used once TearDown has destroyed the framework.
    cJXLanguageManager* AddLanguageManager()
    {
        auto* languages = new cJXLanguageManager;
        AddService(languages);
        return languages;
    }
    // Everything logged since SetUp. The text only grows during a test, so a test that wants the
    // newest lines notes the length first and cuts there.
    std::string LogText() const
    {
        const std::vector<uint8>& bytes = mLogLines->GetBytes();
        return std::string(bytes.begin(), bytes.end());
    }

    // Declared first and so destroyed last, after the application and the framework that ran under
    // these variables.
    ScopedEnvironment mEnvironment;
    std::unique_ptr<cHBFramework> mFramework;
    cJXAutoRefCount<nHBLog::cService> mLog;
    cJXAutoRefCount<cJXMemOStream> mLogLines;
    std::unique_ptr<cSettingsApp> mApp;
};
