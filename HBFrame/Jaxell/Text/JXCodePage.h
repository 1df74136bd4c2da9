#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;

// Code pages. Text inside the system is UTF-8; the other pages are met only
// where text leaves or enters it. Lengths and capacities count units of the
// page: bytes, except 16-bit units for page 16.
constexpr int32 kJXCodePageBytes = 0; // no interpretation; any 7-bit text is treated as this
constexpr int32 kJXCodePageUTF8 = 8;
constexpr int32 kJXCodePageUTF16 = 16; // machine byte order, no surrogate pairs
constexpr int32 kJXCodePageLatin1 = 28591;
constexpr int32 kJXCodePageSystem = -1;
constexpr int32 kJXCodePageFramework = -2;

int32 GetCurrentFrameworkCodePage();

// Computed once. If the process's character-type locale is still "C", it is
// taken from the environment first; the number-format locale is left alone,
// so number texts keep '.' as the decimal point.
int32 GetCurrentSystemCodePage();

// -1 becomes the system page and -2 the framework page; others are kept.
int32 ResolveCodePage(int32 page);

// The core converter. On entry dstLen is the capacity of dst in target units,
// on return the number written; the result counts the source units consumed,
// so a conversion is complete exactly when it equals srcLen. No NUL is
// written. Pairs without a rule return 0 and leave dstLen unchanged.
uint32 ConvertStringEncoding(const void* src, uint32 srcLen, int32 srcPage, void* dst, uint32& dstLen,
                             int32 dstPage);

// Converts source to page 16 and on to the target; all or nothing: srcLen, or
// 0 with dstLen 0.
uint32 ConvertStringEncoding_via_UTF16(const void* src, uint32 srcLen, int32 srcPage, void* dst,
                                       uint32& dstLen, int32 dstPage);

// Raw text in srcPage to UTF-8 in out; returns the source units consumed.
uint32 ConvertStringEncoding(const void* src, uint32 srcLen, int32 srcPage, cIHBString& out);

// The UTF-8 text of src into dst in dstPage; returns the bytes consumed.
uint32 ConvertStringEncoding(const cIHBString& src, void* dst, uint32& dstLen, int32 dstPage);

// src holds text in srcPage (never 16); out receives it in UTF-8. True when
// every source byte was converted. src and out may be the same string.
bool ConvertStringEncoding(const cIHBString& src, int32 srcPage, cIHBString& out);

// src holds UTF-8; out receives it in the 8-bit page dstPage. True when every
// source byte was converted. src and out may be the same string.
bool ConvertStringEncoding(const cIHBString& src, cIHBString& out, int32 dstPage);
