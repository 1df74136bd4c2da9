#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

class cKZResExemplar;

// The utilities a player places in a new city, in "Utilities.dat": a coal
// power plant that burns fuel and fouls the air, a wind turbine of smaller,
// clean output, a water pump that draws fresh water near it and needs
// power to run, and a water tower that stands anywhere and gives less; each
// with its lot and a box of a colour of its own, listed in the Utilities
// menu's "Power plants" and "Water" catalogs. The plants' and pumps'
// exemplars carry what their simulators read: output, source, wear and the
// condition it leaves, pollution, and the budget item through which their
// department pays their upkeep. Beside them, the landfill's look, its empty
// cells' dirt and the tiles that show its filled heaps, and what a landfill
// cell costs a month.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kUtilitiesPackage = "Utilities.dat";
constexpr uint32 kUtilityExemplarGroup = 0x0D495000;

// The occupant groups the "Water" and "Power plants" catalogs list.
constexpr uint32 kWaterBuildingGroup = 0x1400;
constexpr uint32 kPowerPlantGroup = 0x1401;

constexpr uint32 kCoalPlantBuildingType = 0x0D495001;
constexpr uint32 kWindTurbineBuildingType = 0x0D495002;
constexpr uint32 kWaterPumpBuildingType = 0x0D495003;
constexpr uint32 kWaterTowerBuildingType = 0x0D495004;
constexpr uint32 kUtilityBuildingTypeCount = 4;

constexpr uint32 kCoalPlantLotID = 0x0D495011;
constexpr uint32 kWindTurbineLotID = 0x0D495012;
constexpr uint32 kWaterPumpLotID = 0x0D495013;
constexpr uint32 kWaterTowerLotID = 0x0D495014;
constexpr uint8 kCoalPlantLotSide = 3;
constexpr uint8 kSmallUtilityLotSide = 1;

// Power a month at full funding and no wear, and the plants' source types
// (coal, wind). A small town of a few hundred homes and shops draws less
// than the coal plant gives, and drinks less than the pump gives.
constexpr uint32 kCoalPlantCapacity = 6000;
constexpr uint32 kWindTurbineCapacity = 1500;
constexpr uint32 kCoalSourceType = 1;
constexpr uint32 kWindSourceType = 9;
// Water a month: the pump's at full capacity beside fresh water, the
// tower's anywhere.
constexpr uint32 kWaterPumpCapacity = 6000;
constexpr uint32 kWaterTowerCapacity = 1500;
// Water sources: the pump needs fresh water within two cells (all of its
// capacity within one, a share at two); the tower needs none.
constexpr uint8 kWaterPumpSourceType = 0;
constexpr uint8 kWaterTowerSourceType = 2;
// The pump's power: its lot needs power, and unpowered it gives no water.
constexpr uint32 kWaterPumpPowerConsumption = 50;

// The coal plant's pollution at its centre and at the edge of its reach,
// air, water, garbage and radiation, and the reaches in tracts.
constexpr int32 kCoalPlantPollution[4] = {6000, 0, 40, 0};
constexpr int32 kCoalPlantPollutionEdge[4] = {800, 0, 0, 0};
constexpr float kCoalPlantPollutionRadii[4] = {6.0f, 0.0f, 0.5f, 0.0f};

// What placing each costs and its monthly upkeep at full funding, in the
// treasury's units.
constexpr int64 kCoalPlantCost = 8000;
constexpr int64 kCoalPlantUpkeep = 300;
constexpr int64 kWindTurbineCost = 4000;
constexpr int64 kWindTurbineUpkeep = 200;
constexpr int64 kWaterPumpCost = 3000;
constexpr int64 kWaterPumpUpkeep = 150;
constexpr int64 kWaterTowerCost = 1500;
constexpr int64 kWaterTowerUpkeep = 80;

// Wear a month, and the wear from which a utility's lot shows it as run
// down; the condition curve gives the share of its output that wear leaves.
constexpr float kUtilityWearRate = 0.004f;
constexpr float kUtilityDistressWear = 0.8f;

// The boxes, in metres, each of a colour (BGRA) no other model of the
// folder has: a rust-red plant, a pale turbine mast, a deep-blue pump house
// and a light-cyan tower.
constexpr uint32 kUtilityModelGroup = 0x0D495020;
constexpr uint32 kCoalPlantModelInstance = 0x0D495021;
constexpr uint32 kWindTurbineModelInstance = 0x0D495022;
constexpr uint32 kWaterPumpModelInstance = 0x0D495023;
constexpr uint32 kWaterTowerModelInstance = 0x0D495024;
constexpr uint32 kCoalPlantTexture = 0x0D495031;
constexpr uint32 kWindTurbineTexture = 0x0D495032;
constexpr uint32 kWaterPumpTexture = 0x0D495033;
constexpr uint32 kWaterTowerTexture = 0x0D495034;
constexpr uint32 kCoalPlantBGRA = 0xFFB8462E;
constexpr uint32 kWindTurbineBGRA = 0xFFDCEEFA;
constexpr uint32 kWaterPumpBGRA = 0xFF1A6A9A;
constexpr uint32 kWaterTowerBGRA = 0xFF6AD8E8;
constexpr float kCoalPlantSide = 36.0f;
constexpr float kCoalPlantHeight = 22.0f;
constexpr float kWindTurbineSide = 5.0f;
constexpr float kWindTurbineHeight = 30.0f;
constexpr float kWaterPumpSide = 10.0f;
constexpr float kWaterPumpHeight = 6.0f;
constexpr float kWaterTowerSide = 9.0f;
constexpr float kWaterTowerHeight = 20.0f;

// The filled landfill tiles: every tile of a heap in one low box of a violet
// that no ground, grass or cliff comes near, whichever corners of its cell
// are filled.
constexpr uint32 kLandfillHeapModelInstance = 0x0D495070;
constexpr uint32 kLandfillHeapTexture = 0x0D495071;
constexpr uint32 kLandfillHeapBGRA = 0xFF8A4AC8;
constexpr float kLandfillHeapSide = 15.0f;
constexpr float kLandfillHeapHeight = 3.0f;
// The texture a landfill's empty cells show, in the zone markings' group:
// bare dirt, laid over the ground as the zones' colours are.
constexpr uint32 kLandfillGroundTexture = 0x1005;
constexpr uint32 kLandfillGroundBGRA = 0xFF7A6A50;
// A landfill cell's monthly upkeep, the garbage department's.
constexpr int64 kLandfillCellUpkeep = 5;
// The garbage the city's trucks can take towards its landfills at once, per
// landfill cell: as much as a cell takes in a month.
constexpr float kGarbageTransportPerLandfillCell = 5000.0f;

// Adds the garbage transport towards the landfills to the utilities'
// tuning exemplar, which the pollution simulator reads.
void AddGarbageTransportTuning(cKZResExemplar& record);

// Writes the buildings, their lots and models, the landfill's tiles and its
// tuning into the open package; false, with the reason in error, when one
// could not be written.
bool WriteUtilities(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
