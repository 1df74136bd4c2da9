#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

// With QM_UNDERGROUND_CONNECTION_SEEDS set to a folder, writes there the
// records of a pipe and a subway connection through the save stream, as
// seeds of the underground records' fuzz target.
TEST_F(NetworkPieceRecords, WriteUndergroundConnectionFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("QM_UNDERGROUND_CONNECTION_SEEDS");
    if (!folder)
        GTEST_SKIP() << "QM_UNDERGROUND_CONNECTION_SEEDS not set";
    cJXAutoRefCount<cVQMPipeConnectionOccupant> pipe(new cVQMPipeConnectionOccupant);
    cJXAutoRefCount<cVQMSubwayConnectionOccupant> subway(new cVQMSubwayConnectionOccupant);
    const float position[3] = {72, 30, 56};
    for (auto [name, connection] :
         {std::pair<std::string, cVQMUndergroundConnectionOccupant*>{"pipe", pipe}, {"subway", subway}})
    {
        connection->SetPosition(position);
        connection->Init();
        connection->CreateGeometry();
        connection->SetHighlight(1, false);
        const RecordBytes bytes = Recorded([&](cIHBOStream& out) { EXPECT_TRUE(connection->Write(out)); });
        std::ofstream(std::string(folder) + "/connection-" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        connection->Shutdown();
    }
}
