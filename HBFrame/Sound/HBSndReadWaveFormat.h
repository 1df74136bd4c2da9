#pragma once
#include "HBFrame/Sound/tHBSndWaveFormat.h"

class cJXIStream;

// Reads the PCM fields of a wave format, 16 bytes as RIFF/WAVE stores them,
// from tag to bits per sample; the extra size and the spare bytes are left
// as they were. False when the stream runs out first.
bool HBSndReadWaveFormat(cJXIStream& stream, tHBSndWaveFormat& format);
