/*
 * Supplies the rows for schools, hospitals and the buildings handled like schools: grade, people
 * served, capacity, staff and funding sliders. The rows are templates chosen by service or by
 * figure, and EducationStatistics returns the table that maps control IDs to them. Most read the
 * simulator's query record through QueryData, while Capacity asks for a fresh estimate. A moved
 * slider writes the funding back and names the capacity rows that depend on it.
 */
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

// Schools, museums and libraries, and hospitals: the residential
// simulator's query record of the building and its capacity estimate.
namespace VQMQueryEducationRows
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;
using tQueryData = cIVQMResidentialSimulator::tQueryData;

// Selects the simulator query, the dependent controls and the last argument of the funding call. A
// further value would be treated as a school by QueryData.
enum class Service
{
    kSchool,
    kHospital,
};

// The controls a staff slider fills again after it moved.
constexpr uint32 kSchoolDependents[4] = {0x101A, 0x101B, 0x101D, 0x101F};
// These are the hospital's Capacity rows in the table below. The zeros fill the array to four
// entries, the count Funding passes for either service.
constexpr uint32 kHospitalDependents[4] = {0x1023, 0x1024, 0, 0};

bool QueryData(Service service, cIVQMOccupant* occupant, tQueryData& data)
{
    cIVQMResidentialSimulator* residential = WL::spResidentialSim;
    if (!residential)
        return false;
    return service == Service::kHospital ? residential->GetHospitalQueryData(occupant, data)
                                         : residential->GetSchoolQueryData(occupant, data);
}

// The record's capacity ratio goes to the meter as it is, without scaling here.
template <Service kService> bool Grade(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tQueryData data;
    return set && QueryData(kService, occupant, data) &&
           cQuery::SetPerformanceMeterValue(dialog, id, data.capacityRatio);
}

// Students, borrowers or patients; a count of -1 reads as none.
template <Service kService> bool Served(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    constexpr uint32 kNoCount = 0xFFFFFFFF;
    tQueryData data;
    return set && QueryData(kService, occupant, data) &&
           cQuery::SetStaticControlNumeric(dialog, id, data.served == kNoCount ? 0 : data.served);
}

// The capacity estimate's first result (desks, beds, tickets, books) or
// its second (teachers, doctors).
template <bool kStaff> bool Capacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    cIVQMResidentialSimulator* residential = WL::spResidentialSim;
    if (!set || !residential)
        return false;
    // Both results start at 0, so they are defined even if the estimate leaves them alone. Desks,
    // tickets and books use the same value in separate controls.
    uint32 capacity = 0;
    uint32 staff = 0;
    residential->EstimateCurrentOccupantCapacity(occupant, capacity, staff);
    return cQuery::SetStaticControlNumeric(dialog, id, kStaff ? staff : capacity);
}

// The staff or the vehicle funding of the building; a move writes both
// fractions back, the other one as just read.
template <Service kService, bool kVehicle>
bool Funding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    tQueryData data;
    cIVQMResidentialSimulator* residential = WL::spResidentialSim;
    // Runs whether or not set is true, since the slider needs the current fractions in both
    // directions. Success also means the simulator exists, which the callback relies on.
    if (!QueryData(kService, occupant, data))
        return false;
    tFunding funding{data.staffLocalFunding, data.staffMonthlyCost};
    // Staff funding is the default; the vehicle case replaces the whole record and so has no
    // dependents, which makes the count below 0.
    if (kVehicle)
        funding = {data.vehicleLocalFunding, data.vehicleMonthlyCost};
    else
        funding.dependents = kService == Service::kHospital ? kHospitalDependents : kSchoolDependents;
    funding.count = funding.dependents ? 4 : 0;
    // The callback captures locals by reference, so it may be run during this call but not kept
    // for later. With staff at 0.75 and vehicles at 0.5, moving the staff slider to 0.25 writes
    // 0.25 and 0.5.
    return FundingSlider(dialog, id, set, funding,
                         [&](float chosen)
                         {
                             residential->SetOccupantFundingPercentages(
                                 occupant, VQMPercentage(kVehicle ? data.staffLocalFunding : chosen),
                                 VQMPercentage(kVehicle ? chosen : data.vehicleLocalFunding),
                                 kService == Service::kSchool);
                         });
}

// Several IDs share a handler because different dialogs show the same figure in their own
// controls. A Capacity row that should follow the staff slider must also be listed in the
// dependents above.
constexpr tStatisticSlot kSlots[] = {
    {0x1017, Grade<Service::kSchool>},
    {0x1018, Funding<Service::kSchool, false>},
    {0x1019, Funding<Service::kSchool, true>},
    {0x101A, Capacity<true>},
    {0x101B, Capacity<false>},
    {0x101C, Served<Service::kSchool>},
    {0x101D, Capacity<false>},
    {0x101E, Served<Service::kSchool>},
    {0x101F, Capacity<false>},
    {0x1020, Grade<Service::kHospital>},
    {0x1021, Funding<Service::kHospital, false>},
    {0x1022, Funding<Service::kHospital, true>},
    {0x1023, Capacity<true>},
    {0x1024, Capacity<false>},
    {0x1025, Served<Service::kHospital>},
};
} // namespace VQMQueryEducationRows

std::span<const VQMQueryStatistics::tStatisticSlot> VQMQueryStatistics::EducationStatistics()
{
    return VQMQueryEducationRows::kSlots;
}
