/*
 * Builds text values around a new string object each, taking null text as empty, and orders values
 * with a missing string first.
 */
#include "HBFrame/Sound/AnyString.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

AnyString::AnyString(const char* text) : cHBAny(cJXAutoRefCount<cIHBString>(new cJXString(text ? text : "")))
{
}

AnyString::AnyString(const cIHBString& text) : cHBAny(cJXAutoRefCount<cIHBString>(new cJXString(text))) {}

const char* AnyString::Text() const
{
    return Get() ? Get()->ToChar() : "";
}

int32 AnyString::CompareMembers(const cJXAutoRefCount<cIHBString>& mine,
                                const cJXAutoRefCount<cIHBString>& theirs)
{
    // A missing string sorts before a present one, and two missing ones are equal.
    if (!mine || !theirs)
        return mine ? 1 : (theirs ? -1 : 0);
    return mine->CompareTo(*theirs, true);
}
