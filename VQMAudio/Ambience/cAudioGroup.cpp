/*
 * Keeps one group's area, its member list and two counts, which places without an instance also
 * raise, so the member list can be shorter than the count. Clear closes one counting pass and
 * opens the next.
 */
#include "VQMAudio/Ambience/cAudioGroup.h"

#include "VQMAudio/Ambience/cInstance.h"

#include <algorithm>
#include <cmath>

cAudioGroup::cAudioGroup(const cQ3DVector3& centre, float radius) : mCentre(centre), mRadius(radius) {}

bool cAudioGroup::Takes(const cQ3DVector3& position, float radius) const
{
    const cQ3DVector3 offset = position - mCentre;
    // Strict comparison: radii 10 and 5 take a centre 14.9 away but not one 15 away.
    return mRadius + radius > std::sqrt(offset.dot(offset));
}

void cAudioGroup::Clear()
{
    mMembers.clear();
    mPreviousCount = mCount;
    mCount = 0;
}

void cAudioGroup::AddPlace()
{
    ++mCount;
    // The previous count never lags behind the running one: after a pass of 5 it stays 5 while 3
    // places have joined and becomes 7 with the seventh.
    mPreviousCount = std::max(mPreviousCount, mCount);
}

void cAudioGroup::AddInstance(cInstance* instance)
{
    AddFounder(instance);
    AddPlace();
}

void cAudioGroup::AddFounder(cInstance* instance)
{
    mMembers.push_front(instance);
    instance->mGroup = this;
}

void cAudioGroup::RemoveInstance(cInstance* instance)
{
    const auto member = std::find(mMembers.begin(), mMembers.end(), instance);
    if (member == mMembers.end())
        return;
    mMembers.erase(member);
    instance->mGroup = nullptr;
    // A listed member was counted when it joined, so this cannot drop below zero. The previous
    // count stays as it is.
    --mCount;
}
