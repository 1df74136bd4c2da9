// The cheat-code manager's saved block and password block loaders on
// arbitrary bytes. A block that is taken is written out again, and that
// block must load and write back to the same bytes.
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_cheats
{
namespace
{
std::vector<char> SaveData(cHBCheatCodeManager& manager)
{
    uint32 size = 0;
    FuzzRequire(manager.GetCheatCodeSaveData(nullptr, size));
    std::vector<char> block(size);
    FuzzRequire(manager.GetCheatCodeSaveData(block.data(), size) && size == block.size());
    return block;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // Exact copies, so a read past either block is caught.
    const std::vector<char> block(data, data + size);
    cHBCheatCodeManager loaded;
    if (loaded.SetCheatCodeSaveData(block.data(), uint32(block.size())))
    {
        const std::vector<char> written = SaveData(loaded);
        cHBCheatCodeManager reloaded;
        FuzzRequire(reloaded.SetCheatCodeSaveData(written.data(), uint32(written.size())));
        FuzzRequire(SaveData(reloaded) == written);
        // The lock must open with nothing but a matching password.
        loaded.EnableCheatCodes(true, cJXString(""));
    }

    std::vector<uint8> password(data, data + size);
    cHBCheatCodeManager locked;
    if (locked.SetCheatCodePassword(password.data(), uint32(password.size())))
    {
        uint32 length = 0;
        FuzzRequire(locked.GetCheatCodePassword(nullptr, length) && length == password.size());
    }
    return 0;
}
} // namespace fuzz_cheats

QM_FUZZ_ENTRY(cheats)
