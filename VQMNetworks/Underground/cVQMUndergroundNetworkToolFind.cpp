/*
 * Both searches take a cell and the interface ID of a kind, and give the caller a reference to the
 * match or null with a false result. Pieces are looked up through VQMUndergroundPieces, while
 * connections are picked out here by visiting each occupant of the cell.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/VQMUndergroundPieces.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

// Finding the underground pieces and connection pieces of one kind in a city
// cell.

namespace
{
// Keeps the newest find, releasing the one before.
template <class T> void KeepUndergroundFind(T*& kept, T* found)
{
    // With three matches, the first two are released in turn and the third is handed out. The kept
    // pointer must start as null, or the first call would release something it does not own.
    if (kept)
        kept->Release();
    kept = found;
}
} // namespace

bool cVQMUndergroundNetworkTool::FindUndergroundOccupant(int x, int z, cVQMUndergroundOccupant*& piece,
                                                         uint32 kindIID)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> found = VQMUndergroundPieces::FindPiece(x, z, kindIID);
    piece = found;
    // The local holder gives up its reference on return, so the caller needs one of its own.
    if (piece)
        piece->AddRef();
    return piece != nullptr;
}

bool cVQMUndergroundNetworkTool::FindUndergroundConnectionOccupant(
    int x, int z, uint32 kindIID, cVQMUndergroundConnectionOccupant*& connection)
{
    // Any earlier pointer is overwritten without a release, so the caller must pass an empty slot.
    connection = nullptr;
    nVQMUndergroundViews::ForEachOccupantInCell(
        x, z,
        [&](cIVQMOccupant* occupant)
        {
            void* found = nullptr;
            // A successful query adds a reference, which either moves into connection or is
            // released below when the kind differs.
            if (!occupant->QueryInterface(VQMUnderground::kIIDUndergroundConnection, &found))
                return;
            auto* candidate = static_cast<cVQMUndergroundConnectionOccupant*>(found);
            if (candidate->GetNetworkOccupantHBIID() == kindIID)
                KeepUndergroundFind(connection, candidate);
            else
                candidate->Release();
        });
    return connection != nullptr;
}
