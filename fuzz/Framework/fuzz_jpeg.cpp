// The JPEG codec on arbitrary bytes.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_jpeg
{
int TestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoJPEG, data, size);
}
} // namespace fuzz_jpeg

QM_FUZZ_ENTRY(jpeg)
