#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"

// One service kind of the residential simulator, education or health: its
// tuning, its strike and its two budget departments. The curves come from
// the tuning and are not saved.
struct tResidentialDepartmentData
{
    float mfReserveRatio = 0.6f;
    float mfMaxFunding = 1.2f;
    float mfStrikeEfficiency = 0.2f;
    int32 mnMaxStrikeDays = 10;
    VQMPercentage mfStrikeEndRatio{0.9f};
    cVQMResponseCurve mStaffEfficiencyCurve;
    cVQMResponseCurve mStrikeChanceCurve;
    cVQMResponseCurve mVehicleEfficiencyCurve;
    bool mbOnStrike = false;
    uint32 mnStrikeStartDay = 0;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartment;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpSecondaryDepartment;
    float mfInitialFunding = 0.25f;
    float mfInitialFundingReserve = 100.0f;
    uint32 mnStrikeMessageType = 0;
};
