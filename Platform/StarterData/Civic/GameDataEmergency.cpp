/*
 * Writes the fire, police and health buildings, their vehicles and helicopter, the dispatch
 * pylons' signs and a Lua script into one open package. WriteEmergency runs the steps in order and
 * stops at the first failure, leaving the reason in error. Exemplars are filled by the Fill
 * functions handed to the package writer, while vehicle models are built as bytes and written raw.
 * The parts find one another by shared identifiers: an exemplar names its model's key, a lot names
 * its building and prop, and the script ties each automata group to a class. Both sides of such a
 * link must use the same constant.
 */
#include "Platform/StarterData/Civic/GameDataEmergency.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataDispatchPylons.h"
#include "Platform/StarterData/Civic/GameDataServiceBuilding.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Emergency/cVQMAmbulance.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Residents/tResidentialServiceProperties.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cFireService = cVQMFireProtectionSimulator;
using cAutomataCatalog = cVQMAutomataExemplarCatalog;
using LotObject = cVQMLotConfigurationObject;

// Strengths of the station's coverage and of its truck at the scene, at the
// centre and at the edge.
constexpr int32 kFireStationStrength = 100;
// Not the fire station's alone: FillPoliceStation uses it for the police station and its patrol
// cars too, so changing it moves the edge of all these covers.
constexpr int32 kFireStationEdgeStrength = 20;

// The buildings' boxes, each standing for the size its exemplar gives.
constexpr BoxModel kFireStationBox{kEmergencyModelGroup, kFireStationModelInstance, kFireStationTexture,
                                   kFireStationBGRA,     kEmergencyBuildingSide,    kEmergencyBuildingHeight};
// Read twice, by FillPoliceStation for the exemplar and by the loop in WriteEmergency for the
// model, so a new size or texture given here reaches both. Its side also sets how much of the lot
// the building takes in PoliceStationLotObjects.
constexpr BoxModel kPoliceStationBox{kEmergencyModelGroup, kPoliceStationModelInstance, kPoliceStationTexture,
                                     kPoliceStationBGRA,   kPoliceStationSide,          kPoliceStationHeight};

// The fire station's upkeep, which the fire department funds: a station
// the department does not pay works at no strength, and its trucks reach
// nothing beside the road they stop on.
constexpr sBudgetItem kFireStationUpkeepItem{cFireService::kDepartmentID, cFireService::kPurpose, 0,
                                             kFireStationUpkeep};

// Shares SetFireStationProperties with the civic station, so both kinds carry the same set of fire
// service properties and differ only in the numbers. The model named through kFireStationBox is
// written separately, by the loop in WriteEmergency.
void FillFireStation(cKZResExemplar& record)
{
    FillBuildingBasics(record, "Generated fire station", "Fire station", kFireStationBox);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    SetFireStationProperties(holder, {kFireStationStrength, kFireStationEdgeStrength, kFireStationRadius,
                                      kFireStationTrucks, kFireStationDispatchRadius});
    AddBudgetItems(holder, {&kFireStationUpkeepItem, 1});
}

// The police station's upkeep, which the police department funds.
constexpr sBudgetItem kPoliceStationUpkeepItem{cVQMPoliceSimulator::kPoliceDepartmentID,
                                               cVQMPoliceSimulator::kPurpose, 0, kPoliceStationUpkeep};

// A police station to the police service, and the station of the police
// helicopter its lot's helipad hosts.
void FillPoliceStation(cKZResExemplar& record)
{
    // The box passed here must be the one WriteEmergency writes as a model, or the exemplar would
    // describe a building other than the one shown.
    FillBuildingBasics(record, "Generated police station", "Police station", kPoliceStationBox);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropValue64,
                                      kPoliceStationCost);
    AddBudgetItems(holder, {&kPoliceStationUpkeepItem, 1});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropStrength, kPoliceStationStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropEdgeStrength,
                                      kFireStationEdgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropRadius, kPoliceStationRadius);
    // The number of helicopters belongs to the station, while the property for hosting aircraft
    // belongs to the helipad prop and is set in FillHelipad. The two meet on the lot, where
    // PoliceStationLotObjects places both.
    cKZPropertyHelp::SetPropertyValue(holder, kVQMPoliceHelicopterSourceTable.propAircraftCount,
                                      kPoliceStationHelicopters);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropCarCount, kPoliceStationCars);
    // A patrol car gets the station's own strengths at the centre and the edge; only its radius is
    // a separate constant, as with a fire station and its truck.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropCarStrength, kPoliceStationStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropCarEdgeStrength,
                                      kFireStationEdgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPoliceSimulator::kPropCarRadius, kPoliceCarRadius);
    AddBuildingMenuProperties(record, kPoliceStationBuildingType);
}

// Fills the prop that the police station's lot places beside the building. The lot refers to it by
// kHelipadPropType, the instance under which WritePoliceStation stores this exemplar.
void FillHelipad(cKZResExemplar& record)
{
    record.AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated helipad"), false);
    // A slab half a metre high. PoliceStationLotObjects halves the same kHelipadSide for the pad's
    // place on the lot, so the prop's size and the space it takes there change together.
    AddFloats(record, cVQMPropOccupantAutomataController::kSizeProperty, {kHelipadSide, 0.5f, kHelipadSide});
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cVQMAircraftManager::kPropHostedAircraft,
                                      kHelipadHostedAircraftValue);
}

// The side of one lot cell. Cell centres therefore lie at 8, 24, 40 metres and so on from the
// lot's edge.
constexpr float kPoliceCellMetres = 16.0f;
// Object instances are unique within the game data.
constexpr uint32 kPoliceFirstObjectInstance = 0x0D47B170;

// Lists what stands on the police station's lot: the building in the first cell, the helipad at
// its own position, then one ground tile for each cell along the width. Positions are in metres
// from the lot's corner, and each object is given as a centre with half its side.
std::vector<LotObject> PoliceStationLotObjects()
{
    const float half = kPoliceCellMetres / 2;
    std::vector<LotObject> objects{
        LotObject::Square(LotObject::kBuilding, half, half, kPoliceStationSide / 2,
                          kPoliceStationBuildingType),
        LotObject::Square(LotObject::kProp, kHelipadX, kHelipadZ, kHelipadSide / 2, kHelipadPropType)};
    // Adding 0.5 moves from a cell's edge to its centre: x = 0 gives 0.5 × 16 = 8 metres and x = 1
    // gives 24. The z stays at 8, so the tiles form a single row.
    for (uint8 x = 0; x < kPoliceStationLotWidth; ++x)
        objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kPoliceCellMetres, half,
                                            half, kLotTextureID));
    // Numbers follow the order of the vector: the building gets 0x0D47B170, the helipad 0x0D47B171
    // and the tiles 0x0D47B172 onwards. The clinic's numbers start at 0x0D47B184, which leaves
    // room for 20 objects here. An object inserted earlier in the list renumbers those after it.
    uint32 instance = kPoliceFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

// Builds the lot in a temporary configuration object and lets that object write itself into the
// record. The size, name and objects must be set before SaveToPropertyHolder, since nothing set
// afterwards would reach the record.
void FillPoliceStationLot(cKZResExemplar& record)
{
    // The smart pointer holds the configuration for this call only and lets go of it on return.
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kPoliceStationLotID);
    configuration->SetName(cJXString("Generated police station lot"));
    configuration->SetSize(kPoliceStationLotWidth, kPoliceStationLotDepth);
    configuration->GetLotConfigurationObjectArray() = PoliceStationLotObjects();
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

// Describes the helicopter as an aircraft exemplar of a single group. That group also appears in
// EmergencyScript, where it is tied to cVQMHelicopter's class.
void FillPoliceHelicopter(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, cVQMAircraftManager::kAircraftExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(kPoliceHelicopterName), false);
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kPoliceHelicopterGroup});
    record.AddProperty(cAutomataCatalog::kPropAutomataGroup, kPoliceHelicopterGroup, false);
    // The key is the model's type, group and instance in that order, and must equal the key
    // WritePoliceStation passes to Raw for the model's bytes.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kEmergencyModelGroup, kPoliceHelicopterModelInstance});
}

// Writes the station's exemplar, its helipad, its lot and the helicopter with its texture and
// model. The lot is written here by its own filler because it carries a helipad besides the
// building. The && chain stops at the first failure and returns false without a message;
// WriteEmergency supplies one.
bool WritePoliceStation(cPackageWriter& package)
{
    const uint32 texture[] = {kPoliceHelicopterTexture};
    // Kept in a local variable because the string_view given to Raw only points at these bytes, so
    // they must outlive that call.
    const std::vector<uint8> model =
        FlatCrossModel({kPoliceHelicopterLength, kPoliceHelicopterRotor, kPoliceHelicopterChord,
                        kPoliceHelicopterModelHeight, kPoliceHelicopterTexture});
    return package.Exemplar({cIKZResExemplar::kType, kEmergencyBuildingGroup, kPoliceStationBuildingType},
                            FillPoliceStation) &&
           package.Exemplar({cIKZResExemplar::kType, kPropExemplarGroup, kHelipadPropType}, FillHelipad) &&
           package.Exemplar({cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
                             kPoliceStationLotID},
                            FillPoliceStationLot) &&
           WritePlainTextures(package, texture, kPoliceHelicopterBGRA) &&
           package.Raw({kModelType, kEmergencyModelGroup, kPoliceHelicopterModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size())) &&
           package.Exemplar(
               {cIKZResExemplar::kType, kEmergencyVehicleExemplarGroup, kPoliceHelicopterExemplarInstance},
               FillPoliceHelicopter);
}

using cResidents = cVQMResidentialSimulator;

// Object instances are unique within the game data.
constexpr uint32 kClinicLotObjects = 0x0D47B184;
// Twelve above the clinic's first number, so the clinic's lot can use 0x0D47B184 to 0x0D47B18F
// before the two ranges meet.
constexpr uint32 kHospitalLotObjects = 0x0D47B190;

// The health service's buildings, each placed on a lot of its own; the
// clinic's patients come from nearer.
const sServiceBuilding kClinic{{kEmergencyBuildingGroup,
                                kClinicBuildingType,
                                "Generated clinic",
                                "Clinic",
                                kClinicCost,
                                {kEmergencyModelGroup, kHealthBuildingModelInstance, kHealthBuildingTexture,
                                 kHealthBuildingBGRA, kEmergencyBuildingSide, kEmergencyBuildingHeight},
                                kClinicLotID,
                                kHealthLotSide,
                                kHealthLotSide,
                                kClinicLotObjects},
                               kClinicCapacity,
                               kClinicRadius,
                               kClinicBoost,
                               kClinicStaffCost,
                               {},
                               {0, 100, 50, 100, 100, 40}};
// Shares the clinic's exemplar group, lot side and box size, but needs its own building type, lot,
// model, texture and first object number, since either building can be placed in the same city.
const sServiceBuilding kHospital{{kEmergencyBuildingGroup,
                                  kHospitalBuildingType,
                                  "Generated hospital",
                                  "Hospital",
                                  kHospitalCost,
                                  {kEmergencyModelGroup, kHospitalModelInstance, kHospitalTexture,
                                   kHospitalBGRA, kEmergencyBuildingSide, kEmergencyBuildingHeight},
                                  kHospitalLotID,
                                  kHealthLotSide,
                                  kHealthLotSide,
                                  kHospitalLotObjects},
                                 kHospitalCapacity,
                                 kHospitalRadius,
                                 kHospitalBoost,
                                 kHospitalStaffCost,
                                 {},
                                 {0, 100, 60, 100, 100, 50}};

// The two budget items: its staff, in the health department, and its
// ambulances, in the department that funds them, which counts the
// building as funded while its own share of that item is above nothing.
void AddHealthBudgetItems(cIKZPropertyHolder* holder, int64 staffCost)
{
    // Both items go on the one building: the staff cost varies with the caller, while the
    // ambulance cost is the same constant for the clinic and the hospital.
    const sBudgetItem items[] = {
        {cResidents::kHealthDepartments.primary, cResidents::kHealth.staffPurpose, 0, staffCost},
        {cVQMVehicleManager::kHealthDepartment, cVQMVehicleManager::kHospitalItem,
         cResidents::kSecondaryLineItem, kHospitalAmbulanceCost}};
    AddBudgetItems(holder, items);
}

// A building of the health service: its occupant group carries the
// ambulance generator, the health department funds its ambulances, and the
// residents' simulator covers and grades it by its beds and reach.
void FillHealthBuilding(cKZResExemplar& record, const sServiceBuilding& health)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The clinic passes through here as well, so it too is in kHospitalTypeGroup, the group to
    // which AmbulanceGeneratorRow attaches the generator.
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kHospitalServiceGroup, kHospitalTypeGroup});
    AddServiceProperties(record, kResidentialHospitalProperties, health);
    AddHealthBudgetItems(holder, health.staffCost);
}

// A new hospital also sends an ambulance out on a road beside it at once.
void FillHospital(cKZResExemplar& record)
{
    // The common part comes from the clinic's filler; only the two response properties below set
    // the hospital apart, beyond the figures in kHospital.
    FillHealthBuilding(record, kHospital);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The groups and the counts are two lists of one entry each, together meaning one ambulance.
    // Another group added here needs its count added below.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMVehicleManager::kPropResponseGroups,
                                      std::vector<uint32>{kAmbulanceGroup});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMVehicleManager::kPropResponseCounts, std::vector<uint8>{1});
}

// One row of the table of road vehicles: the identifiers under which WriteVehicle stores the
// exemplar, model and texture, and by which these refer to one another.
struct EmergencyVehicle
{
    uint32 exemplarInstance;
    const char* name;
    // Must match the group given to this vehicle's row in EmergencyScript, which decides the class
    // that drives it.
    uint32 automataGroup;
    uint32 modelInstance;
    // Serves both as the instance the texture is written under and as the texture the model names.
    uint32 texture;
    uint32 bgra;
};

// WriteEmergency writes whatever is listed here, but the script's rows are listed by hand: a new
// vehicle with a group of its own also needs a GroupRow in EmergencyScript.
constexpr EmergencyVehicle kEmergencyVehicles[] = {
    {kFireTruckExemplarInstance, kFireTruckName, kFireTruckGroup, kFireTruckModelInstance, kFireTruckTexture,
     kFireTruckBGRA},
    {kAmbulanceExemplarInstance, kAmbulanceName, kAmbulanceGroup, kAmbulanceModelInstance, kAmbulanceTexture,
     kAmbulanceBGRA},
    {kPoliceCarExemplarInstance, kPoliceCarName, kPoliceCarGroup, kPoliceCarModelInstance, kPoliceCarTexture,
     kPoliceCarBGRA},
};

// Each vehicle is of its own group only: the fire service asks for a unit
// of its group, and any exemplar listed in that group may answer.
void FillVehicle(cKZResExemplar& record, const EmergencyVehicle& vehicle)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, cVQMVehicleManager::kVehicleExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(vehicle.name), false);
    // The group is written twice, here in the list of occupant groups and below as the single
    // automata group; the two must agree.
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{vehicle.automataGroup});
    record.AddProperty(cAutomataCatalog::kPropAutomataGroup, vehicle.automataGroup, false);
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kEmergencyModelGroup, vehicle.modelInstance});
}

// The textured square turned to stand along the vehicle's length (the
// model's z), so that a vehicle driving across the view shows its side.
std::vector<uint8> LengthwiseSquareModel(uint32 texture)
{
    // The texture is given to the model by its identifier, so the picture itself is written apart,
    // by WritePlainTextures in WriteVehicle.
    nModelRecordBuilder::cModel model =
        nModelRecordBuilder::TexturedSquare(cQ3DModelVersion{1, 5}, texture, kEmergencyVehicleModelSide);
    // A vertex is stored as x, y, z and two texture coordinates, so the step of five lands on each
    // vertex's x.
    constexpr size_t kFloatsPerVertex = 5;
    std::vector<float>& floats = model.mVertexBlocks.front().mFloats;
    // Exchanging the first and third float swaps x and z and leaves the height and the texture
    // coordinates alone: a vertex at (4, 2, 0) moves to (0, 2, 4). The bound tests for a whole
    // vertex, so an empty block is skipped and the swap never reads past the end.
    for (size_t vertex = 0; vertex + kFloatsPerVertex <= floats.size(); vertex += kFloatsPerVertex)
        std::swap(floats[vertex], floats[vertex + 2]);
    return nModelRecordBuilder::Build(model);
}

// Writes the texture, the exemplar and the model of one vehicle and returns false at the first
// that fails. The lambda carries the vehicle into FillVehicle, because the package's filler
// receives only the record.
bool WriteVehicle(cPackageWriter& package, const EmergencyVehicle& vehicle)
{
    const std::vector<uint8> model = LengthwiseSquareModel(vehicle.texture);
    const uint32 texture[] = {vehicle.texture};
    return WritePlainTextures(package, texture, vehicle.bgra) &&
           package.Exemplar(
               {cIKZResExemplar::kType, kEmergencyVehicleExemplarGroup, vehicle.exemplarInstance},
               [&vehicle](cKZResExemplar& record) { FillVehicle(record, vehicle); }) &&
           package.Raw({kModelType, kEmergencyModelGroup, vehicle.modelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}

// Makes one line of Lua. With the name "x", group 5 and class 7 it gives: automata_group.x = {
// group_id = 5, class_id = 7 }. The name follows a dot, so it must be a valid Lua identifier. The
// numbers come out in decimal.
std::string GroupRow(const char* name, uint32 group, uint32 classID)
{
    return std::string("automata_group.") + name + " = { group_id = " + std::to_string(group) +
           ", class_id = " + std::to_string(classID) + " }\n";
}

// The ambulance generator: one ambulance at a time on a road by the
// hospital's front; the hospital's ambulances go with the generator when it
// is switched off (the hospital unfunded) or goes with its hospital.
std::string AmbulanceGeneratorRow()
{
    // The template's name appears twice, as the generator's key and in the occupant group's
    // controllers, and that is what links the two. The radius goes through int so that it prints
    // as a whole number; a fraction would be dropped, 40.5 becoming 40. The automata entry must
    // match the name of the ambulance's GroupRow.
    return std::string("generator.") + kAmbulanceControllerTemplate + " = { radius = { 0, " +
           std::to_string(int(kAmbulanceGeneratorRadius)) +
           " }, count = 1, max_count = 1, rate = 20, follow_roads = true, use_lot_facing = true, "
           "destroy_automata = true, "
           "automata = { \"generated_ambulance\" } }\n"
           "occupant_group.generated_hospital = { group_id = " +
           std::to_string(kHospitalTypeGroup) + ", controllers = { \"" + kAmbulanceControllerTemplate +
           "\" } }\n";
}

// Added to the tables of the folder's first script, which loads before it.
std::string EmergencyScript()
{
    // The first line is a comment to Lua and carries the package number. Each "or {}" keeps a
    // table that already exists and creates an empty one otherwise; a plain assignment would wipe
    // the rows of the earlier script, and indexing a missing table would stop this one with an
    // error.
    return "--#-package:" + std::to_string(kEmergencyScriptPackage) +
           "#\n"
           "automata_group = automata_group or {}\n"
           "generator = generator or {}\n"
           "occupant_group = occupant_group or {}\n" +
           GroupRow("generated_fire_truck", kFireTruckGroup, cVQMFireTruck::kCLSID) +
           GroupRow("generated_ambulance", kAmbulanceGroup, cVQMAmbulance::kCLSID) +
           GroupRow("generated_police_car", kPoliceCarGroup, cVQMPatrolCar::kCLSID) +
           GroupRow("generated_police_helicopter", kPoliceHelicopterGroup, cVQMHelicopter::kCLSID) +
           AmbulanceGeneratorRow();
}
} // namespace

// Resources written before a failure are not taken back, so after false the package may hold only
// part of the set.
bool WriteEmergency(cPackageWriter& package, std::string& error)
{
    // The fire station is written as an exemplar alone, its model following in the loop below,
    // whereas the hospital and the clinic go through WritePlacedBuilding with their lots and
    // models. The || chain stops at the first failed write.
    if (!package.Exemplar({cIKZResExemplar::kType, kEmergencyBuildingGroup, kFireStationBuildingType},
                          FillFireStation) ||
        !WritePlacedBuilding(package, kHospital.building, FillHospital) ||
        !WritePlacedBuilding(package, kClinic.building,
                             [](cKZResExemplar& record) { FillHealthBuilding(record, kClinic); }))
        return error = "cannot write the emergency buildings, their lots or models", false;
    // Covers just the two buildings written without WritePlacedBuilding. The braces copy the boxes
    // into a temporary list that lasts for the whole loop.
    for (const BoxModel& box : {kFireStationBox, kPoliceStationBox})
        if (!WriteBoxModel(package, box))
            return error = "cannot write an emergency building's model", false;
    for (const EmergencyVehicle& vehicle : kEmergencyVehicles)
        if (!WriteVehicle(package, vehicle))
            return error = "cannot write an emergency vehicle or its model", false;
    if (!WritePoliceStation(package))
        return error = "cannot write the police station, its helipad or its helicopter", false;
    // This call sets its own reason in error, so none is assigned here; doing so would overwrite
    // it.
    if (!WriteDispatchPylons(package, error))
        return false;
    // The script comes last, when the exemplars, models and textures have been written. The
    // message is stored only if Raw returns false.
    return package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kEmergencyScriptInstance},
                       EmergencyScript()) ||
           (error = "cannot write the emergency automata script", false);
}
} // namespace GameDataFolder
