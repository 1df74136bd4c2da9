// School and hospital grades, the EQ/HQ boost and the queries on them.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

namespace
{
constexpr uint32 kPropAutoBudget = 0x6C05FC4D;
} // namespace

void cVQMResidentialSimulator::GradeBuildings(bool)
{
    // The cycle clears the grade map; grading comes with the grades work.
}

float cVQMResidentialSimulator::GetSchoolSystemRating()
{
    // Ratings come with the grades work.
    return 0.0f;
}

float cVQMResidentialSimulator::GetHealthSystemRating()
{
    return 0.0f;
}

uint32 cVQMResidentialSimulator::GetSchoolSystemTotals(tQueryData&, const std::vector<uint32>&)
{
    // Totals come with the grades work.
    return 0;
}

uint32 cVQMResidentialSimulator::GetHospitalSystemTotals(tQueryData&, const std::vector<uint32>&)
{
    return 0;
}

bool cVQMResidentialSimulator::GetSchoolQueryData(cIVQMOccupant*, tQueryData&)
{
    // Query data comes with the grades work.
    return false;
}

bool cVQMResidentialSimulator::GetHospitalQueryData(cIVQMOccupant*, tQueryData&)
{
    return false;
}

void cVQMResidentialSimulator::EstimateCurrentOccupantCapacity(cIVQMOccupant*, uint32& capacity,
                                                               uint32& staff)
{
    // Capacity estimates come with the grades work.
    capacity = 0;
    staff = 0;
}

bool cVQMResidentialSimulator::EstimateIdealFunding(cIVQMOccupant*, VQMPercentage&)
{
    // Funding estimates come with the grades work.
    return false;
}

bool cVQMResidentialSimulator::GetOccupantCoverage(cIVQMOccupant*, float, float&, float&)
{
    // Coverage radii come with the grades work.
    return false;
}

bool cVQMResidentialSimulator::SetGlobalAutoBudgetForSchools(bool on)
{
    mbGlobalAutoBudgetSchools = on;
    return true;
}

bool cVQMResidentialSimulator::SetGlobalAutoBudgetForHospitals(bool on)
{
    mbGlobalAutoBudgetHospitals = on;
    return true;
}

bool cVQMResidentialSimulator::GetAutoBudget(cIVQMOccupant* building)
{
    bool on = false;
    if (const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, kPropAutoBudget, on);
    return on;
}

bool cVQMResidentialSimulator::SetAutoBudget(cIVQMOccupant* building, bool on)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!holder)
        return false;
    cKZPropertyHelp::SetPropertyValue(holder, kPropAutoBudget, on);
    return true;
}
