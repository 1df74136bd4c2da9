#pragma once
#include "Platform/Emulation/AudioQueueTypes.h"

class cSndAudioMixer;

// The audio-queue calls of the DirectSound emulation. A queue's buffers play
// on the process's audio output (a null sink at the same pace when there is
// no device); its callback runs on the output's thread.
OSStatus AudioQueueNewOutput(const AudioStreamBasicDescription* format, AudioQueueOutputCallback callback,
                             void* userData, void* runLoop, const void* runLoopMode, uint32 flags,
                             AudioQueueRef* queue);
OSStatus AudioQueueStart(AudioQueueRef queue, const void* startTime);
// Immediate or not, playback ends at once.
OSStatus AudioQueueStop(AudioQueueRef queue, bool immediate);
OSStatus AudioQueueFlush(AudioQueueRef queue);
OSStatus AudioQueueReset(AudioQueueRef queue);
OSStatus AudioQueueDispose(AudioQueueRef queue, bool immediate);
OSStatus AudioQueueAllocateBuffer(AudioQueueRef queue, uint32 capacity, AudioQueueBufferRef* buffer);
OSStatus AudioQueueEnqueueBuffer(AudioQueueRef queue, AudioQueueBufferRef buffer, uint32 packetDescriptions,
                                 const void* descriptions);
OSStatus AudioQueueSetParameter(AudioQueueRef queue, AudioQueueParameterID parameter, float value);
OSStatus AudioQueueGetParameter(AudioQueueRef queue, AudioQueueParameterID parameter, float* value);
OSStatus AudioQueueSetProperty(AudioQueueRef queue, AudioQueuePropertyID property, const void* data,
                               uint32 size);

// The mixer new queues play into: the process's audio output by default
// (null). Tests give a mixer of their own and pull it at their own pace.
void MacAudioQueueUseMixer(cSndAudioMixer* mixer);
