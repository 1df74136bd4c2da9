#pragma once
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"
#include "VQMNetworks/tests/Underground/UndergroundPieceFixture.h"

#include <gtest/gtest.h>

// Pipe and subway records written to and read from a save segment.
class UndergroundRecords : public UndergroundPieceFixtureOn<NetworkPieceRecords>
{
protected:
    using Pipe = cJXAutoRefCount<cVQMPipeOccupant>;
    using Subway = cJXAutoRefCount<cVQMSubwayOccupant>;

    // Where the wall count stands in a pipe's or subway's record: behind
    // the two versions, the network piece record and the draw attributes.
    size_t WallCountOffset(const cVQMUndergroundOccupant& piece)
    {
        const size_t network =
            Recorded([&](cIHBOStream& out) { EXPECT_TRUE(piece.cVQMNetworkOccupant::Write(out)); }).size();
        return 2 + 2 + network + 1 + 1 + 4;
    }

    // A straight pipe alone in its cell, built and watered.
    Pipe BuiltPipe()
    {
        Pipe pipe = Make<cVQMPipeOccupant>(2, 3, kStraight, 1, 0);
        pipe->CreateGeometry(false);
        pipe->SetWateredState(true);
        return pipe;
    }
};
