/*
 * Sizes a vector by the link's model count, lets the link fill it, then caps the length at the
 * slots allocated.
 */
#include "VQM000App/VQMLinkModels.h"

#include "VQMLib/cIVQM3DPlaceableObject.h"

#include <algorithm>

std::vector<cIQ3DModelInstance*> VQMLinkModels(cIVQM3DPlaceableObject* link)
{
    std::vector<cIQ3DModelInstance*> models;
    if (!link)
        return models;
    uint32 count = link->GetModelCount();
    models.resize(count);
    link->GetModels(models.data(), count);
    models.resize(std::min<size_t>(count, models.size()));
    return models;
}
