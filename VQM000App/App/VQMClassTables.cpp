/*
 * Lists the classes that can be made by ID, in three constant tables. A row pairs a class ID and a
 * name with a function that takes no arguments and answers a new object as cIHBUnknown. Nothing is
 * created here: the rows hold function addresses, and an object comes into being only when
 * somebody calls one. Some rows use a class's own creation function, others an instance of the
 * templates below. The tables are private to this file, and the accessors at the end hand them out
 * as read-only spans.
 */
#include "VQM000App/App/VQMClassTables.h"

#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Halberd/cHBMessageQueueManager2.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptConsole.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewBreakpoints.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewCallStack.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewVariables.h"
#include "Q3DLib/cQ3DCamera.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "VQM000App/App/cVQMScriptedWindowCOMDirector.h"
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQM000App/City/cVQMCityDetailManager.h"
#include "VQM000App/City/cVQMDemolition.h"
#include "VQM000App/City/cVQMHistoryWarehouse.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutCustomView.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkPreview.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkToolUI.h"
#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "VQM000App/Indicators/cVQMWinAuraBar.h"
#include "VQM000App/Indicators/cVQMWinRCI.h"
#include "VQM000App/Indicators/cVQMWinTrendBar.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationChooser.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotChooser.h"
#include "VQM000App/LotEditor/cVQMWinNetworkLotEditor.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Renderer/cVQMConfigRuleManager.h"
#include "VQM000App/Renderer/cVQMNetworkDrawContext.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"
#include "VQMAdvisors/Departments/cVQMAdvisorFinance.h"
#include "VQMAdvisors/Departments/cVQMAdvisorHQ.h"
#include "VQMAdvisors/Departments/cVQMAdvisorSafety.h"
#include "VQMAdvisors/Departments/cVQMAdvisorTraffic.h"
#include "VQMAdvisors/Departments/cVQMAdvisorUtility.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/Situations/cVQMAdvisorCitySituations.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cVQMAdvisorBase.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"
#include "VQMDisasters/cVQMDisasterInstancePipeBurst.h"
#include "VQMDisasters/cVQMDisasterInstanceRiot.h"
#include "VQMDisasters/cVQMDisasterInstanceVolcano.h"
#include "VQMDisasters/cVQMDisasterLayer.h"
#include "VQMDisasters/cVQMDisasterManagerEarthquake.h"
#include "VQMDisasters/cVQMDisasterManagerEffect.h"
#include "VQMDisasters/cVQMDisasterManagerFire.h"
#include "VQMDisasters/cVQMDisasterManagerPipeBurst.h"
#include "VQMDisasters/cVQMDisasterManagerRiot.h"
#include "VQMDisasters/cVQMDisasterManagerToxic.h"
#include "VQMDisasters/cVQMDisasterManagerVolcano.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMFireOccupant.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallModel.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/Occupants/cVQMPropOccupantVisualEffect.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeCustomView.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayCustomView.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceCarpoolIncentive.h"
#include "VQMSim/Ordinances/cVQMOrdinanceCleanAir.h"
#include "VQMSim/Ordinances/cVQMOrdinanceCommunityCPRTraining.h"
#include "VQMSim/Ordinances/cVQMOrdinanceFreeClinics.h"
#include "VQMSim/Ordinances/cVQMOrdinanceJuniorSportsLeague.h"
#include "VQMSim/Ordinances/cVQMOrdinanceLandfillGasRecovery.h"
#include "VQMSim/Ordinances/cVQMOrdinanceLegalizeGambling.h"
#include "VQMSim/Ordinances/cVQMOrdinanceMandatorySmokeDetectors.h"
#include "VQMSim/Ordinances/cVQMOrdinanceNeighborhoodWatch.h"
#include "VQMSim/Ordinances/cVQMOrdinanceNuclearFreeZone.h"
#include "VQMSim/Ordinances/cVQMOrdinancePaperReductionAct.h"
#include "VQMSim/Ordinances/cVQMOrdinancePowerConservation.h"
#include "VQMSim/Ordinances/cVQMOrdinanceProReadingCampaign.h"
#include "VQMSim/Ordinances/cVQMOrdinanceShuttleService.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceTireRecycling.h"
#include "VQMSim/Ordinances/cVQMOrdinanceTouristPromotion.h"
#include "VQMSim/Ordinances/cVQMOrdinanceTrashPresort.h"
#include "VQMSim/Ordinances/cVQMOrdinanceVehicleEmissionStandard.h"
#include "VQMSim/Ordinances/cVQMOrdinanceWaterConservation.h"
#include "VQMSim/Ordinances/cVQMOrdinanceYouthCurfew.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Ports/cVQMAirportDeveloper.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Props/cVQMWealthRequester.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cVQMWeatherSimulator.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMUI/Advice/cVQMWinAdviceList.h"
#include "VQMUI/Advice/cVQMWinAlertBorder.h"
#include "VQMUI/Views/cVQMWinMiniMap.h"
#include "VQMUI/Windows/cHBWinKnob.h"
#include "VQMUI/Windows/cVQMWinGenTransparent.h"
#include "VQMUI/Windows/cVQMWinIMECandidateList.h"
#include "VQMUI/Windows/cVQMWinText.h"

namespace
{
// A new object with no reference, seen through tFace.
template <class T, class tFace> cIHBUnknown* Make()
{
    // Each pair of T and tFace yields a separate function without parameters, which is what lets
    // its address stand in a table row. Going through tFace settles which base the cIHBUnknown
    // pointer comes from; for a class that reaches cIHBUnknown by several bases, a direct
    // conversion would be ambiguous. T has to be a complete type here, so a new row needs the
    // header of its class among the includes. As the new object carries no reference, the caller
    // has to take one before passing it to code that adds and releases references of its own.
    return VQMMakeClass<T, tFace>();
}

// A grid of T with no reference; both byte-grid class IDs make the byte grid.
template <class T> cIHBUnknown* MakeSimGrid()
{
    // The interface is a template over the same cell type, so cIVQMSimGrid<uint16> and
    // cIVQMSimGrid<int16> are unrelated types and T must agree with the name in the row:
    // 0x49B9E604 makes the uint16 grid, 0x49B9E605 the int16 one. The compiler cannot catch a
    // mismatch, because every instance returns a plain cIHBUnknown pointer. Eleven IDs, from
    // 0x49B9E601 to 0x49B9E60B, share ten cell types. The grid behind the bool8 ID is a true uint8
    // grid, so its cells can hold any value from 0 to 255, not just 0 and 1.
    return Make<cVQMSimGrid<T>, cIVQMSimGrid<T>>();
}

// The model maker's model ID of a prebuilt-model network piece.
uint32 PrebuiltNetworkPieceModelID(cIVQMOccupant* occupant, int zoom, int rotation, int orientation,
                                   bool worldModel)
{
    // Adapts the model maker's function to the shape the network library calls. GetModelInstanceID
    // takes two more arguments than the caller supplies, and they are filled with null here; a
    // pointer to the utility's own function could not do that, since its type would include both.
    // The first five arguments pass through unchanged and in the same order, and the answer is
    // returned as it comes. The function keeps no state, so the same address can be installed any
    // number of times.
    return cVQMModelMakerUtility::GetModelInstanceID(occupant, zoom, rotation, orientation, worldModel,
                                                     nullptr, nullptr);
}

// The network library cannot reach the model maker: its model pieces get
// the model IDs through the function installed here.
template <cIHBUnknown* (*tCreate)()> cIHBUnknown* MakeModelNetworkPiece()
{
    // Installed before the piece is created, so that the function is already there while the
    // piece's constructor runs. Repeating this for each object does no harm, because the same
    // address is stored again. tCreate is a template argument and not a parameter because a table
    // row can only hold a function without parameters. The power pole, the prebuilt-model piece,
    // the bridge and the tunnel go through here; the other network rows name their creation
    // functions directly. A new row for a piece that asks for model IDs needs this wrapper too, or
    // it depends on one of those four having been made earlier.
    cVQMNetworkOccupantWithPreBuiltModel::SetModelInstanceIDFunction(&PrebuiltNetworkPieceModelID);
    return tCreate();
}

// Grouped by the subsystem that builds each class; the order of
// registration does not matter, since no ID occurs twice.
const VQMClassTableEntry kMainClasses[] = {
    {0x252294E9, "cHBMessageServer2", 2, &Make<cHBMessageServer2, cIHBMessageServer2>},
    {0x452294DF, "cHBMessageQueueManager2", 2, &Make<cHBMessageQueueManager2, cIHBMessageQueueManager2>},
    {0x46DF45E7, "cJXMessage2Standard", 2, &ZADID_CreatecJXMessage2Standard},
    {0xA7E7F929, "cVQM24HourClock", 5, &Make<cVQM24HourClock, cIVQM24HourClock>},
    {0x8990C372, "cVQMCity", 5, &Make<cVQMCity, cIVQMCity>},
    {0x0990C38A, "cVQMDemolition", 5, &Make<cVQMDemolition, cIVQMDemolition>},
    {0x298F9B2D, "cVQMZoneManager", 5, &Make<cVQMZoneManager, cIVQMZoneManager>},
    {0x89EFA536, "cVQMHistoryWarehouse", 5, &Make<cVQMHistoryWarehouse, cIVQMHistoryWarehouse>},
    {0xEAD4BA36, "cVQMCityDetailManager", 5, &Make<cVQMCityDetailManager, cIVQMCityDetailManager>},
    {0x2990C1E5, "cVQMSimulator", 5, &Make<cVQMSimulator, cIVQMSimulator>},
    {0x49B9E601, "cVQMSimGrid<bool8>", 5, &MakeSimGrid<uint8>},
    {0x49B9E602, "cVQMSimGrid<uint8>", 5, &MakeSimGrid<uint8>},
    {0x49B9E603, "cVQMSimGrid<sint8>", 5, &MakeSimGrid<int8>},
    {0x49B9E604, "cVQMSimGrid<uint16>", 5, &MakeSimGrid<uint16>},
    {0x49B9E605, "cVQMSimGrid<sint16>", 5, &MakeSimGrid<int16>},
    {0x49B9E606, "cVQMSimGrid<uint32>", 5, &MakeSimGrid<uint32>},
    {0x49B9E607, "cVQMSimGrid<sint32>", 5, &MakeSimGrid<int32>},
    {0x49B9E608, "cVQMSimGrid<uint64>", 5, &MakeSimGrid<uint64>},
    {0x49B9E609, "cVQMSimGrid<sint64>", 5, &MakeSimGrid<int64>},
    {0x49B9E60A, "cVQMSimGrid<float32>", 5, &MakeSimGrid<float>},
    {0x49B9E60B, "cVQMSimGrid<float64>", 5, &MakeSimGrid<double>},
    {0xA83479EA, "cVQMPropPlacementPropertiesFactory", 6,
     &Make<cVQMPropPlacementPropertiesFactory, cIHBPersistResourceFactory>},
    {0xA990BD10, "cVQMPropManager", 6, &Make<cVQMPropManager, cIVQMPropManager>},
    {0x299062C0, "cVQMLotConfigurationManager", 6,
     &Make<cVQMLotConfigurationManager, cIVQMLotConfigurationManager>},
    {0xC9BD5D4A, "cVQMLot", 6, &Make<cVQMLot, cIVQMLot>},
    {0x4A232DA8, "cVQMBusinessUnit", 6, &Make<cVQMBusinessUnit, cIVQMBusinessUnit>},
    {0x098F964D, "cVQMOccupantManager", 6, &Make<cVQMOccupantManager, cIVQMOccupantManager>},
    {0xA9BC9AB6, "cVQMOccupant", 6, &ZADID_CreatecVQMOccupant},
    {0xA9BD882D, "cVQMBuildingOccupant", 6, &ZADID_CreatecVQMBuildingOccupant},
    {0x49B6D69B, "cVQMPylonOccupant", 6, &ZADID_CreatecVQMPylonOccupant},
    {0x2977AA47, "cVQMPropOccupant", 6, &ZADID_CreatecVQMPropOccupant},
    {0x2977AA48, "cVQMPropOccupantTerrainDecal", 6, &ZADID_CreatecVQMPropOccupantTerrainDecal},
    {0x2977AA49, "cVQMPropOccupantVisualEffect", 6, &ZADID_CreatecVQMPropOccupantVisualEffect},
    {0x2A4017A0, "cVQMPropOccupantAutomataController", 6, &ZADID_CreatecVQMPropOccupantAutomataController},
    {0xC9EFB016, "cVQMPropOccupantBurntBuilding", 6, &ZADID_CreatecVQMPropOccupantBurntBuilding},
    {0xA9C05C85, "cVQMFloraOccupant", 6, &ZADID_CreatecVQMFloraOccupant},
    {0xA97F909E, "cVQMConstructionOccupant", 6, &ZADID_CreatecVQMConstructionOccupant},
    {0x49C05C8F, "cVQMFoundationOccupant", 6, &ZADID_CreatecVQMFoundationOccupant},
    {0xC97F987C, "cVQMLotBaseTextureOccupant", 6, &ZADID_CreatecVQMLotBaseTextureOccupant},
    {0x49C05C9F, "cVQMLotRetainingWallOccupant", 6, &ZADID_CreatecVQMLotRetainingWallOccupant},
    {cIVQMLotRetainingWallModel::kCLSID, "cVQMLotRetainingWallModel", 6,
     &ZADID_CreatecVQMLotRetainingWallModel},
    {0x8A22BEBE, "cVQMLandfillOccupant", 6, &ZADID_CreatecVQMLandfillOccupant},
    {0xAB72FBB3, "cVQMSignpostOccupant", 6, &ZADID_CreatecVQMSignpostOccupant},
    {0x8B79C707, "cVQMTextDecalOccupant", 6, &ZADID_CreatecVQMTextDecalOccupant},
    {0xA9C74DC9, "cVQMOccupantFilter", 6, &Make<cVQMOccupantFilter, cIVQMOccupantFilter>},
    {0xC9C75EAE, "cVQMDefaultOccupantFilter", 6, &Make<cVQMDefaultOccupantFilter, cIVQMOccupantFilter>},
    {0xE9C75ED1, "cVQMOccupantTypeFilter", 6, &Make<cVQMOccupantTypeFilter, cIVQMOccupantFilter>},
    {0xE9C75EE8, "cVQMOccupantTypesFilter", 6, &Make<cVQMOccupantTypesFilter, cIVQMOccupantFilter>},
    {0xAA25CB90, "cVQMOccupantTypesFilterHashed", 6,
     &Make<cVQMOccupantTypesFilterHashed, cIVQMOccupantFilter>},
    {0x8A7A1C2C, "cVQMRealisticOccupantFilter", 6, &Make<cVQMRealisticOccupantFilter, cIVQMOccupantFilter>},
    {0xEAC3A3D2, "cVQMNetworkOccupantFilter", 6, &Make<cVQMNetworkOccupantFilter, cIVQMOccupantFilter>},
    {0xAAC3C01D, "cVQMViewLevelOccupantFilter", 6, &Make<cVQMViewLevelOccupantFilter, cIVQMOccupantFilter>},
    {0x0BCEB6C2, "cVQMStringSpecificationOccupantFilter", 6,
     &Make<cVQMStringSpecificationOccupantFilter, cIVQMOccupantFilter>},
    {0x0B8DA7DB, "cTRNSurfaceWater", 7, &Make<cTRNSurfaceWater, cITRNSurfaceWater>},
    {0xE98F9525, "cTRNTerrain", 7, &Make<cTRNTerrain, cITRNTerrain>},
    {cITRNVolcanoLava::kCLSID, "cTRNVolcanoLava", 7, &Make<cTRNVolcanoLava, cITRNVolcanoLava>},
    {0xC9B84E10, "cTRNTerrainView3D", 7, &ZADID_CreatecTRNTerrainView3D},
    {0xC990BD46, "cVQMNetworkManager", 8, &Make<cVQMNetworkManager, cIVQMNetworkManager>},
    {0xE9A6CD3B, "cVQMNetworkLotManager", 8, &Make<cVQMNetworkLotManager, cIVQMNetworkLotManager>},
    {0x49C05B9F, "cVQMPipeOccupant", 8, &ZADID_CreatecVQMPipeOccupant},
    {0xCA16374F, "cVQMSubwayOccupant", 8, &ZADID_CreatecVQMSubwayOccupant},
    {0xEA0A5ACF, "cVQMPipeConnectionOccupant", 8, &ZADID_CreatecVQMPipeConnectionOccupant},
    {0xCA15ED6B, "cVQMSubwayConnectionOccupant", 8, &ZADID_CreatecVQMSubwayConnectionOccupant},
    {0xC9C05C5D, "cVQMPowerLineOccupant", 8, &ZADID_CreatecVQMPowerLineOccupant},
    {0x09C05C6A, "cVQMPowerPoleOccupant", 8, &MakeModelNetworkPiece<&ZADID_CreatecVQMPowerPoleOccupant>},
    {0xC9C05C6E, "cVQMNetworkOccupant", 8, &ZADID_CreatecVQMNetworkOccupant},
    {0x49C1A034, "cVQMNetworkOccupantWithPreBuiltModel", 8,
     &MakeModelNetworkPiece<&ZADID_CreatecVQMNetworkOccupantWithPreBuiltModel>},
    {0x49CC1BCD, "cVQMNetworkBridgeOccupant", 8,
     &MakeModelNetworkPiece<&ZADID_CreatecVQMNetworkBridgeOccupant>},
    {0x8A4BD52B, "cVQMNetworkTunnelOccupant", 8,
     &MakeModelNetworkPiece<&ZADID_CreatecVQMNetworkTunnelOccupant>},
    {cIVQMNetworkDrawContext::kCLSID, "cVQMNetworkDrawContext", 8,
     &Make<cVQMNetworkDrawContext, cIVQMNetworkDrawContext>},
    {cIVQMNetworkPreview::kCLSID, "cVQMNetworkPreview", 9, &Make<cVQMNetworkPreview, cIVQMNetworkPreview>},
    {cIVQMNetworkToolUI::kCLSID, "cVQMNetworkToolUI", 9, &Make<cVQMNetworkToolUI, cIVQMNetworkToolUI>},
    {0x6A19BDD8, "cVQMPipeCustomView", 9, &ZADID_CreatecVQMPipeCustomView},
    {0x4A19BDE3, "cVQMSubwayCustomView", 9, &ZADID_CreatecVQMSubwayCustomView},
    {0x4B8EA424, "cVQMNetworkLayoutCustomView", 9, &ZADID_CreatecVQMNetworkLayoutCustomView},
    {0x8990C12D, "cVQMDemand", 10, &Make<cVQMDemand, cIVQMDemand>},
    {cVQMPropDeveloper::kCLSID, "cVQMPropDeveloper", 10, &Make<cVQMPropDeveloper, cIVQMPropDeveloper>},
    {cVQMWealthRequester::kCLSID, "cVQMWealthRequester", 10, &Make<cVQMWealthRequester, cIVQMPropRequester>},
    {0x0990C138, "cVQMGrowthDeveloper", 10, &Make<cVQMGrowthDeveloper, cIVQMGrowthDeveloper>},
    {0x498F9B01, "cVQMZoneDeveloper", 10, &Make<cVQMZoneDeveloper, cIVQMZoneDeveloper>},
    {cVQMLotDeveloper::kCLSID, "cVQMLotDeveloper", 10, &Make<cVQMLotDeveloper, cIVQMLotDeveloper>},
    {cVQMTractDeveloper::kCLSID, "cVQMTractDeveloper", 10, &Make<cVQMTractDeveloper, cIVQMTractDeveloper>},
    {cVQMLandfillDeveloper::kCLSID, "cVQMLandfillDeveloper", 10,
     &Make<cVQMLandfillDeveloper, cIVQMLandfillDeveloper>},
    {0xAA2049A1, "cVQMAirportDeveloper", 10, &Make<cVQMAirportDeveloper, cIVQMAirportDeveloper>},
    {0xEA230A28, "cVQMSeaportDeveloper", 10, &Make<cVQMSeaportDeveloper, cIVQMSeaportDeveloper>},
    {0xAA3FE6BC, "cVQMParkManager", 10, &Make<cVQMParkManager, cIVQMParkManager>},
    {0x8990BE7A, "cVQMBuildingDevelopmentSimulator", 10,
     &Make<cVQMBuildingDevelopmentSimulator, cIVQMBuildingDevelopmentSimulator>},
    {0x8990C080, "cVQMCommercialSimulator", 10, &Make<cVQMCommercialSimulator, cIVQMCommercialSimulator>},
    {0x2990BFF2, "cVQMDemandSimulator", 10, &Make<cVQMDemandSimulator, cIVQMDemandSimulator>},
    {0xA990C022, "cVQMIndustrialSimulator", 10, &Make<cVQMIndustrialSimulator, cIVQMIndustrialSimulator>},
    {0xC990C0A4, "cVQMNeighborsSimulator", 11, &Make<cVQMNeighborsSimulator, cIVQMNeighborsSimulator>},
    {0x0A134F24, "cVQMNeighborConnection", 11, &Make<cVQMNeighborConnection, cIVQMNeighborConnection>},
    {0x2A134F42, "cVQMNeighborDeal", 11, &Make<cVQMNeighborDeal, cIVQMNeighborDeal>},
    {0x6990C1AA, "cVQMTrafficSimulator", 11, &Make<cVQMTrafficSimulator, cIVQMTrafficSimulator>},
    {0x2990C1BC, "cVQMWeatherSimulator", 12, &Make<cVQMWeatherSimulator, cIVQMWeatherSimulator>},
    {0xC990C034, "cVQMFloraSimulator", 12, &Make<cVQMFloraSimulator, cIVQMFloraSimulator>},
    {0x0990BDD8, "cVQMAuraSimulator", 12, &Make<cVQMAuraSimulator, cIVQMAuraSimulator>},
    {0xE990C18E, "cVQMLandValueSimulator", 12, &Make<cVQMLandValueSimulator, cIVQMLandValueSimulator>},
    {0x0990C075, "cVQMPlumbingSimulator", 12, &Make<cVQMPlumbingSimulator, cIVQMPlumbingSimulator>},
    {0x8990C065, "cVQMPollutionSimulator", 12, &Make<cVQMPollutionSimulator, cIVQMPollutionSimulator>},
    {0x0990C005, "cVQMPowerSimulator", 12, &Make<cVQMPowerSimulator, cIVQMPowerSimulator>},
    {0x4990BD93, "cVQMDispatchManager", 13, &Make<cVQMDispatchManager, cIVQMDispatchManager>},
    {0xE990BE01, "cVQMBudgetSimulator", 13, &Make<cVQMBudgetSimulator, cIVQMBudgetSimulator>},
    {0x8990C09A, "cVQMCrimeSimulator", 13, &Make<cVQMCrimeSimulator, cIVQMCrimeSimulator>},
    {0xE990BFFC, "cVQMDepartmentBudget", 13, &Make<cVQMDepartmentBudget, cIVQMDepartmentBudget>},
    {0xAA313C9F, "cVQMLineItem", 13, &Make<cVQMLineItem, cIVQMLineItem>},
    {0x2990C05A, "cVQMFireProtectionSimulator", 13,
     &Make<cVQMFireProtectionSimulator, cIVQMFireProtectionSimulator>},
    {0xE990C045, "cVQMFlammabilitySimulator", 13,
     &Make<cVQMFlammabilitySimulator, cIVQMFlammabilitySimulator>},
    {0xA990C08E, "cVQMOrdinanceSimulator", 13, &Make<cVQMOrdinanceSimulator, cIVQMOrdinanceSimulator>},
    {0x6990C04F, "cVQMPoliceSimulator", 13, &Make<cVQMPoliceSimulator, cIVQMPoliceSimulator>},
    {0x4990C013, "cVQMResidentialSimulator", 13, &Make<cVQMResidentialSimulator, cIVQMResidentialSimulator>},
    {0x0A413481, "cVQMCivicBuildingSimulator", 13,
     &Make<cVQMCivicBuildingSimulator, cIVQMCivicBuildingSimulator>},
    {0x0C0B06E8, "cVQMPoliceHelicopterDispatchSource", 13,
     &Make<cVQMPoliceHelicopterDispatchSource, cIVQMDispatchSource>},
    {0x4C0AE114, "cVQMFirePlaneDispatchSource", 13, &Make<cVQMFirePlaneDispatchSource, cIVQMDispatchSource>},
    {0x8BD4FC74, "cVQMOrdinanceSimple", 13, &Make<cVQMOrdinanceSimple, cIVQMOrdinance>},
    {0xA2BF1DDC, "cVQMOrdinanceCarpoolIncentive", 13, &Make<cVQMOrdinanceCarpoolIncentive, cIVQMOrdinance>},
    {0xA2BF1E43, "cVQMOrdinanceCleanAir", 13, &Make<cVQMOrdinanceCleanAir, cIVQMOrdinance>},
    {0x00D0723D, "cVQMOrdinanceCommunityCPRTraining", 13,
     &Make<cVQMOrdinanceCommunityCPRTraining, cIVQMOrdinance>},
    {0x40D07236, "cVQMOrdinanceFreeClinics", 13, &Make<cVQMOrdinanceFreeClinics, cIVQMOrdinance>},
    {0x815B4CEF, "cVQMOrdinanceJuniorSportsLeague", 13,
     &Make<cVQMOrdinanceJuniorSportsLeague, cIVQMOrdinance>},
    {0x22F6E80C, "cVQMOrdinanceLandfillGasRecovery", 13,
     &Make<cVQMOrdinanceLandfillGasRecovery, cIVQMOrdinance>},
    {0xA0D07129, "cVQMOrdinanceLegalizeGambling", 13, &Make<cVQMOrdinanceLegalizeGambling, cIVQMOrdinance>},
    {0x62BF1DAA, "cVQMOrdinanceMandatorySmokeDetectors", 13,
     &Make<cVQMOrdinanceMandatorySmokeDetectors, cIVQMOrdinance>},
    {0x62BF1DB9, "cVQMOrdinanceNeighborhoodWatch", 13, &Make<cVQMOrdinanceNeighborhoodWatch, cIVQMOrdinance>},
    {0xE0D0722E, "cVQMOrdinanceNuclearFreeZone", 13, &Make<cVQMOrdinanceNuclearFreeZone, cIVQMOrdinance>},
    {0x22F6E81B, "cVQMOrdinancePaperReductionAct", 13, &Make<cVQMOrdinancePaperReductionAct, cIVQMOrdinance>},
    {0x82B9999B, "cVQMOrdinancePowerConservation", 13, &Make<cVQMOrdinancePowerConservation, cIVQMOrdinance>},
    {0xE0D07233, "cVQMOrdinanceProReadingCampaign", 13,
     &Make<cVQMOrdinanceProReadingCampaign, cIVQMOrdinance>},
    {0xA2BF1DE5, "cVQMOrdinanceShuttleService", 13, &Make<cVQMOrdinanceShuttleService, cIVQMOrdinance>},
    {0xC2F6E81F, "cVQMOrdinanceTireRecycling", 13, &Make<cVQMOrdinanceTireRecycling, cIVQMOrdinance>},
    {0x62F6E7CF, "cVQMOrdinanceTouristPromotion", 13, &Make<cVQMOrdinanceTouristPromotion, cIVQMOrdinance>},
    {0x42BF1E18, "cVQMOrdinanceTrashPresort", 13, &Make<cVQMOrdinanceTrashPresort, cIVQMOrdinance>},
    {0xC2BF1E04, "cVQMOrdinanceVehicleEmissionStandard", 13,
     &Make<cVQMOrdinanceVehicleEmissionStandard, cIVQMOrdinance>},
    {0x02BF1DFA, "cVQMOrdinanceWaterConservation", 13, &Make<cVQMOrdinanceWaterConservation, cIVQMOrdinance>},
    {0xC2BF1DC5, "cVQMOrdinanceYouthCurfew", 13, &Make<cVQMOrdinanceYouthCurfew, cIVQMOrdinance>},
    {0xE9C622D8, "cVQM3DRender", 22, &Make<cVQM3DRender, cIVQM3DRender>},
    {0xE9C6262A, "cQ3DCamera", 22, &Make<cQ3DCamera, cIHBUnknown>},
    {0xC9C628EC, "cVQMCameraControl", 22, &Make<cVQMCameraControl, cIHBSerializable>},
    {0xA9C73857, "cVQMAnimationTickManager", 22, &ZADID_CreatecVQMAnimationTickManager},
    {0xA9C741B3, "cVQMModelMaker", 22, &Make<cVQMModelMaker, cIHBMessageTarget2>},
    {0x3AB50E2A, "cQ3DFSHTextureFactory", 22, &Make<cQ3DFSHTextureFactory, cIHBPersistResourceFactory>},
    {0xFAD0F0B6, "cQ3DResModelFactory", 22, &Make<cQ3DResModelFactory, cIHBPersistResourceFactory>},
    {0x0A1D8285, "cVQMConfigRuleManager", 22, &ZADID_CreatecVQMConfigRuleManager},
    {0x9AC0E23C, "cQ3DTextureBindingFactory", 22,
     &Make<cQ3DTextureBindingFactory, cIQ3DTextureBindingFactory>},
    {0x9AC0E23D, "cQ3DMaterialManager", 22, &Make<cQ3DMaterialManager, cIQ3DMaterialManager>},
    {0xCBD101A9, "cHBLuaScriptServer", 24, &ZADID_CreatecHBLuaScriptServer},
    {0x496678FE, "cVQMPathInfoFactory", 25, &Make<cVQMPathInfoFactory, cIHBPersistResourceFactory>},
    {0x6A0F82B2, "cVQMTrafficNetworkMap", 25, &Make<cVQMTrafficNetworkMap, cIVQMTrafficNetworkMap>},
    {0x8A09F5F4, "cVQMAdvice", 27, &ZADID_CreatecVQMAdvice},
    {0xEAC937B4, "cVQMAdvisor", 27, &ZADID_CreatecVQMAdvisor},
    {0x4A0DD616, "cVQMAdvisorSystem", 27, &ZADID_CreatecVQMAdvisorSystem},
    {0x6A26D049, "cVQMAdviceSubject", 27, &ZADID_CreatecVQMAdviceSubject},
    {0xAA371C32, "cVQMRewardAdvice", 27, &ZADID_CreatecVQMRewardAdvice},
    {0x6A3848DB, "cVQMAdviceNeghborDeal", 27, &ZADID_CreatecVQMAdviceNeghborDeal},
    {0xEA19E825, "cVQMAdvisorSafety", 27, &ZADID_CreatecVQMAdvisorSafety},
    {0xCA2C2A2F, "cVQMAdvisorUtility", 27, &ZADID_CreatecVQMAdvisorUtility},
    {0x4A3AD3E1, "cVQMAdvisorTraffic", 27, &ZADID_CreatecVQMAdvisorTraffic},
    {0xAA5292D7, "cVQMAdvisorFinance", 27, &ZADID_CreatecVQMAdvisorFinance},
    {0x2A5F877D, "cVQMAdvisorCityPlanning", 27, &ZADID_CreatecVQMAdvisorCityPlanning},
    {0x6A5F8755, "cVQMAdvisorHQ", 27, &ZADID_CreatecVQMAdvisorHQ},
    {0xCA09F543, "cVQMAdvisorBase", 27, &ZADID_CreatecVQMAdvisorBase},
    {0xAA3836FB, "cVQMTutorialSystem", 27, &ZADID_CreatecVQMTutorialSystem},
    {0xCA0E3852, "cVQMComplexViewOccupantFilter", 28,
     &Make<cVQMComplexViewOccupantFilter, cIVQMOccupantFilter>},
    {0xC9DC0477, "cVQMNation", 30, &Make<cVQMNation, cIVQMNation>},
    {0x6A037C24, "cVQMRegionalCity", 30, &Make<cVQMRegionalCity, cIVQMRegionalCity>},
    {0x29E37DEC, "cVQMMyZellAgentSimulator", 31, &ZADID_CreatecVQMMyZellAgentSimulator},
    {0x6A9335DE, "cVQMMyZellAdvice", 31, &ZADID_CreatecVQMMyZellAdvice},
    {0x6B70EFAD, "cVQMMyZellBalloonAdvice", 31, &ZADID_CreatecVQMMyZellBalloonAdvice},
    {0x4A1DBBBF, "cVQMMyZell", 31, &ZADID_CreatecVQMMyZell},
    {0xCBC14674, "cVQMMyZellDispatch", 31, &ZADID_CreatecVQMMyZellDispatch},
    {0x0BF606A5, "cVQMMyStreetZell", 31, &ZADID_CreatecVQMMyStreetZell},
    {0x0BB14381, "cVQMCitySituationManager", 32, &ZADID_CreatecVQMCitySituationManager},
    {0x4BE372CD, "cVQMAdvisorCitySituations", 32, &ZADID_CreatecVQMAdvisorCitySituations},
    {0x8BE3753B, "cVQMCitySituationAdvice", 32, &ZADID_CreatecVQMCitySituationAdvice},
    {0x49822F75, "cVQMEffectsManager", 33, &ZADID_CreatecVQMEffectsManager},
    {0xA956AD14, "cVQMEffectsParser", 33, &ZADID_CreatecVQMEffectsParser},
    {0x2A5118AD, "cVQMEffectsResource", 33, &ZADID_CreatecVQMEffectsResource},
    {0xEA5118B5, "cVQMEffectsResourceFactory", 33,
     &Make<cVQMEffectsResourceFactory, cIHBPersistResourceFactory>},
    {0x61F6ABF5, "cVQMDisasterLayer", 34, &Make<cVQMDisasterLayer, cIVQMDisasterLayer>},
    {0x29D25F1D, "cVQMFireOccupant", 34, &ZADID_CreatecVQMFireOccupant},
    {0xABF98CB5, "cVQMToxicOccupant", 34, &ZADID_CreatecVQMToxicOccupant},
    {0x69C1718E, "cVQMDisasterManagerFire", 34, &Make<cVQMDisasterManagerFire, cIVQMDisasterManager>},
    {0x69C1718F, "cVQMDisasterInstanceFire", 34, &Make<cVQMDisasterInstanceFire, cIVQMDisasterInstance>},
    {0x0A086BD3, "cVQMDisasterManagerEarthquake", 34,
     &Make<cVQMDisasterManagerEarthquake, cIVQMDisasterManager>},
    {0xAA086D86, "cVQMDisasterInstanceEarthquake", 34,
     &Make<cVQMDisasterInstanceEarthquake, cIVQMDisasterInstance>},
    {0x4A132FDF, "cVQMDisasterManagerPipeBurst", 34,
     &Make<cVQMDisasterManagerPipeBurst, cIVQMDisasterManager>},
    {0x0A133012, "cVQMDisasterInstancePipeBurst", 34,
     &Make<cVQMDisasterInstancePipeBurst, cIVQMDisasterInstance>},
    {0xA9B5AB9F, "cVQMDisasterManagerVolcano", 34, &Make<cVQMDisasterManagerVolcano, cIVQMDisasterManager>},
    {0x29B5AB89, "cVQMDisasterInstanceVolcano", 34,
     &Make<cVQMDisasterInstanceVolcano, cIVQMDisasterInstance>},
    {0x4A38206C, "cVQMDisasterManagerRiot", 34, &Make<cVQMDisasterManagerRiot, cIVQMDisasterManager>},
    {0x4A38206D, "cVQMDisasterInstanceRiot", 34, &Make<cVQMDisasterInstanceRiot, cIVQMDisasterInstance>},
    {0x6A7B3E9B, "cVQMDisasterManagerEffect", 34, &Make<cVQMDisasterManagerEffect, cIVQMDisasterManager>},
    {0xEBFB0402, "cVQMDisasterManagerToxic", 34, &Make<cVQMDisasterManagerToxic, cIVQMDisasterManager>},
    {0xEBA2BE1A, "cHBWinLuaScriptConsole", 39, &ZADID_CreatecHBWinLuaScriptConsole},
    {0x6BA6CD0C, "cHBWinLuaScriptView", 39, &ZADID_CreatecHBWinLuaScriptView},
    {0xABD63ED3, "cHBWinLuaScriptViewCallStack", 39, &ZADID_CreatecHBWinLuaScriptViewCallStack},
    {0x6BD941EB, "cHBWinLuaScriptViewVariables", 39, &ZADID_CreatecHBWinLuaScriptViewVariables},
    {0xEBD9423C, "cHBWinLuaScriptViewBreakpoints", 39, &ZADID_CreatecHBWinLuaScriptViewBreakpoints},
};

// Windows, kept apart from the main table so that they can be fetched on their own. Most go
// through cIHBWin; cVQMWinText and cVQMWinMapView name the narrower cIHBWinText and cIHBWinGen as
// the path to cIHBUnknown. The two building chooser rows differ from the rest: they are made by
// static functions of cVQMScriptedWindowCOMDirector, whose addresses are ordinary function
// pointers and so fit the same field, and their names are descriptions. Code that reads the name
// should therefore treat it as text and not expect a class name. The IDs are in no sorted order,
// which rules out a binary search over the rows.
const VQMClassTableEntry kScriptedWindowClasses[] = {
    {0xCA1492AC, "cVQMWinAdviceList", 28, &Make<cVQMWinAdviceList, cIHBWin>},
    {0xCA318388, "cVQMWinMiniMap", 28, &Make<cVQMWinMiniMap, cIHBWin>},
    {0xAA5D16A9, "cVQMWinAuraBar", 29, &Make<cVQMWinAuraBar, cIHBWin>},
    {0xCA5D3294, "cVQMWinAlertBorder", 28, &Make<cVQMWinAlertBorder, cIHBWin>},
    {0xAA7CECFD, "cVQMWinText", 28, &Make<cVQMWinText, cIHBWinText>},
    {0x28C5A41F, "cVQMWinMapView", 28, &Make<cVQMWinMapView, cIHBWinGen>},
    {0xC918C6FF, "cVQMWinLotConfigurationChooser", 38, &Make<cVQMWinLotConfigurationChooser, cIHBWin>},
    {0x4918C704, "cVQMWinLotConfigurationEditor", 38, &Make<cVQMWinLotConfigurationEditor, cIHBWin>},
    {0x8918C708, "building family chooser", 0,
     &cVQMScriptedWindowCOMDirector::CreateVQMWinBuildingFamilyChooser},
    {0xE918C70C, "building chooser", 0, &cVQMScriptedWindowCOMDirector::CreateVQMWinBuildingChooser},
    {0x29AAD0F6, "cVQMWinNetworkLotChooser", 38, &Make<cVQMWinNetworkLotChooser, cIHBWin>},
    {0x29AB0142, "cVQMWinNetworkLotEditor", 38, &Make<cVQMWinNetworkLotEditor, cIHBWin>},
    {0xC7A0E17E, "cVQMWinRCI", 29, &Make<cVQMWinRCI, cIHBWin>},
    {0xAA5C2F86, "cVQMWinTrendBar", 29, &Make<cVQMWinTrendBar, cIHBWin>},
    {0x89E1567C, "cVQMWinGenTransparent", 28, &Make<cVQMWinGenTransparent, cIHBWin>},
    {0x2AC45173, "cVQMWinIMECandidateList", 28, &Make<cVQMWinIMECandidateList, cIHBWin>},
    {0xCBCBF1E0, "cHBWinKnob", 28, &Make<cHBWinKnob, cIHBWin>},
};

// A table even for a single row, so that the driver class is handed out in the same form as the
// others and another driver would need just another row. The creation function already has the
// signature of the field, so it is named directly without Make.
const VQMClassTableEntry kGDriversClasses[] = {
    {0xBADB6906, "cKGLDriverDX7", 15, &ZADID_CreatecKGLDriverDX7},
};
} // namespace

// The bulk of the classes. Some rows take their ID from a kCLSID constant of the class or its
// interface, the others spell it out as a number. Reading the numbers alone is therefore not
// enough to tell whether a new ID is free; the kCLSID values have to be compared as well. Nor does
// the compiler check that ID, name and function belong together: all the functions have one type,
// so a row copied with the wrong function still builds and then makes an object of another class
// under that ID.
std::span<const VQMClassTableEntry> VQMMainClassTable()
{
    // The conversion to a span takes the number of rows from the type of the array, so adding or
    // removing a row needs no second edit. This works only while the array itself is named here; a
    // bare pointer to its first row would have lost the length.
    return kMainClasses;
}

// The span refers to the rows in place and owns nothing. The array has static storage duration, so
// the caller may keep the span, or a pointer to one of its rows, for as long as the program runs.
// The elements are const, so a caller that wants to change or leave out a row has to work on a
// copy of its own.
std::span<const VQMClassTableEntry> VQMScriptedWindowClassTable()
{
    return kScriptedWindowClasses;
}

// Has the same return type as the two accessors above, so one loop over a span can serve all three
// tables. The length is 1 at present; callers should go by the size of the span instead of reading
// the first row alone, so that a further driver is not missed.
std::span<const VQMClassTableEntry> VQMGDriversClassTable()
{
    return kGDriversClasses;
}
