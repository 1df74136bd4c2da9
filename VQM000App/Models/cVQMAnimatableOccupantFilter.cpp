/*
 * Lets an occupant through when it has one of the two animated model classes and its property
 * holder lacks kAnimatedPropProperty. A null occupant or one without a holder is refused.
 */
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"

#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

bool cVQMAnimatableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    static constexpr uint32 kAnimatedClasses[] = {kAnimatedModelClass, kAnimatedSpriteModelClass};
    if (!occupant || !cVQMModelMakerUtility::HasOccupantModelClass(occupant, kAnimatedClasses))
        return false;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && !holder->HasProperty(cVQMModelMakerUtility::kAnimatedPropProperty);
}
