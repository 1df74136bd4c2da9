/*
 * Forwards audio-queue calls to cAudioQueue objects, whose address serves as the handle. Each call
 * that takes a queue rejects a null one before using it, and otherwise passes on the object's own
 * result or reports success. Creation alone reads the shared mixer override, so a queue stays with
 * the mixer it was made with.
 */
#include "Platform/Emulation/AudioQueue.h"

#include "Platform/Emulation/cAudioQueue.h"
#include "Platform/Sound/cSndAudioOutput.h"

#include <atomic>
#include <memory>

namespace
{
// Null means the process's audio output. Atomic, so it can be set and read from different threads.
std::atomic<cSndAudioMixer*> sMixer{nullptr};
} // namespace

// The unnamed parameters are accepted and ignored.
OSStatus AudioQueueNewOutput(const AudioStreamBasicDescription* format, AudioQueueOutputCallback callback,
                             void* userData, void*, const void*, uint32, AudioQueueRef* queue)
{
    if (format == nullptr || callback == nullptr || queue == nullptr)
        return kAudioQueueErr_InvalidParameter;
    // Read once, so the null test and the later dereference see the same pointer.
    cSndAudioMixer* mixer = sMixer;
    // The output singleton is touched only when no mixer was set; with one set, output stays null.
    cSndAudioOutput* output = mixer == nullptr ? &cSndAudioOutput::Instance() : nullptr;
    auto made = std::make_unique<cAudioQueue>(*format, callback, userData,
                                              output != nullptr ? output->Mixer() : *mixer, output);
    // A rejected queue is destroyed by its unique_ptr, and the caller's handle is left unwritten.
    if (!made->IsValid())
        return kAudioQueueErr_InvalidQueueType;
    *queue = made.release();
    return kAudioQueueNoErr;
}

OSStatus AudioQueueStart(AudioQueueRef queue, const void*)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->Start();
}

OSStatus AudioQueueStop(AudioQueueRef queue, bool)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->Stop();
}

OSStatus AudioQueueFlush(AudioQueueRef queue)
{
    // Every enqueued buffer is already in line to play.
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : kAudioQueueNoErr;
}

OSStatus AudioQueueReset(AudioQueueRef queue)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->Reset();
}

// Deletes the queue whatever the flag says; the handle must not be used afterwards.
OSStatus AudioQueueDispose(AudioQueueRef queue, bool)
{
    if (queue == nullptr)
        return kAudioQueueErr_InvalidParameter;
    delete queue;
    return kAudioQueueNoErr;
}

OSStatus AudioQueueAllocateBuffer(AudioQueueRef queue, uint32 capacity, AudioQueueBufferRef* buffer)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->AllocateBuffer(capacity, buffer);
}

OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer, uint32, const void*)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->Enqueue(buffer);
}

OSStatus AudioQueueSetParameter(AudioQueueRef queue, AudioQueueParameterID parameter, float value)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->SetParameter(parameter, value);
}

OSStatus AudioQueueGetParameter(AudioQueueRef queue, AudioQueueParameterID parameter, float* value)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->GetParameter(parameter, value);
}

OSStatus AudioQueueSetProperty(AudioQueueRef queue, AudioQueuePropertyID property, const void* data,
                               uint32 size)
{
    return queue == nullptr ? kAudioQueueErr_InvalidParameter : queue->SetProperty(property, data, size);
}

// Affects queues made from now on; null restores the default.
void MacAudioQueueUseMixer(cSndAudioMixer* mixer)
{
    sMixer = mixer;
}
