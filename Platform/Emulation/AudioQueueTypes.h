#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cAudioQueue;

// The audio-queue calls the DirectSound emulation is written against, with
// the system's names, over this platform's own queues.
using OSStatus = int32;
using AudioQueueRef = cAudioQueue*;
using AudioQueueParameterID = uint32;
using AudioQueuePropertyID = uint32;

constexpr OSStatus kAudioQueueNoErr = 0;
constexpr OSStatus kAudioQueueErr_InvalidBuffer = -66687;
constexpr OSStatus kAudioQueueErr_InvalidParameter = -66675;
constexpr OSStatus kAudioQueueErr_InvalidQueueType = -66673;
constexpr OSStatus kAudioQueueErr_BufferEmpty = -66686;
constexpr OSStatus kAudioQueueErr_InvalidProperty = -66683;

constexpr uint32 kAudioFormatLinearPCM = 0x6C70636D; // 'lpcm'
constexpr uint32 kAudioFormatFlagIsSignedInteger = 0x4;
constexpr uint32 kAudioFormatFlagIsPacked = 0x8;

constexpr AudioQueueParameterID kAudioQueueParam_Volume = 1;
constexpr AudioQueueParameterID kAudioQueueParam_Pan = 13;
constexpr AudioQueuePropertyID kAudioQueueProperty_EnableTimePitch = 0x715F7470; // 'q_tp'

struct AudioStreamBasicDescription
{
    double mSampleRate;
    uint32 mFormatID;
    uint32 mFormatFlags;
    uint32 mBytesPerPacket;
    uint32 mFramesPerPacket;
    uint32 mBytesPerFrame;
    uint32 mChannelsPerFrame;
    uint32 mBitsPerChannel;
    uint32 mReserved;
};

struct AudioQueueBuffer
{
    uint32 mAudioDataBytesCapacity;
    void* mAudioData;
    uint32 mAudioDataByteSize;
    void* mUserData;
};
using AudioQueueBufferRef = AudioQueueBuffer*;

// Run when the queue has played a buffer through; the buffer may be filled
// and enqueued again from inside.
using AudioQueueOutputCallback = void (*)(void* userData, AudioQueueRef queue, AudioQueueBufferRef buffer);
