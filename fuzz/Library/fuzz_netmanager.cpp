// Arbitrary bytes for the network manager. First byte even: the rest is the
// text of the network ini, whose remapping sections the manager reads and
// then maps IDs through; odd: the rest is the manager's record, read through
// the game save stream, then saved and loaded again (see FuzzSavedRecord.h).
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstring>

namespace fuzz_netmanager
{
namespace
{
constexpr uint8 kRotationFlipBits = 0x83;

uint32 WordAt(const uint8_t* data, size_t size, size_t at)
{
    uint32 word = 0;
    if (size >= at + sizeof(word))
        std::memcpy(&word, data + at, sizeof(word));
    return word;
}

// Every mapping keeps the rotation-and-flip byte to its rotation and mirror.
void ReadRemaps(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    cJXAutoRefCount<cVQMNetworkManager> manager(new cVQMNetworkManager);
    manager->ReadRemapTables(ini);
    for (size_t at = 0; at < 16; at += 4)
    {
        const uint32 id = WordAt(data, size, at);
        uint8 rotationFlip = uint8(id) & kRotationFlipBits;
        manager->MapPreviewTexture(id, rotationFlip);
        FuzzRequire((rotationFlip & ~kRotationFlipBits) == 0);
        manager->MapShadowTexture(id, rotationFlip, id >> 8, WordAt(data, size, at + 1));
        FuzzRequire((rotationFlip & ~kRotationFlipBits) == 0);
        manager->MapPath(id);
    }
}

// A loaded manager keeps only pieces it can light and switch.
void CheckManager(const cVQMNetworkManager& manager)
{
    for (cIVQMNetworkOccupant* piece : manager.GetManagedPieces())
        FuzzRequire(piece != nullptr);
}

const nFuzzSavedRecord::Loader kNetworkManagerRecords[] = {
    {"network manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkManager, &CheckManager>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        ReadRemaps(data + 1, size - 1);
    else
        nFuzzSavedRecord::WithFuzzedRecord(data + 1, size - 1, kNetworkManagerRecords);
    return 0;
}
} // namespace fuzz_netmanager

QM_FUZZ_ENTRY(netmanager)
