/*
 * Counts the references to a debug entry and tells whether its line differs from the copy taken at
 * the last change, leaving other kinds to IsDirtyValues.
 */
#include "HBFrame/Tools/HBTools/cHBRTDEntry.h"

cHBRTDEntry::cHBRTDEntry(cIHBString* source) : mKind(kKindLine), mpSource(source) {}

cHBRTDEntry::cHBRTDEntry(tKind kind) : mKind(kind) {}

uint32 cHBRTDEntry::AddRef()
{
    return ++mRefCount;
}

uint32 cHBRTDEntry::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cHBRTDEntry::IsDirty()
{
    if (mKind != kKindLine)
        return IsDirtyValues();
    // A line without a source is never dirty.
    if (!mpSource || mLastText.IsEqual(*mpSource, true))
        return false;
    mLastText.Copy(*mpSource);
    return true;
}
