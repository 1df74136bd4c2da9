#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// Every object of one kind the effects manager has made, each held once,
// with the indices of those in use and of those free to take again. The
// pool never shrinks while it lives: once it has grown to a scene's needs,
// taking and giving back allocate nothing.
template <class T> class cVQMEffectPool
{
public:
    using tIndices = std::vector<int32>;

    // The last free object, as it was left, or a new one from make(); its
    // index goes on the list given.
    template <class tMake> T* Take(tIndices& into, tMake make)
    {
        if (!mFree.empty())
        {
            const int32 index = mFree.back();
            mFree.pop_back();
            into.push_back(index);
            return mObjects[size_t(index)];
        }
        into.push_back(int32(mObjects.size()));
        return mObjects.emplace_back(make());
    }
    T* At(int32 index) const { return mObjects[size_t(index)]; }
    // Held by nothing but the pool.
    bool OnlyPoolHolds(int32 index) const { return mObjects[size_t(index)]->RefCount() == 1; }
    tIndices& Active() { return mActive; }
    const tIndices& Active() const { return mActive; }
    tIndices& Free() { return mFree; }
    const tIndices& Free() const { return mFree; }
    size_t Size() const { return mObjects.size(); }
    // Calls visit on every object made.
    template <class tVisit> void ForEach(tVisit visit) const
    {
        for (const cJXAutoRefCount<T>& object : mObjects)
            visit(*object);
    }
    void Clear()
    {
        mActive.clear();
        mFree.clear();
        mObjects.clear();
    }

private:
    std::vector<cJXAutoRefCount<T>> mObjects;
    tIndices mActive;
    tIndices mFree;
};
