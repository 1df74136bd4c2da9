#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Ref-pack: the byte-oriented LZ77 stream of every compressed package record.
// A stream is a 5-byte header (magic 0x10FB, 24-bit big-endian size) followed
// by commands; the 0x11FB form carries three more header bytes before the size.
// The 0x90FB and 0x91FB forms, written for inputs of 2^24 bytes and more, have
// 4-byte size fields in place of the 3-byte ones.
// The encoder's choices are fixed, so the same input always gives the same
// stream.

// Largest input the 24-bit size field can describe, plus one.
inline constexpr long kRefPackSizeLimit = 0x1000000;

// The most bytes encoderef writes for n input bytes: header, literal runs of
// 112 bytes with their command bytes, and the end command.
inline constexpr long RefPackMaxEncodedLength(long n)
{
    return 5 + n + (n + 111) / 112 + 1;
}

// Writes only the command stream for n bytes of src at dst (which holds at
// least RefPackMaxEncodedLength(n) - 5 bytes) and returns its length, or 0
// when the work tables cannot be allocated.
long refpack(const uint8* src, long n, uint8* dst, bool quick);

// Writes the header and the command stream for n bytes; quick mode when quick
// is not null and *quick is not 0. Returns the bytes written, or 0 when n does
// not fit the size field or memory runs out: never a stream that lies.
long encoderef(const char* src, long n, char* dst, const int* quick);

// Decodes the stream of streamLength bytes into dst, which holds capacity
// bytes. Returns the stated size and stores the bytes read (magic to the last
// byte of the end command) in *consumed when it is not null. Returns -1 when
// the stream is malformed: it runs past its input, produces more than
// capacity or a size other than the stated one, or copies from before the
// start of the output. A null stream returns 0 and stores 0.
long decoderef(const char* stream, long streamLength, long* consumed, char* dst, long capacity);

// The stated uncompressed size, or -1 when the header does not fit in
// streamLength bytes.
long sizeref(const char* stream, long streamLength);
