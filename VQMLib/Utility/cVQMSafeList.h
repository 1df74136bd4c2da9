#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"

#include <algorithm>
#include <list>

// A doubly linked list that knows the iterators walking it, so that an
// element can be removed while others stand on it. Holds the elements as
// they are; an owner that counts references takes and drops them itself.
template <typename T> class cVQMSafeList
{
public:
    cVQMSafeList() = default;
    cVQMSafeList(const cVQMSafeList&) = delete;
    cVQMSafeList& operator=(const cVQMSafeList&) = delete;
    // Iterators still registered are detached: they answer the end.
    ~cVQMSafeList()
    {
        for (cVQMSafeListIterator<T>* it : mIterators)
            it->mpList = nullptr;
    }

    // A new iterator on the first element, registered; the caller releases it.
    cVQMSafeListIterator<T>* GetIterator()
    {
        auto* it = new cVQMSafeListIterator<T>(this, mElements.begin());
        mIterators.push_back(it);
        return it;
    }

    void Append(T element) { mElements.push_back(element); }

    // Right after the element the iterator stands on, the iterator stepping
    // back one element first (it stays on the first element); at the end, or
    // with an iterator of another list, appended.
    void AddAfter(cVQMSafeListIterator<T>* it, T element)
    {
        if (!it || it->mpList != this || it->AtEnd())
            return Append(element);
        const auto at = it->mCursor;
        if (at != mElements.begin())
            it->mCursor = std::prev(at);
        mElements.insert(std::next(at), element);
    }

    // False when the element is not in the list. Iterators standing on it
    // move to the next element.
    bool Remove(T element)
    {
        const auto found = std::find(mElements.begin(), mElements.end(), element);
        if (found == mElements.end())
            return false;
        const auto next = std::next(found);
        for (cVQMSafeListIterator<T>* it : mIterators)
        {
            if (it->mCursor == found)
                it->mCursor = next;
        }
        mElements.erase(found);
        return true;
    }

    bool Contains(T element) const
    {
        return std::find(mElements.begin(), mElements.end(), element) != mElements.end();
    }
    uint32 Count() const { return static_cast<uint32>(mElements.size()); }
    uint32 IteratorCount() const { return static_cast<uint32>(mIterators.size()); }
    const std::list<T>& Elements() const { return mElements; }

private:
    friend class cVQMSafeListIterator<T>;

    void Unregister(cVQMSafeListIterator<T>* it) { mIterators.remove(it); }

    std::list<T> mElements;
    std::list<cVQMSafeListIterator<T>*> mIterators;
};
