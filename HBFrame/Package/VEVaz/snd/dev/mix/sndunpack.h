#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"

// The unpacker table, indexed by a format's group plus its feed kind (0
// one-shot, 1 looping, 2 packet-fed).
int32 SNDMIX_unpackgroup(int32 format);
void SNDMIX_fillunpackers(SNDUNPACKER* table);
// The PCM stages; the XA and speech stages enter themselves likewise.
void MIXI_initunpackpcm(SNDUNPACKER* table);
void MIXI_initunpackxa(SNDUNPACKER* table);
void MIXI_initunpackmt(SNDUNPACKER* table);
// A stand-alone unpacker over a whole sample (looping when loop end > 0,
// packet-fed without data); null when the table has none. Free it with
// SFILTER_freechain. Its position query goes to curframe when given.
SFILTER* SNDI_unpackallinit(const uint8* data, uint32 bytes, int32 format, uint32 length, uint32 loopstart,
                            uint32 loopend, int32 voice, SNDFRAMEFN* curframe = nullptr);
// Little-endian 16-bit sample i of data.
float SNDI_sample16(const uint8* data, uint32 index);
// A packet-fed pull that produced done of frames: 0 when nothing came, else
// the rest cleared and every frame reported.
int32 SNDI_endpacketpull(float* block, int32 done, int32 frames);
// Clears frames from..to of a block.
void SNDI_clear(float* block, int32 from, int32 to);
