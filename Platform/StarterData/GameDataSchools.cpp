/*
 * Writes the elementary school and the high school from a table, each with its lot and model.
 * WritePlacedBuilding does the part common to placed buildings from the row's building entry and
 * takes FillSchool as a callback for what makes the building a school: its group, capacity, reach,
 * boost, curves and upkeep. Both schools use the same property IDs and differ only in their
 * values.
 */
#include "Platform/StarterData/GameDataSchools.h"

#include "Platform/StarterData/GameDataPackageWriter.h"
#include "Platform/StarterData/GameDataPlacedBuilding.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cKZResExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Residents/tResidentialServiceProperties.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using cResidents = cVQMResidentialSimulator;

// Each lot's first object instance; object instances are unique within the
// game data.
constexpr uint32 kElementarySchoolLotObjects = 0x0D47B840;
// 0x10 above the elementary school's, which leaves that lot 16 object instances before the two
// would collide.
constexpr uint32 kHighSchoolLotObjects = 0x0D47B850;

// The building entry goes to WritePlacedBuilding, and the other fields are read by FillSchool
// alone.
struct sSchool
{
    sPlacedBuilding building;
    uint32 typeGroup;
    uint32 capacity;
    float radius;
    float boost;
    int64 upkeep;
    // Percent of the boost by the residents' average age, and by the
    // distance in percent of the reach: (x, y) pairs.
    std::vector<float> ageCurve;
    // Points of 0, 100, 50, 100, 100, 40 keep the full boost at half the reach and leave 40
    // percent of it at the edge.
    std::vector<float> distanceCurve;
};

// Rows are filled by position, so their values must follow the order of the members in sSchool. In
// the elementary school's age curve the boost is still whole at an average age of 35, down to 40
// percent at 60 and to 20 percent at 100.
const sSchool kSchools[] = {
    {{kSchoolExemplarGroup,
      kElementarySchoolBuildingType,
      "Generated elementary school",
      "Elementary school",
      kElementarySchoolCost,
      {kSchoolModelGroup, kElementarySchoolModelInstance, kElementarySchoolTexture, kElementarySchoolBGRA,
       kElementarySchoolSide, kElementarySchoolHeight},
      kElementarySchoolLotID,
      kElementarySchoolLotSide,
      kElementarySchoolLotSide,
      kElementarySchoolLotObjects},
     kElementarySchoolGroup,
     kElementarySchoolCapacity,
     kElementarySchoolRadius,
     kElementarySchoolBoost,
     kElementarySchoolUpkeep,
     {0, 100, 35, 100, 60, 40, 100, 20},
     {0, 100, 50, 100, 100, 40}},
    {{kSchoolExemplarGroup,
      kHighSchoolBuildingType,
      "Generated high school",
      "High school",
      kHighSchoolCost,
      {kSchoolModelGroup, kHighSchoolModelInstance, kHighSchoolTexture, kHighSchoolBGRA, kHighSchoolSide,
       kHighSchoolHeight},
      kHighSchoolLotID,
      kHighSchoolLotSide,
      kHighSchoolLotSide,
      kHighSchoolLotObjects},
     kHighSchoolGroup,
     kHighSchoolCapacity,
     kHighSchoolRadius,
     kHighSchoolBoost,
     kHighSchoolUpkeep,
     {0, 100, 45, 100, 70, 40, 100, 20},
     {0, 100, 60, 100, 100, 50}},
};

// A school of its type, which the education department pays for.
void FillSchool(cKZResExemplar& record, const sSchool& school)
{
    // The IDs of the properties to fill come from this set, so the capacity, radius, boost and
    // curves are stored as those of a school.
    const tResidentialServiceProperties& service = kResidentialSchoolProperties;
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups,
                                      std::vector<uint32>{school.typeGroup});
    cKZPropertyHelp::SetPropertyValue(holder, service.capacity, school.capacity);
    cKZPropertyHelp::SetPropertyValue(holder, service.radius, school.radius);
    cKZPropertyHelp::SetPropertyValue(holder, service.boostMultiplier, school.boost);
    // AddFloats takes its list by value, so the curves in the constant table are copied, not
    // handed over.
    AddFloats(record, service.ageCurve, school.ageCurve);
    AddFloats(record, service.distanceCurve, school.distanceCurve);
    // The upkeep becomes a single budget item, tied to the education department and its staff
    // purpose.
    const sBudgetItem staff{cResidents::kEducationDepartments.primary, cResidents::kEducation.staffPurpose, 0,
                            school.upkeep};
    // The span points at the local item, which lives until FillSchool returns.
    AddBudgetItems(holder, {&staff, 1});
}
} // namespace

bool WriteSchools(cPackageWriter& package, std::string& error)
{
    // Stops at the first school that fails and names it in the error; a school written before it
    // stays in the package.
    for (const sSchool& school : kSchools)
        if (!WritePlacedBuilding(package, school.building,
                                 [&school](cKZResExemplar& record) { FillSchool(record, school); }))
            return error = std::string("cannot write the ") + school.building.name + ", its lot or its model",
                   false;
    return true;
}
} // namespace GameDataFolder
