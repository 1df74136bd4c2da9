/*
 * Lets through occupants of the two animated model classes that do not carry the animated prop
 * property; null occupants and those without a property holder are refused.
 */
#include "VQM000App/cVQMAnimatableOccupantFilter.h"

#include "VQM000App/cVQMModelMakerUtility.h"
#include "VQMLib/cIKZPropertyHolder.h"
#include "VQMLib/cIVQMOccupant.h"

bool cVQMAnimatableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    static constexpr uint32 kAnimatedClasses[] = {kAnimatedModelClass, kAnimatedSpriteModelClass};
    if (!occupant || !cVQMModelMakerUtility::HasOccupantModelClass(occupant, kAnimatedClasses))
        return false;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && !holder->HasProperty(cVQMModelMakerUtility::kAnimatedPropProperty);
}
