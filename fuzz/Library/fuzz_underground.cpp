// Arbitrary bytes read as underground network records through the game save
// stream, then saved and loaded again (see FuzzSavedRecord.h): a water pipe
// piece, a subway piece and the connection pieces of both kinds.
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace fuzz_underground
{
namespace
{
// A loaded piece waits for its Init and its rebuild at the next draw, with
// no more walls than a cell has edges and opaque corners.
void CheckUndergroundPiece(const cVQMUndergroundOccupant& piece)
{
    FuzzRequire(!piece.IsInitialized());
    FuzzRequire(piece.IsRebuildPending() && !piece.IsGeometryBuilt());
    FuzzRequire(piece.GetWallCount() <= 4);
    FuzzRequire(piece.GetBodyList(0).empty() && piece.GetBodyList(1).empty());
    FuzzRequire(piece.GetCorner(0).color[3] == 255);
}

void CheckPipe(const cVQMPipeOccupant& pipe)
{
    CheckUndergroundPiece(pipe);
}

void CheckSubway(const cVQMSubwayOccupant& subway)
{
    CheckUndergroundPiece(subway);
}

// A loaded connection waits for its Init and rebuilds at its first draw, with
// no more walls than a cell has edges and a shade its table holds.
void CheckConnection(const cVQMUndergroundConnectionOccupant& connection)
{
    FuzzRequire(!connection.IsInitialized());
    FuzzRequire(connection.IsRebuildPending());
    FuzzRequire(connection.GetWallCount() <= 4);
    FuzzRequire(connection.GetShadeIndex() == 0 || connection.GetShadeIndex() == 1);
}

void CheckPipeConnection(const cVQMPipeConnectionOccupant& connection)
{
    CheckConnection(connection);
}

void CheckSubwayConnection(const cVQMSubwayConnectionOccupant& connection)
{
    CheckConnection(connection);
}

const nFuzzSavedRecord::Loader kUndergroundRecords[] = {
    {"pipe piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMPipeOccupant, &CheckPipe>},
    {"subway piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMSubwayOccupant, &CheckSubway>},
    {"pipe connection", &nFuzzSavedRecord::LoadSaveLoad<cVQMPipeConnectionOccupant, &CheckPipeConnection>},
    {"subway connection",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMSubwayConnectionOccupant, &CheckSubwayConnection>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kUndergroundRecords);
    return 0;
}
} // namespace fuzz_underground

QM_FUZZ_ENTRY(underground)
