/*
 * Answers property questions with false when the holder is null or the property cannot be read, so
 * callers need no test of their own, and lists the models of a renderer link.
 */
#include "VQM000App/Models/VQMOccupantModelHelp.h"

#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <algorithm>

bool VQMOccupantModelHelp::HasProperty(const cIKZPropertyHolder* holder, uint32 id)
{
    return holder && holder->HasProperty(id);
}

bool VQMOccupantModelHelp::IsPropertyTrue(const cIKZPropertyHolder* holder, uint32 id)
{
    bool value = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value) && value;
}

bool VQMOccupantModelHelp::IsPropertyEqual(const cIKZPropertyHolder* holder, uint32 id, uint32 value)
{
    uint32 found = 0;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, found) && found == value;
}

std::vector<cIQ3DModelInstance*> VQMOccupantModelHelp::LinkModels(cIVQM3DPlaceableObject* link)
{
    std::vector<cIQ3DModelInstance*> models;
    if (!link)
        return models;
    // The count sizes the buffer and is then passed along with it. The final resize can only
    // shrink the list, should GetModels have lowered the count.
    uint32 count = link->GetModelCount();
    models.resize(count);
    link->GetModels(models.data(), count);
    models.resize(std::min<size_t>(count, models.size()));
    return models;
}
