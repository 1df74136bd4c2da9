/*
 * Fills the format field by field in stream order; the && chain stops at the first failed read,
 * leaving earlier fields set and later ones untouched.
 */
#include "HBFrame/Sound/HBSndReadWaveFormat.h"

#include "HBFrame/Jaxell/Files/cJXIStream.h"

bool HBSndReadWaveFormat(cJXIStream& stream, tHBSndWaveFormat& format)
{
    return stream.GetUint16(format.formatTag) && stream.GetUint16(format.channels) &&
           stream.GetUint32(format.samplesPerSecond) && stream.GetUint32(format.averageBytesPerSecond) &&
           stream.GetUint16(format.blockAlign) && stream.GetUint16(format.bitsPerSample);
}
