// The TGA codec on arbitrary bytes.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_tga
{
int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoTGA, data, size);
}
} // namespace fuzz_tga

QM_FUZZ_ENTRY(tga)
