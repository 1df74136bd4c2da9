#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"

bool IDEC_is_idec(const void* data)
{
    const auto* bytes = static_cast<const uint8*>(data);
    return bytes != nullptr && bytes[0] == 0x47 && bytes[1] == 0x4D;
}

int64 IDECWorstCaseBytes(int width, int height)
{
    const int64 pixels = int64((width + 15) / 16 * 16) * ((height + 15) / 16 * 16);
    return 64 + pixels * 4;
}

int IDEC_encode(const ARGB*, char*, int, int, int, int, unsigned, int, int)
{
    return 0;
}
