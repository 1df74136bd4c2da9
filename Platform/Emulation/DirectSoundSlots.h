#pragma once
#include "Platform/Emulation/AudioQueueTypes.h"

class IDirectSoundBuffer_Mac;

// The process-wide tables of the DirectSound emulation: the bank of audio
// queues, the buffers by slot, and the sample memory kept per slot for the
// next buffer of that slot.
namespace DirectSoundSlots
{
constexpr int kQueueCount = 32;
constexpr int kBufferCount = 256;

AudioQueueRef& QueueEntry(int index);
IDirectSoundBuffer_Mac*& BufferEntry(int index);
// The first slot without a buffer, or -1.
int FirstEmptyBuffer();
// Empties the buffer table and frees the kept sample memory.
void ClearBuffers();
// The slot's sample memory for at least size bytes, rounded up to even: the
// block kept for the slot, samples included, when it is large enough, else a
// new zero-filled one.
uint8* PrepareMemory(int index, uint32 size);
} // namespace DirectSoundSlots
