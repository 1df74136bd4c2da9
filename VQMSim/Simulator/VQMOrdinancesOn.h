#pragma once
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"

#include <algorithm>
#include <vector>

// The ordinances switched on, no reference added; those the simulator no
// longer knows are left out.
inline std::vector<cIVQMOrdinance*> VQMOrdinancesOn(cIVQMOrdinanceSimulator& ordinances)
{
    uint32 count = ordinances.GetOrdinanceOnCount();
    std::vector<uint32> ids(count);
    if (count != 0)
        ordinances.GetOrdinanceOnArray(ids.data(), count);
    ids.resize(std::min<size_t>(count, ids.size()));
    std::vector<cIVQMOrdinance*> on;
    for (uint32 id : ids)
        if (cIVQMOrdinance* ordinance = ordinances.GetOrdinanceByID(id))
            on.push_back(ordinance);
    return on;
}
