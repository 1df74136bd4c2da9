// The BMP codec on arbitrary bytes.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_bmp
{
int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoBMP, data, size);
}
} // namespace fuzz_bmp

QM_FUZZ_ENTRY(bmp)
