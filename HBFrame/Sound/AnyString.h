#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Sound/cHBAny.h"

// A text typed value. Copies share one string object by reference; a value
// built from text makes a string of its own.
class AnyString : public cHBAny<AnyString, cJXAutoRefCount<cIHBString>, 0x0B8BEA18>
{
public:
    using cHBAny::cHBAny;
    explicit AnyString(const char* text);
    explicit AnyString(const cIHBString& text);

    // Empty when the value holds no string.
    const char* Text() const;

    static int32 CompareMembers(const cJXAutoRefCount<cIHBString>& mine,
                                const cJXAutoRefCount<cIHBString>& theirs);
};
