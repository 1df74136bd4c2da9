// Arbitrary bytes as work for the game's sound in space: the first byte
// picks a mode, whose header describes what the rest of the bytes become.
#include "fuzz/FuzzEntry.h"
#include "fuzz/Library/FuzzAudioListenerTuning.h"
#include "fuzz/Library/FuzzAudioPlaylists.h"
#include "fuzz/Library/FuzzAudioScapeOperations.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <iterator>

namespace fuzz_audioscape
{
namespace
{
using tMode = void (*)(cFuzzByteReader&);
// One row a mode.
constexpr tMode kModes[] = {
    &operations::Run,
    &listener::Run,
    &playlists::Run,
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    kModes[bytes.Next<uint8_t>() % std::size(kModes)](bytes);
    return 0;
}
} // namespace fuzz_audioscape

QM_FUZZ_ENTRY(audioscape)
