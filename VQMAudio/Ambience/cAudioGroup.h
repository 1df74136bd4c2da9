#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <list>

class cInstance;

// One group of a group layer: a round area around the place that founded it,
// counting the places that fell into it during the current pass. Its layer
// owns it; the members stay owned by the layer's instance map.
class cAudioGroup
{
public:
    cAudioGroup(const cQ3DVector3& centre, float radius);

    // Whether a place of the given radius at the position falls into it.
    bool Takes(const cQ3DVector3& position, float radius) const;
    bool Overlaps(const cAudioGroup& other) const { return Takes(other.mCentre, other.mRadius); }

    // A new pass: the members go and the count becomes the previous count.
    void Clear();
    // An anonymous place joins.
    void AddPlace();
    void AddInstance(cInstance* instance);
    // The instance that founded the group, already counted at creation.
    void AddFounder(cInstance* instance);
    void RemoveInstance(cInstance* instance);

    const std::list<cInstance*>& GetMembers() const { return mMembers; }
    uint32 GetCount() const { return mCount; }
    uint32 GetPreviousCount() const { return mPreviousCount; }
    const cQ3DVector3& GetCentre() const { return mCentre; }
    float GetRadius() const { return mRadius; }

    bool mbMatched = false; // for the layer's intersection

private:
    std::list<cInstance*> mMembers; // newest first
    uint32 mCount = 1;
    uint32 mPreviousCount = 1;
    cQ3DVector3 mCentre;
    float mRadius;
};
