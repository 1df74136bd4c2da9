/*
 * Gives image formats one common shape, so that a caller can work with a codec through a table row
 * of function pointers and a GINSTANCE. Reading runs from open through info and read to close,
 * while writing runs from wopen through write to wclose, and an instance from one path must not be
 * passed to the other. The macros paste a codec's prefix onto the same nine suffixes, once for the
 * declarations and once for the row.
 */
#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

// One row of the codec table: the nine entry points of a codec.
struct GFUNCTIONS
{
    GABOUT* (*about)();
    int (*is)(GSTREAM* stream);
    int (*open)(GINSTANCE** instance, GSTREAM* stream, const char* name, bool flag);
    GINFO* (*info)(GINSTANCE* instance, int frame);
    int (*read)(GINSTANCE* instance, GINFO* info, char* pixels, int pitch);
    int (*close)(GINSTANCE* instance);
    int (*wopen)(GINSTANCE** instance, GSTREAM* stream, const char* name, int frames);
    int (*write)(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch);
    int (*wclose)(GINSTANCE* instance);
};

// Declares the nine entry points of the codec with the given prefix.
#define PICTAVO_DECLARE_CODEC(P)                                                                             \
    GABOUT* P##_about();                                                                                     \
    int P##_is(GSTREAM* stream);                                                                             \
    int P##_open(GINSTANCE** instance, GSTREAM* stream, const char* name, bool flag);                        \
    GINFO* P##_info(GINSTANCE* instance, int frame);                                                         \
    int P##_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch);                                 \
    int P##_close(GINSTANCE* instance);                                                                      \
    int P##_wopen(GINSTANCE** instance, GSTREAM* stream, const char* name, int frames);                      \
    int P##_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch);                          \
    int P##_wclose(GINSTANCE* instance);

// The row is filled by position, so the order here must match the members of GFUNCTIONS. Adding an
// entry point means changing the struct and both macros together.
#define PICTAVO_CODEC_ROW(P)                                                                                 \
    {                                                                                                        \
        P##_about, P##_is, P##_open, P##_info, P##_read, P##_close, P##_wopen, P##_write, P##_wclose         \
    }

// An argument beside ## is pasted without being expanded first, so this gives NULL_about even
// where NULL is itself a macro.
PICTAVO_DECLARE_CODEC(NULL)
PICTAVO_DECLARE_CODEC(FSH)
PICTAVO_DECLARE_CODEC(JPG)
PICTAVO_DECLARE_CODEC(PNG)
PICTAVO_DECLARE_CODEC(BMP)
PICTAVO_DECLARE_CODEC(TGA)
PICTAVO_DECLARE_CODEC(GIF)
