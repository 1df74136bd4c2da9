// The PNG codec on arbitrary bytes.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_png
{
int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoPNG, data, size);
}
} // namespace fuzz_png

QM_FUZZ_ENTRY(png)
