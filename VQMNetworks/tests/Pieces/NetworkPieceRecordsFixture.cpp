#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"

#include <cstring>

namespace
{
// RecordBytes from the end of a record back to its fields.
constexpr size_t kOlderRecordFromEndToFlags = 4 + 4 + 12 + 8;
constexpr size_t kOlderRecordFromEndToPathInfo = 12 + 8;
} // namespace

// The piece's record as an older version would have kept it: the transform
// in the older layout for version 4, the flag word given (in the layout of
// that version) and, up to version 6, the overridden path's offsets.
RecordBytes NetworkPieceRecords::OlderRecord(const cVQMNetworkOccupant& piece, uint16 version, uint32 flags,
                                             float offsetX, float offsetZ)
{
    cJXMemOStream transform, legacy;
    const cQ3DTransform identity;
    transform << identity;
    Q3DTransformLegacySave(legacy, identity);
    const RecordBytes current = Written(piece);
    const size_t transformAt = 2 + OccupantRecordSize(piece);
    RecordBytes bytes(current.begin(), current.begin() + transformAt);
    bytes[0] = uint8(version);
    bytes[1] = 0;
    const RecordBytes& older = version == 4 ? legacy.GetBytes() : transform.GetBytes();
    bytes.insert(bytes.end(), older.begin(), older.end());
    bytes.insert(bytes.end(), current.begin() + transformAt + transform.GetBytes().size(), current.end());
    PutLe32(bytes, bytes.size() - kOlderRecordFromEndToFlags, flags);
    uint32 pathOverride = 0;
    std::memcpy(&pathOverride, &bytes[bytes.size() - kOlderRecordFromEndToFlags + 4], 4);
    if (version <= 6 && pathOverride)
    {
        uint32 words[2];
        std::memcpy(words, &offsetX, 4);
        std::memcpy(words + 1, &offsetZ, 4);
        RecordBytes offsets(8);
        PutLe32(offsets, 0, words[0]);
        PutLe32(offsets, 4, words[1]);
        bytes.insert(bytes.end() - kOlderRecordFromEndToPathInfo, offsets.begin(), offsets.end());
    }
    return bytes;
}
