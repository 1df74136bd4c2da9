/*
 * Hashes names into resource IDs; null counts as the empty name.
 */
#include "VQMLib/VQMResourceID.h"

#include "HBFrame/Jaxell/JXHash.h"

uint32 VQMGetResourceIDFromString(const char* text)
{
    return nJXHash::CRC24(text ? text : "", false) | 0xFF000000u;
}
