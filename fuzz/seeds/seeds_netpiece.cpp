// Seeds of the network piece records' target: a plain piece's record of each
// version the pieces read, model and bridge pieces' records of both of
// theirs, and an unlinked tunnel mouth's record.
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordSamples.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"
#include "VQMNetworks/tests/Pieces/NetworkTunnelEntranceFixture.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"
#include "fuzz/seeds/cFuzzSeedWorld.h"

#include <string>
#include <utility>

namespace seeds_netpiece
{
namespace
{
class cNetworkPieceSeeds : public cFuzzSeedWorld<NetworkPieceRecords>
{
public:
    // Every version is made from the same piece. OlderRecord rebuilds the records of versions 4 to
    // 7, and Written gives version 8 as the piece itself writes it, so a new version moves both
    // the loop's end and this test.
    void WriteVersions(const cFuzzSeedFolder& folder)
    {
        Piece piece = RichPiece();
        for (uint16 version = 4; version <= 8; ++version)
            folder.Write("version" + std::to_string(version),
                         version == 8 ? Written(*piece) : OlderRecord(*piece, version, 0x0881, 4, -4));
    }

    void WriteModelPieces(const cFuzzSeedFolder& folder)
    {
        // Each piece is written once and only its bytes are kept. AsVersion3 derives the older
        // record from those same bytes, so a change to a sample piece reaches both of its seeds.
        const RecordBytes model = Written(*RichPrebuiltPiece());
        const RecordBytes bridge = Written(*RichBridgePiece());
        const std::pair<std::string, RecordBytes> seeds[] = {{"model-version4", model},
                                                             {"model-version3", AsVersion3(model)},
                                                             {"bridge-version4", bridge},
                                                             {"bridge-version3", AsVersion3(bridge)}};
        for (const auto& [name, record] : seeds)
            folder.Write(name, record);
    }
};

class cTunnelMouthSeeds : public cFuzzSeedWorld<NetworkTunnelEntrance>
{
public:
    // What MakeMouth returns lives until the end of the whole expression, so the mouth still
    // exists while it is written.
    void Write(const cFuzzSeedFolder& folder) { folder.Write("tunnel-version2", Written(*MakeMouth())); }
};
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    // Each statement builds a temporary of its own and destroys it at the semicolon, so nothing
    // one group does to its fixture's world reaches the next.
    cNetworkPieceSeeds().WriteVersions(folder);
    cNetworkPieceSeeds().WriteModelPieces(folder);
    cTunnelMouthSeeds().Write(folder);
}
} // namespace seeds_netpiece

QM_FUZZ_SEEDS_ENTRY(netpiece)
