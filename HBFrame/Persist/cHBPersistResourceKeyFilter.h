#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"

// Base of the stock filters; callers make one on the spot, take a reference,
// pass it and release it.
class cHBPersistResourceKeyFilter : public cJXCountedInterface<cIHBPersistResourceKeyFilter>
{
public:
    ~cHBPersistResourceKeyFilter() override = default;
};
