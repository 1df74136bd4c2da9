#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <list>

class cIVQMLot;

// Lots that work as one business; one of them, the travel designate, makes
// the trips of all.
class cIVQMBusinessUnit : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A233069;

    using Members = std::list<cJXAutoRefCount<cIVQMLot>>;

    // Appends the lot unless it is a member already; either way the lot's
    // unit becomes this one.
    virtual void Add(cIVQMLot* lot) = 0;
    // Takes every entry of the lot out and clears its unit and designate.
    virtual void Remove(cIVQMLot* lot) = 0;
    // First member first.
    virtual const Members& GetMembers() const = 0;
};
