/*
 * Makes ending a stream's reader a call without effect.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndstreamreader.h"

void STREAM_kill(int32) {}
