#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

#include <algorithm>
#include <cstddef>

// How well a station's people do their work, from its efficiency: level 0
// is the best; a competence below every threshold (a negative one) is level
// 3.
inline uint8 VQMCompetenceLevel(float competence)
{
    const float* thresholds = cVQMAutomataManager::sTuningParams.mfKeptTriple;
    for (uint8 level = 0; level < 3; ++level)
        if (competence >= thresholds[level])
            return level;
    return 3;
}

// Tables of three entries have none for level 3, which does as level 2.
inline size_t VQMCompetenceTableIndex(uint8 level)
{
    return std::min<size_t>(level, 2);
}
