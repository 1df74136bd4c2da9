/*
 * Decides which occupants a scrubber may demolish: one is included when neither its kind nor its
 * size spares it. The kind is found by asking the occupant for interfaces, or from its type for
 * flora, and the size from its bounding box. The options are copied from the description when the
 * filter is made, so later changes to it have no effect here.
 */
#include "VQMEffects/Components/cScrubberFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>

namespace
{
bool Answers(cIVQMOccupant& occupant, uint32 iid)
{
    // Takes the reference that a successful query hands out and releases it on return.
    cJXAutoRefCount<cIHBUnknown> face;
    return occupant.QueryInterface(iid, face.AsPPVoidParam()) && face;
}
} // namespace

cScrubberFilter::cScrubberFilter(const cVQMScrubberDescription& description)
    : mFlags(description.mFlags), mMinDemolishSize(description.mMinDemolishSize),
      mMaxDemolishSize(description.mMaxDemolishSize)
{
}

bool cScrubberFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && !IsSparedKind(*occupant) && !IsSparedSize(*occupant);
}

bool cScrubberFilter::IsSparedKind(cIVQMOccupant& occupant) const
{
    if (Answers(occupant, cIVQMSignpostOccupant::kIID) || Answers(occupant, cIVQMTextDecalOccupant::kIID))
        return true;
    if ((mFlags & cVQMScrubberDescription::kNoNetworks) && Answers(occupant, cIVQMNetworkOccupant::kIID))
        return true;
    return (mFlags & cVQMScrubberDescription::kNoFlora) && occupant.GetType() == cIVQMOccupant::kTypeFlora;
}

// Both limits spare what lies exactly on them.
bool cScrubberFilter::IsSparedSize(cIVQMOccupant& occupant) const
{
    // A limit of zero or less is switched off; with both off the box isn't needed.
    if (mMaxDemolishSize <= 0.0f && mMinDemolishSize <= 0.0f)
        return false;
    float min[3], max[3];
    occupant.GetBoundingBox(min, max);
    const float extents[3] = {max[0] - min[0], max[1] - min[1], max[2] - min[2]};
    const auto [smallest, largest] = std::minmax_element(extents, extents + 3);
    // The upper limit looks at the longest side and the lower one at the shortest. With a maximum
    // of 50, a box of 10 by 50 by 8 is spared; with a minimum of 8 it is spared too.
    return (mMaxDemolishSize > 0.0f && *largest >= mMaxDemolishSize) ||
           (mMinDemolishSize > 0.0f && mMinDemolishSize >= *smallest);
}
