#pragma once
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <vector>

// Makes the building whose properties these are a coal plant in full
// condition, paid for by the power department.
inline void MakeCoalPlant(cIKZPropertyHolder* plant)
{
    using PowerSim = cVQMPowerSimulator;
    cKZPropertyHelp::SetPropertyValue(plant, PowerSim::kPropSourceType, uint32(cIVQMPowerSimulator::kCoal));
    cKZPropertyHelp::SetPropertyValue(plant, PowerSim::kPropConditionCurve, std::vector<float>{0.0f, 1.0f});
    cKZPropertyHelp::SetPropertyValue(plant, cVQMBudgetSimulator::kPropItemDepartment,
                                      std::vector<uint32>{PowerSim::kDepartmentID});
    cKZPropertyHelp::SetPropertyValue(plant, cVQMBudgetSimulator::kPropItemPurpose,
                                      std::vector<uint32>{PowerSim::kGenerationPurpose});
}
