// Arbitrary bytes as the bridge specialization text of a design with spans
// 2 to 100; the first byte picks one or two pieces per step. Whatever the
// text, only spans the design allows are specialised, each within the piece
// cap and with its first level.
#include "VQMNetworks/Rules/cBridgeSpecializationParser.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz_bridgespec
{
int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<cVQMNetworkBridgeTypeInfo> designs(1);
    designs[0].mID = 1;
    designs[0].mMinSpan = 2;
    designs[0].mMaxSpan = 100;
    const uint32 piecesPerStep = 1 + (data[0] & 1);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    cBridgeSpecializationParser(text, designs, piecesPerStep).ParseFile();
    for (const auto& [length, specialization] : designs[0].mLengthSpecializations)
    {
        FuzzRequire(length >= 2 && length <= 100);
        FuzzRequire(specialization.mPieces.size() <= cBridgeSpecializationParser::kMaxPieces);
        FuzzRequire(!specialization.mLevels.empty());
    }
    return 0;
}
} // namespace fuzz_bridgespec

QM_FUZZ_ENTRY(bridgespec)
