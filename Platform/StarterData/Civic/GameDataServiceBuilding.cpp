/*
 * Copies a service building's figures onto its exemplar under the property IDs that the caller's
 * kind supplies, so one function serves schools and hospitals alike.
 */
#include "Platform/StarterData/Civic/GameDataServiceBuilding.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Residents/tResidentialServiceProperties.h"

namespace GameDataFolder
{
void AddServiceProperties(cKZResExemplar& record, const tResidentialServiceProperties& kind,
                          const sServiceBuilding& service)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, kind.capacity, service.capacity);
    cKZPropertyHelp::SetPropertyValue(holder, kind.radius, service.radius);
    cKZPropertyHelp::SetPropertyValue(holder, kind.boostMultiplier, service.boost);
    // Without an age curve the property is left off the exemplar, while the distance curve is
    // handed over even when it is empty.
    if (!service.ageCurve.empty())
        AddFloats(record, kind.ageCurve, service.ageCurve);
    AddFloats(record, kind.distanceCurve, service.distanceCurve);
}
} // namespace GameDataFolder
