#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Ends the reader that feeds a stream slot. The game feeds no streams, so
// there is no reader to end.
void STREAM_kill(int32 stream);
