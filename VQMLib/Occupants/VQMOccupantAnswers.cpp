/*
 * Asks an occupant for an interface and answers true only when the query both succeeds and yields
 * a pointer.
 */
#include "VQMLib/Occupants/VQMOccupantAnswers.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool VQMOccupantAnswers(cIVQMOccupant* occupant, uint32 iid)
{
    cIHBUnknown* face = nullptr;
    if (!occupant->QueryInterface(iid, reinterpret_cast<void**>(&face)) || !face)
        return false;
    face->Release();
    return true;
}
