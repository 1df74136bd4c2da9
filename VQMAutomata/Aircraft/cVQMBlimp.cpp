/*
 * Gives the airship one random horizontal travel direction at its first Init, then leaves it where
 * it is.
 */
#include "VQMAutomata/Aircraft/cVQMBlimp.h"

cVQMBlimp::cVQMBlimp(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAircraft(manager, modelKey)
{
}

cVQMBlimp::~cVQMBlimp() = default;

bool cVQMBlimp::Init()
{
    if (IsInitialized())
        return true;
    cVQMAircraft::Init();
    GetNewDirection(mPosition, mTravelDirection);
    return true;
}

bool cVQMBlimp::DoAnimationTick(uint32, float)
{
    return true;
}

void cVQMBlimp::GetNewDirection(const cQ3DVector3& from, cQ3DVector3& direction)
{
    cQ3DVector3 target = from;
    // Without a random point the caller's direction stays untouched; for Init that is the zero
    // vector the member starts with.
    if (!RandomCityPoint(target.x, target.z))
        return;
    cQ3DVector3 towards = target - from;
    const float length = towards.GetLength();
    // A target on the point itself gives no direction.
    direction = length > 0.0f ? towards * (1.0f / length) : cQ3DVector3{0.0f, 0.0f, 0.0f};
}
