#pragma once
#include "VQM000App/City/cVQMHistoryNode.h"

#include <list>

// One history series, oldest sample first with strictly increasing dates.
// A list, so that thinning removes samples without copying the rest.
struct cVQMDataHistory
{
    std::list<cVQMHistoryNode> nodes;
    // 0 is unlimited and takes part in the yearly thinning; otherwise the
    // most samples kept, and the series is never thinned.
    uint32 maxLength = 0;
};
