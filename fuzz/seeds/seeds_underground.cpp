// Seeds of the underground records' target: pipe and subway pieces' records
// and the records of a pipe's and a subway's connection.
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"
#include "VQMNetworks/tests/Underground/UndergroundRecordsFixture.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <string>
#include <utility>

namespace seeds_underground
{
namespace
{
class cUndergroundPieceSeeds : public cFuzzSeedWorld<UndergroundRecords>
{
public:
    void Write(const cFuzzSeedFolder& folder)
    {
        folder.Write("pipe-straight", Written(*BuiltPipe()));
        Subway subway =
            Make<cVQMSubwayOccupant>(4, 3, cVQMUndergroundOccupant::kPieceDiagonalA, 0x81, 0x01010000);
        // This piece has its geometry created before it is written, while the fresh one below is
        // written straight from its constructor.
        subway->CreateGeometry(false);
        folder.Write("subway-diagonal", Written(*subway));
        Subway fresh(new cVQMSubwayOccupant);
        folder.Write("subway-fresh", Written(*fresh));
    }
};

// Connections are written through the save stream as the pieces are.
class cUndergroundConnectionSeeds : public cFuzzSeedWorld<NetworkPieceRecords>
{
public:
    // Takes both connection types through the same sequence by their common base class, so the two
    // records differ only by type.
    void Write(const cFuzzSeedFolder& folder)
    {
        // These two hold the references for the whole function; the pairs in the loop carry plain
        // pointers.
        cJXAutoRefCount<cVQMPipeConnectionOccupant> pipe(new cVQMPipeConnectionOccupant);
        cJXAutoRefCount<cVQMSubwayConnectionOccupant> subway(new cVQMSubwayConnectionOccupant);
        const float position[3] = {72, 30, 56};
        // The first pair spells out its type so that the second can be a bare braced list.
        for (auto [name, connection] :
             {std::pair<std::string, cVQMUndergroundConnectionOccupant*>{"pipe", pipe}, {"subway", subway}})
        {
            connection->SetPosition(position);
            connection->Init();
            connection->CreateGeometry();
            connection->SetHighlight(1, false);
            // EXPECT_TRUE does not stop the function, so after a failed write the seed is still
            // saved and Shutdown still runs.
            folder.Write("connection-" + name,
                         Recorded([&](cIHBOStream& out) { EXPECT_TRUE(connection->Write(out)); }));
            // Ends what Init began, once the record has been taken.
            connection->Shutdown();
        }
    }
};
} // namespace

// Each object is a temporary, so the first fixture is destroyed before the second is constructed.
void WriteSeeds(const cFuzzSeedFolder& folder)
{
    cUndergroundPieceSeeds().Write(folder);
    cUndergroundConnectionSeeds().Write(folder);
}
} // namespace seeds_underground

QM_FUZZ_SEEDS_ENTRY(underground)
