/*
 * Places the effect's two squares around a centre using the stored radius, so SetRadius must run
 * first.
 */
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffect.h"

#include <algorithm>

void cVQMTrafficEffect::SetCentre(int32 x, int32 z)
{
    mX = x;
    mZ = z;
    const int32 outer = int32(mRadius);
    const int32 inner = std::max(outer - 1, 0);
    mInner = {x - inner, z - inner, x + inner, z + inner};
    mOuter = {x - outer, z - outer, x + outer, z + outer};
}
