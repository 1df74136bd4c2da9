/*
 * Declares the plain records and constants that the emulated DirectSound interfaces exchange with
 * their callers. Records that start with dwSize carry their own byte size, which lets a callee
 * reject a mismatched layout. Field order and widths are part of the interface, and static_asserts
 * pin the sizes of three records.
 */
#pragma once
#include "Platform/ZTK/ZTKCOMTypes.h"

// The DirectSound 8 records, flags and result codes the emulation keeps,
// with their public names and layouts.
using DWORD = uint32;
using LONG = int32;
using D3DVALUE = float;

// Zero is success; the failure codes below all have the top bit set.
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x80000002);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80000003);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80000004);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000A);

// Single bits, to be combined with OR in dwFlags.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr DWORD DSBCAPS_STATIC = 0x2;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x4;
constexpr DWORD DSBCAPS_CTRL3D = 0x10;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x8000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

// Shares the value 0x1 with the lock flag below; the two belong to different calls and must not be
// mixed.
constexpr DWORD DSBPLAY_LOOPING = 0x1;
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x1;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x2;

constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x2;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;

constexpr DWORD DSCAPS_EMULDRIVER = 0x20;
// The apply argument of the 3D setters. The emulated 3D buffer rejects values above DS3D_DEFERRED,
// so that has to remain the highest.
constexpr DWORD DS3D_IMMEDIATE = 0;
constexpr DWORD DS3D_DEFERRED = 1;
constexpr uint16 WAVE_FORMAT_PCM = 1;
// The largest buffer DirectSound makes.
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

#pragma pack(push, 1)
// Packed to single bytes: the fields add up to 18, where ordinary alignment would pad the record
// to 20.
struct WAVEFORMATEX
{
    uint16 wFormatTag;
    uint16 nChannels;
    DWORD nSamplesPerSec;
    // For PCM, the sample rate times nBlockAlign: 44100 times 4 is 176400.
    DWORD nAvgBytesPerSec;
    // Bytes in one frame over all channels: 2 channels of 16 bits make 4.
    uint16 nBlockAlign;
    uint16 wBitsPerSample;
    uint16 cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct DSBUFFERDESC
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    // A pointer, so the record's size depends on the platform's pointer width.
    WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

struct DSCAPS
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwMinSecondarySampleRate;
    DWORD dwMaxSecondarySampleRate;
    DWORD dwPrimaryBuffers;
    DWORD dwMaxHwMixingAllBuffers;
    DWORD dwMaxHwMixingStaticBuffers;
    DWORD dwMaxHwMixingStreamingBuffers;
    DWORD dwFreeHwMixingAllBuffers;
    DWORD dwFreeHwMixingStaticBuffers;
    DWORD dwFreeHwMixingStreamingBuffers;
    DWORD dwMaxHw3DAllBuffers;
    DWORD dwMaxHw3DStaticBuffers;
    DWORD dwMaxHw3DStreamingBuffers;
    DWORD dwFreeHw3DAllBuffers;
    DWORD dwFreeHw3DStaticBuffers;
    DWORD dwFreeHw3DStreamingBuffers;
    DWORD dwTotalHwMemBytes;
    DWORD dwFreeHwMemBytes;
    DWORD dwMaxContigFreeHwMemBytes;
    DWORD dwUnlockTransferRateHwBuffers;
    DWORD dwPlayCpuOverheadSwBuffers;
    DWORD dwReserved1;
    DWORD dwReserved2;
};

struct DSBCAPS
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwUnlockTransferRate;
    DWORD dwPlayCpuOverhead;
};

// Code builds this with braces as {x, y, z}, so the order of the fields matters.
struct D3DVECTOR
{
    float x;
    float y;
    float z;
};

// The 3D buffer keeps its whole state in one of these and copies it in one piece, after checking
// dwSize.
struct DS3DBUFFER
{
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    DWORD dwInsideConeAngle;
    DWORD dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG lConeOutsideVolume;
    // Both distances enter the distance gain together with vPosition.
    D3DVALUE flMinDistance;
    D3DVALUE flMaxDistance;
    DWORD dwMode;
};
static_assert(sizeof(DS3DBUFFER) == 64);

// The same 64 bytes as DS3DBUFFER, so a size check can't tell the two records apart.
struct DS3DLISTENER
{
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    D3DVALUE flDistanceFactor;
    D3DVALUE flRolloffFactor;
    D3DVALUE flDopplerFactor;
};
static_assert(sizeof(DS3DLISTENER) == 64);

// Interface ids are matched by value, so each byte counts.
constexpr GUID IID_IDirectSound3DBuffer = {
    0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr GUID IID_IDirectSound3DListener = {
    0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
constexpr GUID IID_IDirectSoundBuffer8 = {
    0x6825A449, 0x7524, 0x4D82, {0x92, 0x0F, 0x50, 0xE3, 0x6A, 0xB3, 0xAB, 0x1E}};
