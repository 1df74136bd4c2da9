// The JPEG codec on arbitrary bytes.
#include "fuzz/PictavoFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzPictavoCodec(kPictavoJPEG, data, size);
}
