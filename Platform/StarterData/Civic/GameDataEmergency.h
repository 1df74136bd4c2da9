#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The emergency services of the generated data folder, in "Emergency.dat":
// a fire station, a building exemplar whose fire-protection properties make
// the fire service take it for a station with one truck; a fire truck, a
// vehicle exemplar of the fire service's automata group with its model; a
// clinic, a hospital of the health service which the health department
// funds and whose occupant group carries a generator that keeps an
// ambulance out while it is funded; a hospital, the same whose new building
// also sends an ambulance out on a road beside it at once; the
// ambulance exemplar and model; and an automata script that makes both
// vehicle groups automata groups of the emergency vehicles' classes and
// gives the hospital's occupant group its ambulance generator; a police
// station lot, the police station beside a helipad prop that hosts a police
// helicopter, the station keeping it for the police helicopters' dispatch
// and a patrol car for the police dispatch, with the car's exemplar;
// and the helicopter, an aircraft exemplar of the police aircraft's group
// wearing a flat cross of its own colour, which the script makes an
// automata group of the helicopter class. The buildings are boxes of their
// own colours. The clinic, the hospital and the police station are placed
// from the building menus, each on a lot of its own, with what placing it
// costs and its upkeep; the clinic and the hospital carry what the
// residents' simulator files, covers and grades a hospital by. The package
// also holds the police's and the firefighters' pylon signs
// (GameDataDispatchPylons.h).
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kEmergencyPackage = "Emergency.dat";
constexpr uint32 kEmergencyBuildingGroup = 0x0D47B100;
constexpr uint32 kFireStationBuildingType = 0x0D47B101;
constexpr uint32 kHospitalBuildingType = 0x0D47B102;
constexpr uint32 kClinicBuildingType = 0x0D47B103;
constexpr uint32 kPoliceStationBuildingType = 0x0D47B104;
constexpr uint32 kEmergencyBuildingTypeCount = 4;
// Each building is a box of its own colour (BGRA), the size of its
// exemplar: a brick fire station, a slate police station, a pale green
// clinic and a pale blue hospital.
constexpr float kEmergencyBuildingSide = 16.0f;
constexpr float kEmergencyBuildingHeight = 10.0f;
constexpr uint32 kFireStationModelInstance = 0x0D47B160;
constexpr uint32 kFireStationTexture = 0x0D47B161;
constexpr uint32 kFireStationBGRA = 0xFFA06050;
constexpr uint32 kPoliceStationModelInstance = 0x0D47B162;
constexpr uint32 kPoliceStationTexture = 0x0D47B163;
constexpr uint32 kPoliceStationBGRA = 0xFF406080;
constexpr uint32 kHealthBuildingModelInstance = 0x0D47B164;
constexpr uint32 kHealthBuildingTexture = 0x0D47B165;
constexpr uint32 kHealthBuildingBGRA = 0xFF90D0A0;
constexpr uint32 kHospitalModelInstance = 0x0D47B166;
constexpr uint32 kHospitalTexture = 0x0D47B167;
constexpr uint32 kHospitalBGRA = 0xFFA0E0FF;
// The station's coverage and the reach of its dispatched truck, in metres.
constexpr float kFireStationRadius = 160.0f;
constexpr float kFireStationDispatchRadius = 48.0f;
constexpr uint32 kFireStationTrucks = 1;

constexpr uint32 kEmergencyVehicleExemplarGroup = 0x0D47B110;
constexpr uint32 kFireTruckExemplarInstance = 0x0D47B111;
constexpr uint32 kAmbulanceExemplarInstance = 0x0D47B112;
constexpr uint32 kFireTruckGroup = 0x4202;
// The ambulance's own group.
constexpr uint32 kAmbulanceGroup = 0x0D47B140;
constexpr const char* kFireTruckName = "Generated fire truck";
constexpr const char* kAmbulanceName = "Generated ambulance";
// Each vehicle's texture, of one colour (BGRA): a red fire truck, a yellow
// ambulance.
constexpr uint32 kFireTruckTexture = 0x0D47B125;
constexpr uint32 kAmbulanceTexture = 0x0D47B126;
constexpr uint32 kFireTruckBGRA = 0xFFD02020;
constexpr uint32 kAmbulanceBGRA = 0xFFF0E060;
constexpr uint32 kEmergencyModelGroup = 0x0D47B120;
constexpr uint32 kFireTruckModelInstance = 0x0D47B121;
constexpr uint32 kAmbulanceModelInstance = 0x0D47B122;
// The police station's patrol car, a vehicle of the police cars' group
// (which the police dispatch asks the automata managers for), blue.
constexpr uint32 kPoliceCarExemplarInstance = 0x0D47B113;
constexpr const char* kPoliceCarName = "Generated police car";
constexpr uint32 kPoliceCarGroup = 0x4228;
constexpr uint32 kPoliceCarModelInstance = 0x0D47B123;
constexpr uint32 kPoliceCarTexture = 0x0D47B127;
constexpr uint32 kPoliceCarBGRA = 0xFF2040D0;
constexpr uint32 kPoliceStationCars = 1;
constexpr float kPoliceCarRadius = 48.0f;
constexpr float kEmergencyVehicleModelSide = 10.0f;
// The hospital's occupant groups: a hospital to the health service, and the
// group whose controller sends its ambulances out.
constexpr uint32 kHospitalServiceGroup = 0x1507;
constexpr uint32 kHospitalTypeGroup = 0x1512;
// Monthly costs of the staff and of the ambulances, and what placing one
// costs, in the treasury's units.
constexpr int64 kClinicStaffCost = 200;
constexpr int64 kHospitalStaffCost = 500;
constexpr int64 kHospitalAmbulanceCost = 50;
constexpr int64 kClinicCost = 3000;
constexpr int64 kHospitalCost = 8000;
// Patients; the reach in metres: the clinic serves its neighbourhood, the
// hospital most of a small town; times the health a month at full strength
// adds, over the month's decay of 1.
constexpr uint32 kClinicCapacity = 250;
constexpr float kClinicRadius = 320.0f;
constexpr float kClinicBoost = 3.0f;
constexpr uint32 kHospitalCapacity = 750;
constexpr float kHospitalRadius = 640.0f;
constexpr float kHospitalBoost = 4.0f;
// Their lots, each with the building in the middle.
constexpr uint32 kClinicLotID = 0x0D47B180;
constexpr uint32 kHospitalLotID = 0x0D47B181;
constexpr uint8 kHealthLotSide = 2;
constexpr const char* kAmbulanceControllerTemplate = "ambulance_out";
// One ambulance out at a time, a new one a few seconds after the last has
// gone, sent onto a road within this many metres of the hospital's lot on
// its front, so onto the road beside it.
constexpr float kAmbulanceGeneratorRadius = 8.0f;
// The police station's lot: two cells along x, the station on the first,
// the helipad on the second. The pad is flat and the helicopter stands on
// the ground over it, so that it meets nothing when it lifts off.
constexpr uint32 kPoliceStationLotID = 0x0D47B150;
constexpr uint8 kPoliceStationLotWidth = 2;
constexpr uint8 kPoliceStationLotDepth = 1;
constexpr float kPoliceStationSide = 14.0f;
constexpr float kPoliceStationHeight = 8.0f;
constexpr float kHelipadX = 24.0f;
constexpr float kHelipadZ = 8.0f;
constexpr float kHelipadSide = 8.0f;
// The helipad prop (a prop type is its exemplar's instance) hosts one
// aircraft of the police aircraft's exemplar group (hosting value 1); the
// station is the police helicopters' station of one helicopter.
constexpr uint32 kHelipadPropType = 0x0D47B151;
constexpr uint8 kHelipadHostedAircraftValue = 1;
constexpr int32 kPoliceStationHelicopters = 1;
constexpr int32 kPoliceStationStrength = 100;
constexpr float kPoliceStationRadius = 160.0f;
// What placing it costs and its monthly upkeep at full funding, in the
// treasury's units: without an upkeep the police department does not fund
// it, and an unfunded station covers nothing.
constexpr int64 kPoliceStationCost = 4000;
constexpr int64 kPoliceStationUpkeep = 400;
// The fire station's monthly upkeep at full funding, for the same reason.
constexpr int64 kFireStationUpkeep = 400;

constexpr uint32 kPoliceHelicopterExemplarInstance = 0x0D47B152;
constexpr const char* kPoliceHelicopterName = "Generated police helicopter";
// The police aircraft's group, which the police helicopters' dispatch asks
// the automata managers for.
constexpr uint32 kPoliceHelicopterGroup = 0x4301;
constexpr uint32 kPoliceHelicopterModelInstance = 0x0D47B153;
constexpr uint32 kPoliceHelicopterTexture = 0x0D47B154;
// Magenta, like nothing else in the city.
constexpr uint32 kPoliceHelicopterBGRA = 0xFFE020E0;
// A body and a rotor crossing over it, some metres over the pad.
constexpr float kPoliceHelicopterLength = 12.0f;
constexpr float kPoliceHelicopterRotor = 14.0f;
constexpr float kPoliceHelicopterChord = 3.0f;
constexpr float kPoliceHelicopterModelHeight = 2.5f;

constexpr uint32 kEmergencyScriptInstance = 0x0D47B130;
// Loaded after the folder's other automata scripts, whose tables it extends.
constexpr uint32 kEmergencyScriptPackage = 40;

// Writes the exemplars, the models and the script into the open package;
// false, with the reason in error, when one could not be written.
bool WriteEmergency(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
