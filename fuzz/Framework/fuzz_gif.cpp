// The GIF codec on arbitrary bytes.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_gif
{
int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoGIF, data, size);
}
} // namespace fuzz_gif

QM_FUZZ_ENTRY(gif)
