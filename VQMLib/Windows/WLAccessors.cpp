/*
 * Holds the definitions of the shared pointers and the phase functions that fill and clear them as
 * the application, the city and the 3D view come and go. For the application and the city, the
 * create phase stores the object itself and the init phase then asks it for its parts, so create
 * has to come first. The view's init phase instead takes the view from the game window found in
 * OnAppInit2. City and view parts are cleared at shutdown, and the application's pointers when it
 * is destroyed. The accessors at the end read these pointers, or look a service up on the spot.
 */
#include "VQMLib/Windows/WLAccessors.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBApp.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"

cIVQMApp* WL::spVQM = nullptr;
cIHBCheatCodeManager* WL::spCCM = nullptr;
cIHBCommandServer* WL::spCommandServer = nullptr;
cIVQMRenderProperties* WL::spRenderProperties = nullptr;
cIHBPictavoFactory* WL::spGF = nullptr;
VQMPreferences* WL::spPreferences = nullptr;
cIKZStringDetokenizer* WL::spStringDetokenizer = nullptr;
cIWLWinLocationSaver* WL::spWinLocationSaver = nullptr;
cIVQMGlyphTextureManager* WL::spGlyphTextureManager = nullptr;
cIKZLua* WL::spLua = nullptr;
cIHBGraphicSystem* WL::spGS = nullptr;
cIHBGraphicSystem2* WL::spGS2 = nullptr;
cIHBGDriver* WL::spGDriver = nullptr;
cIHBPersistResourceManager* WL::spRM = nullptr;
cIVQMFeatureManager* WL::spFeatureManager = nullptr;
cIHBSndSys* WL::spSS = nullptr;
cIHBMessageServer* WL::spMS = nullptr;
cIHBMessageServer2* WL::spMS2 = nullptr;
cIQ3DTextureBindingFactory* WL::spTextureBindingFactory = nullptr;
cIVQMGameWindow* WL::spWinVQMApp = nullptr;
cIHBWin* WL::spWinVQMAppWin = nullptr;

cIVQMCity* WL::spCity = nullptr;
// Expands to one definition for each entry of the component list, for example cITRNTerrain*
// WL::spTerrain = nullptr. Declaring, defining, filling and clearing all use the same list, so a
// component added there is covered in all four places.
#define WL_DEFINE_CITY_POINTER(type, pointer, accessor) type* WL::pointer = nullptr;
WL_CITY_COMPONENTS(WL_DEFINE_CITY_POINTER)
#undef WL_DEFINE_CITY_POINTER

cIVQMView3DWin* WL::spView3D = nullptr;
cIHBWin* WL::spView3DWin = nullptr;
cIVQM3DRender* WL::spRenderer = nullptr;
cIVQMViewUtilities* WL::spViewUtilities = nullptr;
cIVQMLightingManager* WL::spLightingManager = nullptr;
cVQMModelMaker* WL::spModelMaker = nullptr;

namespace
{
// For the services whose pointer is written only when they are found.
template <class I, uint32 kInterfaceID, uint32 kServiceID> void KeepIfFound(I*& pointer)
{
    // A failed lookup leaves the earlier value in place, unlike the graphics pointers, which are
    // reset before they are looked up again.
    if (I* service = JXFindSystemService<I, kInterfaceID, kServiceID>())
        pointer = service;
}

// Copies whatever the application returns, null included, so values from an earlier start are
// overwritten.
void TakeFromApplication(cIVQMApp& app)
{
    WL::spCCM = app.GetCheatCodeManager();
    WL::spRenderProperties = app.GetRenderProperties();
    WL::spGF = app.GetPictavoFactory();
    WL::spPreferences = app.GetPreferences();
    WL::spStringDetokenizer = app.GetStringDetokenizer();
    WL::spWinLocationSaver = app.GetWinLocationSaver();
    WL::spGlyphTextureManager = app.GetGlyphTextureManager();
    WL::spLua = app.GetLuaInterpreter();
    WL::spFeatureManager = app.GetFeatureManager();
}

// The pointers of an earlier start go with a graphics system that is gone
// or no longer answers.
void TakeGraphics()
{
    WL::spGS =
        JXFindSystemService<cIHBGraphicSystem, cIHBGraphicSystem::kIID, cIHBGraphicSystem::kServiceID>();
    // Cleared before the early return, so that neither pointer outlasts a missing graphics system.
    WL::spGS2 = nullptr;
    WL::spGDriver = nullptr;
    if (!WL::spGS)
        return;
    // The graphics system outlives the pointer, so the query's reference goes at once.
    cJXAutoRefCount<cIHBGraphicSystem2> second;
    if (WL::spGS->QueryInterface(cIHBGraphicSystem2::kIID, second.AsPPVoidParam()))
        WL::spGS2 = second;
    // The driver is reached through the second interface, so without that interface it stays null.
    if (WL::spGS2)
        WL::spGDriver = WL::spGS2->GetGDriver();
}

// The game window of the framework's application, when that is the game's.
cIVQMGameWindow* GameWindow(cIHBApp* app)
{
    // The reference from the query ends with this function. The window is returned as a plain
    // pointer that the caller does not own.
    cJXAutoRefCount<cIVQMApp> game;
    if (!app || !app->QueryInterface(cIVQMApp::kIID, game.AsPPVoidParam()))
        return nullptr;
    return game->GetGameWindow();
}

// Covers the application's pointers only; those of the city and the view are cleared by their own
// phases. A pointer added to the application's group needs a line here, or it would outlive the
// application.
void ClearApplicationPointers()
{
    WL::spVQM = nullptr;
    WL::spCCM = nullptr;
    WL::spCommandServer = nullptr;
    WL::spRenderProperties = nullptr;
    WL::spGF = nullptr;
    WL::spPreferences = nullptr;
    WL::spStringDetokenizer = nullptr;
    WL::spWinLocationSaver = nullptr;
    WL::spGlyphTextureManager = nullptr;
    WL::spLua = nullptr;
    WL::spGS = nullptr;
    WL::spGS2 = nullptr;
    WL::spGDriver = nullptr;
    WL::spRM = nullptr;
    WL::spFeatureManager = nullptr;
    WL::spSS = nullptr;
    WL::spMS = nullptr;
    WL::spMS2 = nullptr;
    WL::spTextureBindingFactory = nullptr;
    WL::spWinVQMApp = nullptr;
    WL::spWinVQMAppWin = nullptr;
}

// Serves both to fill and to clear: a null view sets all six pointers to null.
void SetViewPointers(cIVQMView3DWin* view)
{
    WL::spView3D = view;
    WL::spView3DWin = view ? view->AsIHBWin() : nullptr;
    // Has to be set before the two lines below, which ask the renderer for its parts and become
    // null without one.
    WL::spRenderer = view ? view->GetRenderer() : nullptr;
    WL::spViewUtilities = WL::spRenderer ? WL::spRenderer->GetViewUtilities() : nullptr;
    WL::spLightingManager = WL::spRenderer ? WL::spRenderer->GetLightingManager() : nullptr;
    WL::spModelMaker = view ? view->GetModelMaker() : nullptr;
}
} // namespace

bool WL::OnAppCreate(cIVQMApp* app)
{
    // OnAppInit1 reads this pointer, so this phase has to run before it.
    spVQM = app;
    return true;
}

bool WL::OnAppInit1()
{
    spCommandServer =
        JXFindSystemService<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID>();
    // Without an application its parts keep their values, while the services below are still
    // looked up.
    if (spVQM)
        TakeFromApplication(*spVQM);
    TakeGraphics();
    KeepIfFound<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                cIHBPersistResourceManager::kServiceID>(spRM);
    KeepIfFound<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID>(spSS);
    KeepIfFound<cIHBMessageServer, cIHBMessageServer::kIID, cIHBMessageServer::kServiceID>(spMS);
    KeepIfFound<cIHBMessageServer2, cIHBMessageServer2::kIID, cIHBMessageServer2::kServiceID>(spMS2);
    KeepIfFound<cIQ3DTextureBindingFactory, cIQ3DTextureBindingFactory::kIID,
                cIQ3DTextureBindingFactory::kServiceID>(spTextureBindingFactory);
    return true;
}

bool WL::OnAppInit2()
{
    // Looks the framework up only when the shared pointer is still empty, and keeps the result
    // there for other users.
    if (!JX::spFW)
        JX::spFW = JXGetFramework();
    // Not treated as a failure: the window pointers keep their values and the phase still answers
    // true.
    if (!JX::spFW)
        return true;
    // Null when the framework has no application or has one that does not offer the game's
    // interface. OnView3DInit depends on this pointer.
    spWinVQMApp = GameWindow(JX::spFW->Application());
    spWinVQMAppWin = spWinVQMApp ? spWinVQMApp->AsIHBWin() : nullptr;
    return true;
}

bool WL::OnAppDestroy(cIVQMApp* app)
{
    // The null test matters when no application is held: a null argument would otherwise match the
    // null pointer. A different application leaves everything as it is.
    if (app && spVQM == app)
        ClearApplicationPointers();
    return true;
}

bool WL::OnCityCreate(cIVQMCity* city)
{
    spCity = city;
    return true;
}

bool WL::OnCityInit()
{
    // Without OnCityCreate before it there is no city to ask, and the components keep their
    // values.
    if (!spCity)
        return true;
// Expands to assignments such as spTerrain = spCity->GetTerrain(). spTerrainMap comes from the
// same accessor and is converted to its own type by the assignment.
#define WL_FILL_CITY_POINTER(type, pointer, accessor) pointer = spCity->accessor();
    WL_CITY_COMPONENTS(WL_FILL_CITY_POINTER)
#undef WL_FILL_CITY_POINTER
    return true;
}

bool WL::OnCityShutdown()
{
// Clears the components but leaves spCity set, so the city can still be reached until
// OnCityDestroy.
#define WL_CLEAR_CITY_POINTER(type, pointer, accessor) pointer = nullptr;
    WL_CITY_COMPONENTS(WL_CLEAR_CITY_POINTER)
#undef WL_CLEAR_CITY_POINTER
    return true;
}

bool WL::OnCityDestroy(cIVQMCity* city)
{
    // A city that was replaced by a newer one can be destroyed late without clearing the newer
    // pointer.
    if (spCity == city)
        spCity = nullptr;
    return true;
}

bool WL::OnView3DCreate(cIVQMView3DWin* view)
{
    // Sets this one pointer; the renderer and the other parts follow in OnView3DInit.
    spView3D = view;
    return true;
}

bool WL::OnView3DInit()
{
    // Needs the window found by OnAppInit2. On failure the view pointers are left unchanged.
    if (!spWinVQMApp)
        return false;
    // Takes the view from the game window, which replaces the pointer stored by OnView3DCreate. A
    // window without a view clears all the view pointers, and the phase still answers true.
    SetViewPointers(spWinVQMApp->View3D());
    return true;
}

bool WL::OnView3DShutdown()
{
    SetViewPointers(nullptr);
    return true;
}

void WL::AppDirectory(cIHBString& out)
{
    if (spVQM)
        spVQM->GetAppDirectory(out);
}

void WL::PluginDirectory(cIHBString& out)
{
    if (spVQM)
        spVQM->GetPluginDirectory(out);
}

void WL::UserDataDirectory(cIHBString& out)
{
    if (spVQM)
        spVQM->GetUserDataDirectory(out);
}

void WL::DataDirectory(cIHBString& out)
{
    // The -1 stands in the place of a language and selects the folder without a language part.
    if (spVQM)
        spVQM->GetDataDirectory(out, -1);
}

cITRNTerrainView* WL::TerrainView()
{
    // Depends on a component pointer, so it gives null before OnCityInit and after OnCityShutdown.
    return spTerrain ? spTerrain->GetView() : nullptr;
}

cIVQMViewManager* WL::ViewManager()
{
    return spView3D ? spView3D->GetViewManager() : nullptr;
}

cIVQMNetworkManager* WL::NetworkManager()
{
    // Asks the city directly and not a stored component, so it does not depend on OnCityInit
    // having run.
    return spCity ? spCity->GetNetworkManager() : nullptr;
}

cIVQMAnimationTickManager* WL::ATM()
{
    // Nothing is stored, so a service that is registered after the init phases is still found.
    return JXFindSystemService<cIVQMAnimationTickManager, cIVQMAnimationTickManager::kIID,
                               cIVQMAnimationTickManager::kServiceID>();
}

cIVQMLYRAEvents* WL::LYRA()
{
    return JXFindSystemService<cIVQMLYRAEvents, cIVQMLYRAEvents::kIID, cIVQMLYRAEvents::kServiceID>();
}
