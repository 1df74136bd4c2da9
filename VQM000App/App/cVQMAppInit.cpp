/*
 * Takes the application from a started framework to a game ready to run. Init settles the video
 * driver and preferences first, then makes the shared managers, the resources, the windows and
 * controls, and the nation, and finally joins the idle loop. Later steps read members that earlier
 * ones set, such as mpPreferences, mpConfigRuleManager and mpMainWindow, so the order matters.
 * Only a missing graphics system or canvas makes Init fail. Most other absent parts are logged or
 * passed over, and the members for them stay null.
 */
#include "VQM000App/App/VQMClassRegistry.h"
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cVQMFeatureManager.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "HBFrame/Tools/HBTools/cHBWinDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cIHBRealtimeDebugDisplay.h"
#include "KZLua/cIKZLua.h"
#include "Platform/Tools/MacPreferences.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQM000App/App/cVQMMissingPluginDataReporter.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/CityView/Panel/cVQMToolTipManager.h"
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"
#include "VQM000App/Overlays/VQMPathInfoView.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Renderer/cIVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Properties/cKZStringDetokenizerDefault.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/VQMAlerts.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cWLWinLocationSaver.h"

#include <algorithm>

namespace nVQMAppInit
{
constexpr const char* kGameTitle = "Quellmark 4";
constexpr const char* kSoftwareDriverNextTime =
    "Quellmark 4 will run with the software driver when next launched.";
constexpr const char* kHardwareDriverFailed =
    "Could not initialize the hardware driver. Using the software driver instead.";

constexpr uint32 kConfigRuleManagerClassID = 0x0A1D8285;
constexpr uint32 kImageCodecFactoryClassID = 0xA2FFB5D3;
constexpr uint32 kLuaBridgeClassID = 0xEA10C4A2;
constexpr uint32 kWinLocationSaverClassID = 0xAA601692;
// What the game's Lua bridge opens: every library but the developer file
// functions.
constexpr int kLuaBridgeLibraries = 126;
// The option group whose automatic setting decides the day and night mode.
constexpr int kDayNightOptionGroup = 13;
constexpr uint32 kImageResourceType = 0x856DDBAC;
// The tool tips' font, which becomes the same font as the standard one.
constexpr uint32 kToolTipFontID = 0xA2CAE9DF;
constexpr uint32 kStandardFontID = 0x68963C4C;
// The debug lines start at the top left and grow downward from there.
constexpr cJXRect kDebugDisplayArea{4, 4, 8, 8};

// Message server 1: the quit request.
constexpr uint32 kSubscribedMessage1 = 0xC7AA61C6;
// Message server 2: input, idle time, exception reports, obliteration, the
// region view, the city's life, and preferences changed in play (so that the
// time share and the cheat switches apply without a restart).
constexpr uint32 kSubscribedMessages2[] = {0xFA0C6390, 0x7A104750, 0xBA44EB51, 0x49A780B2, 0xEA65224E,
                                           0xCBB5BB45, 0x8BB5BB46, 0xEA8AE29A, 0x26D31EC2, 0x231BBF91};

void NoteUnavailable(const char* what)
{
    VQMAppLogAbsent(kPartsAbsent, what);
}

// The object of the class from the class registry, or null.
template <class I> cJXAutoRefCount<I> CreateFromRegistry(uint32 classID, uint32 iid = I::kIID)
{
    // Stays null when there is no registry or the class cannot be made. Callers have to test the
    // object, as nothing is logged here.
    cJXAutoRefCount<I> object;
    if (cIHBCOM* registry = VQMClassRegistry())
        registry->GetClassObject(classID, iid, object.AsPPVoidParam());
    return object;
}

// Null when there is no graphics system or it lacks this interface. The callers take that as a
// reason to leave the driver settings alone.
cJXAutoRefCount<cIHBGraphicSystem2> SecondGraphicsInterface()
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2;
    if (cIHBGraphicSystem* graphics = JX::GS())
        graphics->QueryInterface(cIHBGraphicSystem2::kIID, graphics2.AsPPVoidParam());
    return graphics2;
}

// A driver counts as hardware when its current mode carries this flag. No driver counts as
// software.
bool IsHardwareMode(cIHBGDriver* driver)
{
    if (!driver)
        return false;
    sGDMode mode;
    driver->GetVideoModeInfo(mode);
    return mode.reservedFlag4;
}

void Alert(const char* text)
{
    VQMOSMessageBoxAlert(cJXString(text), cJXString(kGameTitle));
}
} // namespace nVQMAppInit

using namespace nVQMAppInit;

bool cVQMApp::Init()
{
    // Notes of the pre-framework step waited for the log service.
    VQMAppLogFlushPending();
    // The one step that can end Init early. It comes before the subscriptions and the shared
    // objects, so a failure leaves none of them behind.
    if (!CheckCanvas())
        return false;
    // Brings the preferences into line with the driver that is really running, before the steps
    // below read them.
    CheckHardwareDriver();
    cVQM3DRender::StaticInit();
    // The next step asks this manager for the day and night setting, so it has to exist first.
    CreateConfigRuleManager();
    ApplyAutomaticVideoConfiguration();
    ForceSoftwareDriverWhenAsked();
    // Applied after the driver may have been changed above, so that the preferences meet the
    // driver that stays.
    ApplyVideoPreferences(mpPreferences->mVideo);
    SetTranslucency();
    PostVQMAppMessage(kMsgAppInitializing, false);
    Subscribe(true);
    CreateCheatCodeManager();
    // The automata's path cheat and the player's drive use a view and a
    // tool only this library can make.
    cVQMAutomataManager::sPathInfoViewMaker = &VQMPathInfoView::Create;
    cVQMAutomataManager::sPlayerDriveControlMaker = &cVQMViewInputControlPlayerDrive::Create;
    CreateSharedObjects();
    if (!SetupResources())
        ReportMissingData();
    // Sets the colour type that pictures of this resource type are made in. This has to come
    // before SetupControls, which loads the system bitmaps of the same type.
    cJXAutoRefCount<cIHBPersistResourceFactory> images;
    if (WL::spRM &&
        WL::spRM->FindObjectFactory(kImageResourceType,
                                    reinterpret_cast<cIHBPersistResourceFactory**>(images.AsPPVoidParam())))
    {
        cJXAutoRefCount<cIHBPersistBufferResourceFactory> buffers;
        if (images->QueryInterface(cIHBPersistBufferResourceFactory::kIID, buffers.AsPPVoidParam()))
            buffers->SetColorType(cHBBufferColorType(cHBBufferColorType::kColorTypeScreen, 0));
    }
    // Must come before SetupDebugDisplay, which does nothing without the main window.
    SetupMainWindow();
    SetupControls();
    SetupDebugDisplay();
    mpMissingPluginDataReporter = new cVQMMissingPluginDataReporter;
    mpMissingPluginDataReporter->Init();
    WindowSetup();
    mTutorialRegistry.Init();
    CreateNation();
    WL::OnAppInit2();
    // Idle calls are asked for last, when the windows, the controls and the nation have been set
    // up.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->AddToOnIdle(this);
    PostVQMAppMessage(kMsgAppInitialized, false);
    return true;
}

// True only with an initialised canvas. Otherwise it logs the size that was asked for and, where
// the software driver can still be tried, stores that choice for the next start. The result is
// false even then, as the present start cannot go on without a canvas.
bool cVQMApp::CheckCanvas()
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
    {
        VQMAppLogError("The game cannot start without its", cJXString("graphics system"));
        return false;
    }
    cIHBCanvas* canvas = graphics->GetCanvas();
    if (canvas && canvas->IsInitialized())
        return true;
    const cHBDisplayMetrics game = graphics->GetGameMetrics();
    cJXString size;
    size.Sprintf("canvas of %u x %u", unsigned(game.width), unsigned(game.height));
    VQMAppLogError("The game window could not be made", size);
    // The next start can only be promised a driver that is there to take.
    if (!CanFallBackToSoftwareDriver())
        return false;
    VQMVideoPreferences& video = mpPreferences->mVideo;
    video.mDriver = VQMVideoPreferences::kSoftwareDriver;
    // Makes the next start work out its video settings again, since the stored ones were chosen
    // for another driver.
    video.mbAutoConfigurationRequested = 1;
    SavePreferences();
    Alert(kSoftwareDriverNextTime);
    return false;
}

// True only when the software driver exists and is not the one already in use. If it is in use, it
// is the one that just failed, and a restart with it would promise nothing new. Having no current
// driver counts as able to fall back.
bool cVQMApp::CanFallBackToSoftwareDriver()
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2 = SecondGraphicsInterface();
    if (!graphics2 || !graphics2->GetGDriverByID(kSoftwareDriverClassID))
        return false;
    cIHBGDriver* current = graphics2->GetGDriver();
    return !current || current->GetHBCLSID() != kSoftwareDriverClassID;
}

// A running hardware driver is recorded as the preference whatever was stored before. A software
// driver is reported only when hardware was wanted, and a stored wish for software is left
// untouched.
void cVQMApp::CheckHardwareDriver()
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2 = SecondGraphicsInterface();
    if (!graphics2)
        return;
    VQMVideoPreferences& video = mpPreferences->mVideo;
    if (IsHardwareMode(graphics2->GetGDriver()))
        video.mDriver = VQMVideoPreferences::kHardwareDriver;
    else if (video.mDriver == VQMVideoPreferences::kHardwareDriver)
    {
        Alert(kHardwareDriverFailed);
        video.mDriver = VQMVideoPreferences::kSoftwareDriver;
        // Nothing is saved here. The request makes ApplyAutomaticVideoConfiguration, which Init
        // calls soon after, work out the settings and save them together with the driver.
        video.mbAutoConfigurationRequested = 1;
    }
}

void cVQMApp::CreateConfigRuleManager()
{
    mpConfigRuleManager = CreateFromRegistry<cIVQMConfigRuleManager>(kConfigRuleManagerClassID);
    if (!mpConfigRuleManager)
    {
        NoteUnavailable("configuration rule manager");
        return;
    }
    // Init comes first because it hands over the render properties, before the options are set
    // from the configuration.
    mpConfigRuleManager->Init(mpRenderProperties);
    mpConfigRuleManager->SetOptionsFromConfiguration();
}

// Runs only when a configuration was requested, by the stored preferences or by
// CheckHardwareDriver during this start.
void cVQMApp::ApplyAutomaticVideoConfiguration()
{
    VQMVideoPreferences& video = mpPreferences->mVideo;
    if (!video.mbAutoConfigurationRequested)
        return;
    GetAutoVideoPreferences(&video);
    if (cIHBGraphicSystem* graphics = JX::GS())
    {
        // Written after the automatic values, so that the size the game is running at and the
        // depth of the screen have the last word.
        const cHBDisplayMetrics game = graphics->GetGameMetrics();
        video.mWidth = game.width;
        video.mHeight = game.height;
        video.mDepth = graphics->GetScreenMetrics().bitDepth;
    }
    // A setting of 1 turns the mode off and any other value turns it on. Without the rule manager
    // the stored preference stays.
    if (mpConfigRuleManager)
        mpPreferences->mDayNightMode =
            mpConfigRuleManager->GetOptionGroupAutoSetting(tVQMVideoOptionGroup(kDayNightOptionGroup)) != 1;
    // Cleared before saving. Left set, it would bring the automatic settings back over the
    // player's own at each start.
    video.mbAutoConfigurationRequested = 0;
    SavePreferences();
}

void cVQMApp::ForceSoftwareDriverWhenAsked()
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2 = SecondGraphicsInterface();
    if (!graphics2 || !mpRenderProperties ||
        !mpRenderProperties->BoolValue(cIVQMRenderProperties::kForceSoftwareDriver))
        return;
    cIHBGDriver* current = graphics2->GetGDriver();
    if (!IsHardwareMode(current))
        return;
    // Takes the first driver that is not in hardware mode and stops there. If every driver is a
    // hardware one, the loop runs out and the current driver stays.
    for (uint32 i = 0; i < graphics2->GetGDriverCount(); ++i)
    {
        cIHBGDriver* driver = graphics2->GetGDriverByIndex(i);
        if (!driver || IsHardwareMode(driver))
            continue;
        if (driver != current)
        {
            // The texture binding factory and the 3D renderer are told of the driver separately.
            // The renderer was initialised earlier in Init, before this change, so all three have
            // to be switched together.
            graphics2->SetGDriver(driver);
            if (cIQ3DTextureBindingFactory* bindings =
                    JXFindSystemService<cIQ3DTextureBindingFactory, cIQ3DTextureBindingFactory::kIID,
                                        cIQ3DTextureBindingFactory::kServiceID>())
                bindings->SetGDriver(driver);
            cVQM3DRender::StaticSetGDriver(driver);
        }
        return;
    }
}

void cVQMApp::SetTranslucency()
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics2 = SecondGraphicsInterface();
    if (!graphics2)
        return;
    // This can be true only with render properties present, so the alpha can be read below without
    // another test.
    const bool opaque =
        mpRenderProperties && mpRenderProperties->BoolValue(cIVQMRenderProperties::kPreferOpaque);
    const float alpha =
        opaque ? mpRenderProperties->FloatValue(cIVQMRenderProperties::kOpaqueUIAlphaValue) : 0.0f;
    // Called for both answers, so the setting is also turned off when opaque drawing is not
    // preferred. The alpha is 0 in that case.
    graphics2->SetForceNoTranslucency(opaque, alpha);
}

// Adding and removing go through the same lists, so a message added to a list is covered in both
// directions.
void cVQMApp::Subscribe(bool subscribe)
{
    if (cIHBMessageServer* server = JX::MS())
        HBSetNotifications(*server, this, {kSubscribedMessage1}, subscribe);
    if (cIHBMessageServer2* server2 = JX::MS2())
        HBSetNotifications(*server2, this, kSubscribedMessages2, subscribe);
}

void cVQMApp::CreateCheatCodeManager()
{
    mpCheatCodeManager = new cHBCheatCodeManager;
    // Paired with the removal in ReleaseCheatCodeManager, which must use the same second argument.
    mpCheatCodeManager->AddNotification(this, 0);
    // The three cheats of the application itself are handled in DoCheatCode;
    // their texts come with the game's localized strings.
    // Waits for: the localized cheat texts (`cVQMCheatCodeTexts`)
    NoteUnavailable("texts of the application's own cheat codes");
}

// Takes back the notification and the application's own cheats while the manager can still be
// reached, and only then lets go of it. A second call finds null and returns.
void cVQMApp::ReleaseCheatCodeManager()
{
    if (!mpCheatCodeManager)
        return;
    mpCheatCodeManager->RemoveNotification(this, 0);
    for (uint32 cheat : {kCheatBackgroundGamePause, kCheatCreateException, kCheatForceIdle})
        mpCheatCodeManager->UnregisterCheatCode(cheat);
    mpCheatCodeManager = nullptr;
}

// A nation that already exists is kept, so a repeated call neither replaces it nor initialises it
// again.
void cVQMApp::CreateNation()
{
    if (mpNation)
        return;
    mpNation = CreateFromRegistry<cIVQMNation>(cVQMNation::kClassID);
    if (mpNation)
        mpNation->Init();
    else
        NoteUnavailable("nation");
}

void cVQMApp::CreateSharedObjects()
{
    // The glyph manager stands for the whole group: once it is set, none of the objects below is
    // made again.
    if (mpGlyphTextureManager)
        return;
    // Prepared through a local reference and stored in the member only after Init, so the member
    // never names a manager that is half set up. The render properties are handed over before
    // Init.
    cJXAutoRefCount<cVQMGlyphTextureManager> glyphs(new cVQMGlyphTextureManager);
    glyphs->SetRenderProperties(mpRenderProperties);
    glyphs->Init();
    mpGlyphTextureManager = glyphs;
    mpPictavoFactory = CreateFromRegistry<cIHBPictavoFactory>(kImageCodecFactoryClassID);
    if (!mpPictavoFactory)
        NoteUnavailable("image codec factory");
    // Made initialised, from the class registry when it has the class.
    mpStringDetokenizer = cKZStringDetokenizerDefault::Create();
    mpLua = CreateFromRegistry<cIKZLua>(kLuaBridgeClassID);
    if (mpLua)
        mpLua->Open(kLuaBridgeLibraries);
    else
        NoteUnavailable("Lua bridge");
    // This one has a replacement of its own when the registry lacks the class, so it is never null
    // at the Init call below.
    mpWinLocationSaver = CreateFromRegistry<cIWLWinLocationSaver>(kWinLocationSaverClassID);
    if (!mpWinLocationSaver)
        mpWinLocationSaver = new cWLWinLocationSaver;
    mpWinLocationSaver->Init();
}

void cVQMApp::ReportMissingData()
{
    // The game carries on without its data, so that what is missing can be
    // told and everything else still works.
    cJXString folder;
    // The two calls give the two places named in the message: -1 is the plain data folder, and 0
    // adds the current language's folder.
    GetDataDirectory(folder, -1);
    cJXString languageFolder;
    GetDataDirectory(languageFolder, 0);
    cJXString searched;
    searched.Sprintf("no game data packages (*.dat) in %s or %s", folder.ToChar(), languageFolder.ToChar());
    VQMAppLogError("Game data not found, carrying on without it", searched);
}

// The title is set on the main window and on the canvas separately, since either can be absent
// without the other. The canvas is shown here even when there is no main window.
void cVQMApp::SetupMainWindow()
{
    cIHBWinMgr* windows = JX::WM();
    mpMainWindow = windows ? windows->GetMainWindow() : nullptr;
    const cJXString caption(kGameTitle);
    if (mpMainWindow)
        mpMainWindow->SetCaption(caption);
    cIHBGraphicSystem* graphics = JX::GS();
    if (cIHBCanvas* canvas = graphics ? graphics->GetCanvas() : nullptr)
    {
        canvas->SetCaption(caption);
        canvas->ShowWindow();
    }
}

// Needs the debug service, the class registry and the main window. Without any one of them no
// display is made, and the service is neither shown nor hidden.
void cVQMApp::SetupDebugDisplay()
{
    cIHBRealtimeDebugDisplay* service = JX::RDD();
    cIHBCOM* registry = ZADID();
    if (!service || !registry || !mpMainWindow)
        return;
    cJXAutoRefCount<cIHBWin> window;
    if (!registry->GetClassObject(cHBWinDebugDisplay::kCLSID, cIHBWin::kIID, window.AsPPVoidParam()) ||
        !window)
        return;
    // The inner cast takes the plain pointer out of the reference. The outer one holds because the
    // object was made from this very class ID.
    auto* display = static_cast<cHBWinDebugDisplay*>(static_cast<cIHBWin*>(window));
    display->SetArea(kDebugDisplayArea);
    cIHBGraphicSystem* graphics = JX::GS();
    // Signed 64-bit arithmetic keeps the subtraction from wrapping. A width of 800 gives 800 - 4 =
    // 796, while a width of 0 gives -4, which becomes 0 and not a huge unsigned number.
    const int64 screenWidth = graphics ? int64(graphics->GetGameMetrics().width) : 0;
    display->SetMaxTextWidth(uint32(std::max<int64>(screenWidth - kDebugDisplayArea.left, 0)));
    display->SetGrowUpward(false);
    mpMainWindow->ChildAdd(display);
    // Either the stored preference or the "show-fps" setting is enough to show the display, and
    // "show-fps" counts as false when it is not set.
    if (mpPreferences->mbDebugDisplayShown || MacPreferences::GetBoolean("show-fps", false))
        service->Show();
    else
        service->Hide();
}

// Makes the feature manager before the first window library step and initialises it after that
// step. The control defaults follow, because the tool tips need a font from them.
void cVQMApp::SetupControls()
{
    mpFeatureManager = new cVQMFeatureManager;
    WL::OnAppInit1();
    mpFeatureManager->Init();
    SetupWinCtrlMgr();
    cIHBWinCtrlMgr* controls = JX::WCM();
    // Both IDs were given the same font by SetupWinCtrlMgr, but a font style read after that may
    // have changed the standard one. Copying it here lets the tool tips follow that change.
    if (controls)
        controls->SetSystemFont(int(kToolTipFontID), controls->SystemFont(int(kStandardFontID)));
    // The tool tips take their call-out box when they start.
    InstallPanelMakers();
    if (!mpToolTipManager)
    {
        mpToolTipManager = new cVQMToolTipManager;
        // Without a control manager the tool tips are initialised with no font.
        mpToolTipManager->Init(controls ? controls->SystemFont(int(kToolTipFontID)) : nullptr, 3, 1);
    }
    // The process entry hides the system pointer; a cursor the platform
    // draws itself must be seen.
    cIHBWinMgr* windows = JX::WM();
    cIHBCursorManager* cursors = windows ? windows->GetCursorManager() : nullptr;
    cIHBCursor* cursor = cursors ? cursors->GetCursor() : nullptr;
    if (cursor && cursor->SystemHasCursorSupport())
        cursors->ShowCursor();
}
