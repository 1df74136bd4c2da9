#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"

#include <vector>

class cKZResExemplar;
struct tResidentialServiceProperties;

// A school or a hospital as the residents' simulator reads it off its
// exemplar: the desks or beds it offers, how far its pupils or patients
// come from, how much it raises the education or health of the residents
// around it, and by how much less for their age and their distance.
namespace GameDataFolder
{
struct sServiceBuilding
{
    sPlacedBuilding building;
    uint32 capacity;
    // In metres.
    float radius;
    // Times the quotient a month at full strength adds, over the month's
    // decay of 1.
    float boost;
    // The staff's monthly cost at full funding, in the treasury's units.
    int64 staffCost;
    // Percent of the boost by the residents' average age (none: the same
    // for every age) and by the distance in percent of the reach: (x, y)
    // pairs.
    std::vector<float> ageCurve;
    std::vector<float> distanceCurve;
};

// The service's properties of the kind (schools' or hospitals') on the
// exemplar.
void AddServiceProperties(cKZResExemplar& record, const tResidentialServiceProperties& kind,
                          const sServiceBuilding& service);
} // namespace GameDataFolder
