/*
 * Works out how much traffic crosses a network cell from edge to edge, and how that turns into a
 * spawn rate. Densities come either from the simulator's published table or from the flows stored
 * on the tile, and both end up in a 4 by 4 array that is zeroed first. Tile flows are also reduced
 * by commotion around the piece. The rate multiplier combines a population curve with the speed of
 * the city clock.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDensityCellMetres = 16.0f;
constexpr float kSecondsPerHour = 3600.0f;
// While commotion is on, ordinary traffic keeps at most this share.
constexpr float kMaxCommotionShare = 0.5f;
constexpr float kCommotionPercent = 100.0f;

void ClearDensity(float out[4][4])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = 0.0f;
}

// The cell of the piece's position; false outside the simulator's grid.
bool DensityCellOf(cIVQMNetworkOccupant* piece, uint8& x, uint8& z)
{
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    if (!occupant)
        return false;
    float position[3];
    occupant->GetPosition(position);
    const float cellX = std::floor(position[0] / kDensityCellMetres);
    const float cellZ = std::floor(position[2] / kDensityCellMetres);
    // The cell must fit in a uint8: 4095 metres gives cell 255, while 4096 gives 256 and is
    // refused. Writing the test as a negated range also refuses a NaN position, for which every
    // comparison is false.
    if (!(cellX >= 0.0f && cellX <= 255.0f && cellZ >= 0.0f && cellZ <= 255.0f))
        return false;
    x = uint8(cellX);
    z = uint8(cellZ);
    return true;
}
} // namespace

void cVQMTrafficAutomataManager::ReadSimulatorEdgeDensity(cIVQMNetworkOccupant* piece, uint32 travelType,
                                                          bool reverse, float scale, float out[4][4])
{
    // Clearing comes before the checks, so an early return leaves zeros and not whatever the
    // caller's array held.
    ClearDensity(out);
    uint8 x = 0;
    uint8 z = 0;
    // The travel type is checked against the count before it is cast to the enumeration below.
    if (!mpTrafficSimulator || travelType >= cIVQMTrafficSimulator::kTravelTypeCount ||
        !DensityCellOf(piece, x, z))
        return;
    const auto& density = mpTrafficSimulator->GetTrafficEdgeDensity(
        x, z, cIVQMTrafficSimulator::TravelType(travelType), reverse);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = float(density.mPublished[i][j]) * scale;
}

void cVQMTrafficAutomataManager::GetOccupantTripEdgeDensity(cIVQMNetworkOccupant* piece,
                                                            tVQMTrafficTileInfo* tile, float multiplier,
                                                            float out[4][4])
{
    ClearDensity(out);
    if (!tile)
        return;
    // The sign of the multiplier selects the direction and its size the scale. With -2, no
    // commotion and a flow of 10 from j to i, the scale is -2 and the negated product is 20 at
    // [i][j].
    const float scale = multiplier * GetCommotionMultiplier(piece, 7);
    // Reversed traffic runs the other way: the table turned over, still
    // positive.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] =
                multiplier < 0.0f ? -(float(tile->flow[j][i]) * scale) : float(tile->flow[i][j]) * scale;
}

float cVQMTrafficAutomataManager::GetCommotionMultiplier(cIVQMNetworkOccupant* piece, uint32)
{
    if (!mbEmergencyPaused)
        return 1.0f;
    // Without a controller manager or an occupant the commotion counts as zero, which still yields
    // the capped share and not full traffic.
    const float commotion = mpControllerManager && piece && piece->AsOccupant()
                                ? mpControllerManager->GetCompositeAttractionCommotion(piece->AsOccupant())
                                : 0.0f;
    // Commotion of 80 leaves a share of 0.2; 30 would leave 0.7 but is held to 0.5; 100 or more
    // leaves nothing.
    return std::clamp(1.0f - commotion / kCommotionPercent, 0.0f, kMaxCommotionShare);
}

double cVQMTrafficAutomataManager::GetEdgeDensityMultiplier(uint32 layer)
{
    cIVQMCity* city = WL::City();
    cIVQMResidentialSimulator* residents = city ? city->GetResidentialSimulator() : nullptr;
    const float population = residents ? float(residents->GetPopulation()) : 0.0f;
    // Stays at 1 when there is no clock to ask.
    float magnification = 1.0f;
    if (cIVQM24HourClock* clock = city ? city->Get24HourClock() : nullptr)
        clock->GetTimeMagnification(magnification);
    // A layer without a curve gets a rate of zero, whatever the population.
    cVQMResponseCurve* curve = GetEdgeDensityCurve(layer);
    const double perHour = curve ? double(curve->GetOutputValue(population)) : 0.0;
    // Converts an hourly figure to seconds: a curve value of 7200 at magnification 2 gives 7200 *
    // 2 / 3600 = 4.
    return perHour * double(magnification) / double(kSecondsPerHour);
}
