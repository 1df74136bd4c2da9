#pragma once
#include <list>

template <typename T> class cVQMSafeList;

// A cursor on a safe list that stays valid while elements are added and
// removed: removing the element it stands on moves it to the next one. The
// list registers it; the caller owns it and ends it with Release.
template <typename T> class cVQMSafeListIterator
{
public:
    using Cursor = typename std::list<T>::iterator;

    // Unregisters from the list (when still attached) and deletes itself.
    void Release();

    // False once the list has gone away.
    bool IsAttached() const { return mpList != nullptr; }
    // Back to the first element (the end for an empty list).
    void Rewind();
    bool AtEnd() const;
    // The element under the cursor; T{} at the end or when detached.
    T Current() const { return AtEnd() ? T{} : *mCursor; }
    // One element on; nothing at the end.
    void Advance();
    // The element under the cursor, then one on; false at the end.
    bool GetNext(T& out);

private:
    friend class cVQMSafeList<T>;

    cVQMSafeListIterator(cVQMSafeList<T>* list, Cursor cursor) : mpList(list), mCursor(cursor) {}
    ~cVQMSafeListIterator() = default;
    cVQMSafeListIterator(const cVQMSafeListIterator&) = delete;
    cVQMSafeListIterator& operator=(const cVQMSafeListIterator&) = delete;

    cVQMSafeList<T>* mpList;
    Cursor mCursor;
};

#include "VQMLib/Utility/cVQMSafeList.h"

template <typename T> void cVQMSafeListIterator<T>::Release()
{
    if (mpList)
        mpList->Unregister(this);
    delete this;
}

template <typename T> void cVQMSafeListIterator<T>::Rewind()
{
    if (mpList)
        mCursor = mpList->mElements.begin();
}

template <typename T> bool cVQMSafeListIterator<T>::AtEnd() const
{
    return !mpList || mCursor == mpList->mElements.end();
}

template <typename T> void cVQMSafeListIterator<T>::Advance()
{
    if (!AtEnd())
        ++mCursor;
}

template <typename T> bool cVQMSafeListIterator<T>::GetNext(T& out)
{
    if (AtEnd())
        return false;
    out = *mCursor;
    ++mCursor;
    return true;
}
