// Key accelerator resources read from arbitrary bytes. Reading never fails;
// every binding it yields packs nothing beyond a 16-bit key code, the three
// modifiers and the key-up flag, registers into a table in ascending order,
// and is found there again by the key it names (unless that key is a modifier
// key, which key messages never hit).
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAcceleratorRes.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fuzz_keyaccelerators
{
namespace
{
constexpr uint32 kKeyCode = 0xFFFF;
constexpr uint32 kPackedBits = kKeyCode | cIHBWinKeyAccelerator::kShift | cIHBWinKeyAccelerator::kControl |
                               cIHBWinKeyAccelerator::kAlt | cIHBWinKeyAccelerator::kKeyUp;

class cCollectingTable : public cJXWinKeyAccelerator
{
public:
    using cJXWinKeyAccelerator::RegisterAccelerator;
    bool RegisterAccelerator(uint32 key, const cHBMessage& message) override
    {
        mBound.emplace_back(key, message);
        return cJXWinKeyAccelerator::RegisterAccelerator(key, message);
    }

    std::vector<std::pair<uint32, cHBMessage>> mBound;
};

void CheckBinding(cIHBWinKeyAccelerator& table, uint32 key, const cHBMessage& message)
{
    FuzzRequire((key & ~kPackedBits) == 0 && (key & kKeyCode) != 0);
    const uint32 keyCode = key & kKeyCode;
    const bool modifierKey = keyCode >= 0x10 && keyCode <= 0x12;
    cHBMessage bound;
    const bool hit = table.TestForAccelerator(keyCode, (key >> 16) & 0x7,
                                              (key & cIHBWinKeyAccelerator::kKeyUp) == 0, bound);
    FuzzRequire(hit == !modifierKey);
    FuzzRequire(!hit || bound == message);
    FuzzRequire(table.IsAcceleratorPresent(key, true, true));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord({}, nullptr, std::vector<uint8>(data, data + size)));
    cJXAutoRefCount<cJXWinKeyAcceleratorRes> resource(new cJXWinKeyAcceleratorRes);
    FuzzRequire(resource->SerialRead(*record));

    cJXAutoRefCount<cCollectingTable> table(new cCollectingTable);
    FuzzRequire(resource->RegisterResources(table));
    for (size_t i = 0; i < table->mBound.size(); ++i)
    {
        const auto& [key, message] = table->mBound[i];
        FuzzRequire(i == 0 || table->mBound[i - 1].first < key);
        CheckBinding(*table, key, message);
    }
    if (!table->mBound.empty())
    {
        uint32 keys[2] = {};
        uint32 count = 2;
        const uint32 total = table->GetKeysForAccelerator(table->mBound[0].second.mType, keys, count);
        FuzzRequire(total >= 1 && count == (total < 2 ? total : 2) && keys[0] == table->mBound[0].first);
    }
    return 0;
}
} // namespace fuzz_keyaccelerators

QM_FUZZ_ENTRY(keyaccelerators)
