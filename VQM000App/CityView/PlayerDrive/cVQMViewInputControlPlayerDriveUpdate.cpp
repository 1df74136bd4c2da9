/*
 * Brings cursor, driving panel and engine sound into line with the drive state on each Update,
 * then ends the input once the end timer has run its time. DriveState supplies the data and is
 * null when the automaton cannot be driven; this skips those three steps but not the mission
 * status panel or the timer. The helpers use mpDriven unchecked and rely on that test having been
 * made.
 */
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

#include <cmath>

namespace
{
// A range of zero or less gives 0 instead of a division by zero. The result is not clamped, so a
// value above the range gives more than 1.
float Share(float value, float range)
{
    return range > 0.0f ? value / range : 0.0f;
}
} // namespace

tAutomataStatePlayerDrive* cVQMViewInputControlPlayerDrive::DriveState() const
{
    if (!IsDriveAutoValid())
        return nullptr;
    return tAutomataState::As<tAutomataStatePlayerDrive>(
        mpDriven->FindState(tAutomataState::kTypePlayerDrive), tAutomataState::kTypePlayerDrive);
}

void cVQMViewInputControlPlayerDrive::Update()
{
    tAutomataStatePlayerDrive* state = DriveState();
    if (state)
    {
        UpdateCursor(state);
        FillPanel(*state);
    }
    if (cIVQMView3DWin* view = GetView(); view && mPanel.IsShown())
        view->UpdateMissionStatusPanel();
    if (state)
        UpdateEngineSound(*state);
    // Kept last because it may end the drive, and nothing after it uses the state pointer.
    if (mEndTimer.IsTimerRunning() && mEndTimer.GetElapsedTime() >= kEndDelayMs)
        EndInput();
}

void cVQMViewInputControlPlayerDrive::UpdateCursor(const tAutomataStatePlayerDrive* state)
{
    // The state's own cursor shows while the aim command is held, provided that the state names
    // one.
    const bool aiming = state->IsHeld(kCommandAim) && state->cursorID != 0;
    const uint32 cursor = aiming ? state->cursorID : kCursorID;
    if (cursor != GetCursorID() || !GetCursor())
        SetCursor(cursor);
}

void cVQMViewInputControlPlayerDrive::FillPanel(const tAutomataStatePlayerDrive& state)
{
    if (!mPanel.IsShown())
        return;
    cVQMPlayerDrivePanel::cReadings readings;
    readings.speed = mpDriven->GetCurrentSpeed();
    readings.speedMaximum = mfSpeedGaugeMax;
    readings.heightAboveGround = HeightAboveGround();
    readings.toggle4 = mbToggle4;
    if (cIVQMBudgetSimulator* budget = WL::spBudgetSim)
        readings.funds = budget->GetTotalFunds();
    mPanel.Fill(state, readings);
}

float cVQMViewInputControlPlayerDrive::HeightAboveGround() const
{
    float position[3] = {};
    mpDriven->GetPosition(position);
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return position[1];
    // Tested before the cell numbers are worked out, so the conversions to unsigned below see
    // positions on the map alone. Off the map, height counts from sea level.
    if (!terrain->LocationIsInBounds(position[0], position[2]))
        return position[1] - terrain->GetSeaLevel();
    cIVQMOccupant* occupant = mpDriven->AsOccupant();
    // Members of the ground group are measured from the terrain at their exact point, others from
    // the highest surface of their cell. With cells 16 metres wide, x = 40 falls in cell 2.
    if (occupant && occupant->IsOccupantGroup(kGroupOnTerrain))
        return position[1] - terrain->GetAltitude(position[0], position[2]);
    const float cell = terrain->CellWidth();
    const uint32 x = uint32(position[0] / cell);
    const uint32 z = uint32(position[2] / cell);
    return position[1] - terrain->GetMaxSurfaceLevel(x, z);
}

void cVQMViewInputControlPlayerDrive::UpdateEngineSound(const tAutomataStatePlayerDrive& state)
{
    cIVQMLYRAEvents* audio = WL::LYRA();
    if (!audio)
        return;
    // The absolute value makes reversing sound like driving forwards at the same speed.
    audio->SetParamVelocity(Share(std::fabs(mpDriven->GetCurrentSpeed()), mfSpeedGaugeMax));
    const float low = state.speedGaugeMin;
    const float high = state.topSpeed;
    const float speed = std::fabs(state.driveSpeed);
    float throttle = 0.0f;
    // With low 10 and high 50, a speed of 30 gives 20 / 40 = 0.5. If low is not below high, the
    // speed is taken as a share of high alone, which avoids dividing by zero.
    if (high > 0.0f)
        throttle = low < high ? (speed - low) / (high - low) : speed / high;
    audio->SetParamThrottle(throttle);
}
