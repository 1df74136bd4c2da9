/*
 * Gives the mayor's car its pulse command. Init reads the pulse's cost, radius and strength from
 * the exemplar over the built-in defaults. While the player drives, TranslatePlayerDriveCommands
 * lets the vehicle translate first, then watches how long the command has been held and turns to
 * the budget and the aura once that passes the limit.
 */
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/Vehicles/VQMVehicleKindRecord.h"
#include "VQMAutomata/tAutomataStatePlayerDrive.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Simulator/cIVQMAuraSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool cVQMMayorLimo::Init()
{
    cVQMVehicle::Init();
    ReadPulseSettings();
    return true;
}

bool cVQMMayorLimo::Write(cIHBOStream& stream) const
{
    return VQMWriteVehicleKindRecord(stream, kRecordVersion, *this);
}

bool cVQMMayorLimo::Read(cIHBIStream& stream)
{
    return VQMReadVehicleKindRecord(stream, kRecordVersion, *this);
}

int32 cVQMMayorLimo::PulseCostFrom(float listed)
{
    // The finite test is needed for NaN, which compares false with everything and would slip past
    // the test against zero.
    if (!std::isfinite(listed) || listed <= 0.0f)
        return 0;
    // Clamped first, to the largest float below 2^31: a float past the
    // integer's range has no conversion.
    constexpr float kLargestCost = 2147483520.0f;
    // A listed 75.9 costs 75, and 3e9 costs 2147483520.
    return int32(std::min(listed, kLargestCost));
}

void cVQMMayorLimo::ReadPulseSettings()
{
    std::vector<float> listed;
    if (!cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropertyPulse, listed))
        return;
    // The list may be short, and a value that is absent leaves its member alone: a list of just
    // 75.0 sets the cost to 75 and keeps the default radius 48 and strength 10.
    if (listed.size() > 0)
        mPulseCost = PulseCostFrom(listed[0]);
    if (listed.size() > 1)
        mfPulseRadius = listed[1];
    if (listed.size() > 2)
        mfPulseStrength = listed[2];
}

bool cVQMMayorLimo::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    cVQMVehicle::TranslatePlayerDriveCommands(state, dt);
    if (!state || state->holdTime[kPulseCommand] <= kPulseHoldMs)
        return true;
    if (!PayForPulse())
    {
        StopKeyEffects();
        state->keyEffectActive[kPulseCommand] = false;
    }
    if (cIVQMAuraSimulator* aura = WL::spAuraSim)
        aura->AddTransientEffect(mPosition.x, mPosition.z, mfPulseRadius, mfPulseStrength);
    // Starts the hold again from zero, so a command kept down has to pass another full second
    // instead of pulsing at every translation.
    state->holdTime[kPulseCommand] = 0.0f;
    return true;
}

bool cVQMMayorLimo::PayForPulse()
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    // The funds must exceed the cost, so paying never empties them: at a cost of 50, funds of 50
    // are refused and 51 leave 1.
    if (!budget || budget->GetTotalFunds() <= mPulseCost)
        return false;
    budget->WithdrawFunds(mPulseCost);
    // The view only shows the cost; the funds are withdrawn whether or not there is one.
    if (cIVQMView3DWin* view = WL::spView3D)
    {
        view->SetCostIndicator(uint32(mPulseCost));
        view->SetCursorTextPosition3D(mPosition);
        view->ClearCostIndicator(true);
    }
    return true;
}
