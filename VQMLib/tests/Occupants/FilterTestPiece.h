/*
 * Joins an occupant and a network interface in one test object, where both sides share the
 * occupant base's single reference count.
 */
#pragma once
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"

// A network piece carrying the networks of its flags.
class cFilterTestPiece : public cFilterTestOccupant, public cNullVQMNetworkOccupant
{
public:
    explicit cFilterTestPiece(uint32 networks)
        : cFilterTestOccupant(kTypeNetwork), cNullVQMNetworkOccupant(networks)
    {
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The two bases sit at different addresses within the object and out is a void pointer, so
        // each interface needs the cast to its own base.
        if (iid != cIVQMNetworkOccupant::kIID)
            return cFilterTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cFilterTestOccupant::AddRef(); }
    uint32 Release() override { return cFilterTestOccupant::Release(); }
};
