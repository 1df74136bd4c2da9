#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <vector>

// One module bank of the audio-event engine: the bank resource's bytes,
// which the engine plays from in place, the key they came from, and the
// engine's handle of the bank.
struct cVQMAudioLYRASoundBank
{
    cHBPersistResourceKey key;
    std::vector<uint8> bytes;
    int32 handle = -1;
};
