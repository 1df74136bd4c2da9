#pragma once

class cIHBCheatCodeManager;
class cIHBCommandServer;
class cIHBGDriver;
class cIHBGraphicSystem;
class cIHBGraphicSystem2;
class cIHBMessageServer;
class cIHBMessageServer2;
class cIHBPersistResourceManager;
class cIHBPictavoFactory;
class cIHBSndSys;
class cIHBString;
class cIHBWin;
class cIKZLua;
class cIKZStringDetokenizer;
class cIQ3DTextureBindingFactory;
class cITRNSurfaceWater;
class cITRNTerrain;
class cITRNTerrainMap;
class cITRNTerrainView;
class cIVQM24HourClock;
class cIVQM3DRender;
class cIVQMAdvisorSystem;
class cIVQMAirportDeveloper;
class cIVQMAnimationTickManager;
class cIVQMApp;
class cIVQMAuraSimulator;
class cIVQMAutomataManager;
class cIVQMBudgetSimulator;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMCity;
class cIVQMCivicBuildingSimulator;
class cIVQMCommercialSimulator;
class cIVQMCrimeSimulator;
class cIVQMDemandSimulator;
class cIVQMDemolition;
class cIVQMDisasterLayer;
class cIVQMDispatchManager;
class cIVQMEffectsManager;
class cIVQMFeatureManager;
class cIVQMGameWindow;
class cIVQMFireProtectionSimulator;
class cIVQMFlammabilitySimulator;
class cIVQMFloraSimulator;
class cIVQMGlyphTextureManager;
class cIVQMHistoryWarehouse;
class cIVQMLYRAEvents;
class cIVQMLandValueSimulator;
class cIVQMLandfillDeveloper;
class cIVQMLightingManager;
class cIVQMLotConfigurationManager;
class cIVQMLotDeveloper;
class cIVQMLotManager;
class cIVQMNeighborsSimulator;
class cIVQMNetworkLotManager;
class cIVQMNetworkManager;
class cIVQMOccupantManager;
class cIVQMOrdinanceSimulator;
class cIVQMPlumbingSimulator;
class cIVQMPoliceSimulator;
class cIVQMPollutionSimulator;
class cIVQMPowerSimulator;
class cIVQMPropDeveloper;
class cIVQMPropManager;
class cIVQMRenderProperties;
class cIVQMResidentialSimulator;
class cIVQMSeaportDeveloper;
class cIVQMSimulator;
class cIVQMTractDeveloper;
class cIVQMTrafficNetworkMap;
class cIVQMTrafficSimulator;
class cIVQMTutorialSystem;
class cIVQMView3DWin;
class cIVQMViewUtilities;
class cIVQMViewManager;
class cIVQMWeatherSimulator;
class cIVQMZoneDeveloper;
class cIVQMZoneManager;
class cIWLWinLocationSaver;
class cVQMModelMaker;
struct VQMPreferences;

// The city's components that the global accessors publish, in the order
// they are filled: X(type, pointer, city accessor). The terrain map is the
// terrain itself, seen through its base interface.
#define WL_CITY_COMPONENTS(X)                                                                                \
    X(cITRNTerrain, spTerrain, GetTerrain)                                                                   \
    X(cITRNTerrainMap, spTerrainMap, GetTerrain)                                                             \
    X(cITRNSurfaceWater, spSurfaceWater, GetSurfaceWater)                                                    \
    X(cIVQMDemolition, spDemolition, GetDemolitionUtility)                                                   \
    X(cIVQMDispatchManager, spDispatchManager, GetDispatchManager)                                           \
    X(cIVQMLotManager, spLotManager, GetLotManager)                                                          \
    X(cIVQMOccupantManager, spOccupantManager, GetOccupantManager)                                           \
    X(cIVQMPropManager, spPropManager, GetPropManager)                                                       \
    X(cIVQMZoneManager, spZoneManager, GetZoneManager)                                                       \
    X(cIVQMLotConfigurationManager, spLotConfigurationManager, GetLotConfigurationManager)                   \
    X(cIVQMEffectsManager, spEffectsManager, GetEffectsManager)                                              \
    X(cIVQMLotDeveloper, spLotDeveloper, GetLotDeveloper)                                                    \
    X(cIVQMTractDeveloper, spTractDeveloper, GetTractDeveloper)                                              \
    X(cIVQMLandfillDeveloper, spLandfillDeveloper, GetLandfillDeveloper)                                     \
    X(cIVQMAirportDeveloper, spAirportDeveloper, GetAirportDeveloper)                                        \
    X(cIVQMSeaportDeveloper, spSeaportDeveloper, GetSeaportDeveloper)                                        \
    X(cIVQMAdvisorSystem, spAdvisorSystem, GetAdvisorSystem)                                                 \
    X(cIVQMTutorialSystem, spTutorialSystem, GetTutorialSystem)                                              \
    X(cIVQMDisasterLayer, spDisasterLayer, GetDisasterLayer)                                                 \
    X(cIVQMAutomataManager, spVehicleManager, GetVehicleManager)                                             \
    X(cIVQMAutomataManager, spPedestrianManager, GetPedestrianManager)                                       \
    X(cIVQMAutomataManager, spAircraftManager, GetAircraftManager)                                           \
    X(cIVQMAutomataManager, spWatercraftManager, GetWatercraftManager)                                       \
    X(cIVQMTrafficNetworkMap, spTrafficNetworkMap, GetTrafficNetwork)                                        \
    X(cIVQMNetworkLotManager, spNetworkLotManager, GetNetworkLotManager)                                     \
    X(cIVQMSimulator, spSimulator, GetSimulator)                                                             \
    X(cIVQMAuraSimulator, spAuraSim, GetAuraSimulator)                                                       \
    X(cIVQMBudgetSimulator, spBudgetSim, GetBudgetSimulator)                                                 \
    X(cIVQMBuildingDevelopmentSimulator, spBuildingDevelopmentSim, GetBuildingDevelopmentSimulator)          \
    X(cIVQMCommercialSimulator, spCommercialSim, GetCommercialSimulator)                                     \
    X(cIVQMCrimeSimulator, spCrimeSim, GetCrimeSimulator)                                                    \
    X(cIVQMDemandSimulator, spDemandSim, GetDemandSimulator)                                                 \
    X(cIVQMFireProtectionSimulator, spFireProtectionSim, GetFireProtectionSimulator)                         \
    X(cIVQMFlammabilitySimulator, spFlammabilitySim, GetFlammabilitySimulator)                               \
    X(cIVQMFloraSimulator, spFloraSim, GetFloraSimulator)                                                    \
    X(cIVQMLandValueSimulator, spLandValueSim, GetLandValueSimulator)                                        \
    X(cIVQMNeighborsSimulator, spNeighborsSim, GetNeighborsSimulator)                                        \
    X(cIVQMOrdinanceSimulator, spOrdinanceSim, GetOrdinanceSimulator)                                        \
    X(cIVQMPlumbingSimulator, spPlumbingSim, GetPlumbingSimulator)                                           \
    X(cIVQMPoliceSimulator, spPoliceSim, GetPoliceSimulator)                                                 \
    X(cIVQMPollutionSimulator, spPollutionSim, GetPollutionSimulator)                                        \
    X(cIVQMPowerSimulator, spPowerSim, GetPowerSimulator)                                                    \
    X(cIVQMResidentialSimulator, spResidentialSim, GetResidentialSimulator)                                  \
    X(cIVQMTrafficSimulator, spTrafficSim, GetTrafficSimulator)                                              \
    X(cIVQMWeatherSimulator, spWeatherSim, GetWeatherSimulator)                                              \
    X(cIVQMZoneDeveloper, spZoneDeveloper, GetZoneDeveloper)                                                 \
    X(cIVQMCivicBuildingSimulator, spCivicBuildingSim, GetCivicBuildingSimulator)                            \
    X(cIVQMPropDeveloper, spPropDeveloper, GetPropDeveloper)                                                 \
    X(cIVQM24HourClock, sp24HourClock, Get24HourClock)                                                       \
    X(cIVQMHistoryWarehouse, spHistoryWarehouse, GetHistoryWarehouse)

// The game's process-wide pointers to the application's objects, the most
// used services, the open city's components and the city view's parts. They
// hold no references: the application, the framework, the city or the view
// keeps each object alive while its pointer is set. The phase operations
// that fill and clear them run on the main thread.
namespace WL
{
// Set when the application is created.
extern cIVQMApp* spVQM;

// Set when the application initialises.
extern cIHBCheatCodeManager* spCCM;
extern cIHBCommandServer* spCommandServer;
extern cIVQMRenderProperties* spRenderProperties;
extern cIHBPictavoFactory* spGF;
extern VQMPreferences* spPreferences;
extern cIKZStringDetokenizer* spStringDetokenizer;
extern cIWLWinLocationSaver* spWinLocationSaver;
extern cIVQMGlyphTextureManager* spGlyphTextureManager;
extern cIKZLua* spLua;
extern cIHBGraphicSystem* spGS;
extern cIHBGraphicSystem2* spGS2;
extern cIHBGDriver* spGDriver;
extern cIHBPersistResourceManager* spRM;
extern cIVQMFeatureManager* spFeatureManager;
extern cIHBSndSys* spSS;
extern cIHBMessageServer* spMS;
extern cIHBMessageServer2* spMS2;
extern cIQ3DTextureBindingFactory* spTextureBindingFactory;
extern cIVQMGameWindow* spWinVQMApp;
extern cIHBWin* spWinVQMAppWin;

// The open city, from its construction to its destruction.
extern cIVQMCity* spCity;

// The open city's components, from its initialisation to its shutdown.
#define WL_DECLARE_CITY_POINTER(type, pointer, accessor) extern type* pointer;
WL_CITY_COMPONENTS(WL_DECLARE_CITY_POINTER)
#undef WL_DECLARE_CITY_POINTER

// The city view's parts, from its initialisation to its shutdown.
extern cIVQMView3DWin* spView3D;
extern cIHBWin* spView3DWin;
extern cIVQM3DRender* spRenderer;
extern cIVQMViewUtilities* spViewUtilities;
extern cIVQMLightingManager* spLightingManager;
extern cVQMModelMaker* spModelMaker;

// The phases. Each answers true except OnView3DInit without a game window.
bool OnAppCreate(cIVQMApp* app);
bool OnAppInit1();
bool OnAppInit2();
// Clears the application's pointers when they are this application's, so
// that nothing points at it once it is gone.
bool OnAppDestroy(cIVQMApp* app);
bool OnCityCreate(cIVQMCity* city);
bool OnCityInit();
bool OnCityShutdown();
// Forgets the city only when it is the one held.
bool OnCityDestroy(cIVQMCity* city);
bool OnView3DCreate(cIVQMView3DWin* view);
bool OnView3DInit();
bool OnView3DShutdown();

// The application's folders; without an application the text is unchanged.
void AppDirectory(cIHBString& out);
void PluginDirectory(cIHBString& out);
void UserDataDirectory(cIHBString& out);
// Without the language sub-folder.
void DataDirectory(cIHBString& out);

// Null when the object they are asked of is absent.
cITRNTerrainView* TerrainView();
cIVQMViewManager* ViewManager();
cIVQMNetworkManager* NetworkManager();
// Looked up on every call; null when the service is absent.
cIVQMAnimationTickManager* ATM();
cIVQMLYRAEvents* LYRA();

inline cIVQMCity* City()
{
    return spCity;
}
inline cITRNTerrain* Terrain()
{
    return spTerrain;
}
inline cIVQMOccupantManager* OccupantManager()
{
    return spOccupantManager;
}
inline cIVQMViewUtilities* ViewUtilities()
{
    return spViewUtilities;
}
inline cIHBSndSys* SS()
{
    return spSS;
}
inline cIHBPersistResourceManager* RM()
{
    return spRM;
}
} // namespace WL
