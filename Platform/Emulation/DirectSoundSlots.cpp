/*
 * Keeps the process-wide tables of queues, buffers and sample memory. Buffers and memory share one
 * slot index, and a slot's memory outlives its buffer so it can be reused.
 */
#include "Platform/Emulation/DirectSoundSlots.h"

#include <array>
#include <memory>

namespace
{
struct sSlotMemory
{
    std::unique_ptr<uint8[]> block;
    uint32 size = 0;
};

std::array<AudioQueueRef, DirectSoundSlots::kQueueCount> s_AudioQueueBank{};
std::array<IDirectSoundBuffer_Mac*, DirectSoundSlots::kBufferCount> s_SoundBuffers{};
std::array<sSlotMemory, DirectSoundSlots::kBufferCount> sBuffers;
} // namespace

// Returns a reference, so callers assign entries through it. at() throws on an index out of range,
// negative ones included.
AudioQueueRef& DirectSoundSlots::QueueEntry(int index)
{
    return s_AudioQueueBank.at(static_cast<size_t>(index));
}

IDirectSoundBuffer_Mac*& DirectSoundSlots::BufferEntry(int index)
{
    return s_SoundBuffers.at(static_cast<size_t>(index));
}

int DirectSoundSlots::FirstEmptyBuffer()
{
    for (int index = 0; index < kBufferCount; ++index)
        if (s_SoundBuffers[static_cast<size_t>(index)] == nullptr)
            return index;
    return -1;
}

// Forgets the buffer pointers without releasing the objects; pointers from PrepareMemory become
// invalid.
void DirectSoundSlots::ClearBuffers()
{
    s_SoundBuffers.fill(nullptr);
    for (sSlotMemory& memory : sBuffers)
        memory = sSlotMemory{};
}

uint8* DirectSoundSlots::PrepareMemory(int index, uint32 size)
{
    // 5 becomes 6, while 6 stays 6.
    const uint32 even = (size + 1) & ~1u;
    sSlotMemory& memory = sBuffers.at(static_cast<size_t>(index));
    if (!memory.block || memory.size < even)
    {
        // Growing frees the old block, so earlier pointers to it dangle and its samples are lost.
        memory.block = std::make_unique<uint8[]>(even);
        memory.size = even;
    }
    return memory.block.get();
}
