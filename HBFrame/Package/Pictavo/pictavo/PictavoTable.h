#pragma once
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

// The codec table's dispatch: every function acts on the current codec, one
// process-wide index. Callers hold the codec lock from choosing a codec to
// the end of the call that uses it.

constexpr int kPictavoSlots = 48;

enum ePictavoCodec : int
{
    kPictavoNull = 0,
    kPictavoFSH = 1,
    kPictavoJPEG = 2,
    kPictavoPNG = 3,
    kPictavoBMP = 4,
    kPictavoTGA = 5,
    kPictavoGIF = 6,
};

int PICTAVO_count();
// An index outside the table selects codec 0.
void PICTAVO_set(int index);
int PICTAVO_get();
// Makes the codec owning the extension current and returns its index; 0 when
// none does. slot (when given) receives the extension slot that matched.
int PICTAVO_find(const char* extension, int* slot = nullptr);
GABOUT* PICTAVO_about();
int PICTAVO_is(GSTREAM* stream);
int PICTAVO_open(GINSTANCE** instance, GSTREAM* stream, const char* name, bool flag);
GINFO* PICTAVO_info(GINSTANCE* instance, int frame);
bool PICTAVO_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch);
bool PICTAVO_close(GINSTANCE* instance);
int PICTAVO_wopen(GINSTANCE** instance, GSTREAM* stream, const char* name, int frames);
bool PICTAVO_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch);
bool PICTAVO_wclose(GINSTANCE* instance);
