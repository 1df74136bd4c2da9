/*
 * Writes the rows of kSchools in turn, each as a placed building whose exemplar FillSchool
 * completes. A row is nested, and each layer has its own reader: WritePlacedBuilding takes the
 * innermost building, AddServiceProperties the service around it, and FillSchool itself the type
 * group. The first school that fails ends the run with its name in error.
 */
#include "Platform/StarterData/Civic/GameDataSchools.h"

#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "Platform/StarterData/Civic/GameDataServiceBuilding.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Residents/tResidentialServiceProperties.h"

#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cResidents = cVQMResidentialSimulator;

// Each lot's first object instance; object instances are unique within the
// game data.
constexpr uint32 kElementarySchoolLotObjects = 0x0D47B840;
// Starts 0x10 after the elementary school's, which leaves that lot 16 instances, up to 0x0D47B84F.
constexpr uint32 kHighSchoolLotObjects = 0x0D47B850;

struct sSchool
{
    sServiceBuilding service;
    // Kept outside the service because it alone tells the school types apart; a row with the wrong
    // group would be filed as the other type.
    uint32 typeGroup;
};

// Both raise the young's education most; the elementary school's pupils
// are younger and come from nearer.
const sSchool kSchools[] = {
    {{{kSchoolExemplarGroup,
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
      kElementarySchoolCapacity,
      kElementarySchoolRadius,
      kElementarySchoolBoost,
      kElementarySchoolUpkeep,
      {0, 100, 35, 100, 60, 40, 100, 20},
      {0, 100, 50, 100, 100, 40}},
     kElementarySchoolGroup},
    {{{kSchoolExemplarGroup,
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
      kHighSchoolCapacity,
      kHighSchoolRadius,
      kHighSchoolBoost,
      kHighSchoolUpkeep,
      {0, 100, 45, 100, 70, 40, 100, 20},
      {0, 100, 60, 100, 100, 50}},
     kHighSchoolGroup},
};

// A school of its type, which the education department pays for.
void FillSchool(cKZResExemplar& record, const sSchool& school)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The property holds a list, so the single group is wrapped in a vector of one.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups,
                                      std::vector<uint32>{school.typeGroup});
    // The second argument picks the property ids that belong to schools, while the row gives the
    // values, such as 500 desks within 320 m for the elementary school.
    AddServiceProperties(record, kResidentialSchoolProperties, school.service);
    // The upkeep in the table arrives here as staffCost, 300 or 600 a month. Department and
    // purpose come from the residents' simulator's own constants, so the item is booked under the
    // ids that simulator defines.
    const sBudgetItem staff{cResidents::kEducationDepartments.primary, cResidents::kEducation.staffPurpose, 0,
                            school.service.staffCost};
    // Pointer and count: a list of one item.
    AddBudgetItems(holder, {&staff, 1});
}
} // namespace

bool WriteSchools(cPackageWriter& package, std::string& error)
{
    // The lambda holds the row by reference, which is sound because kSchools is static and
    // outlives the call.
    for (const sSchool& school : kSchools)
        if (!WritePlacedBuilding(package, school.service.building,
                                 [&school](cKZResExemplar& record) { FillSchool(record, school); }))
            return error = std::string("cannot write the ") + school.service.building.name +
                           ", its lot or its model",
                   false;
    return true;
}
} // namespace GameDataFolder
