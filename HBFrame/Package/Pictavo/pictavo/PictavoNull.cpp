#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"

// The codec of free table slots: it knows no format and answers 0 to all.
GABOUT* NULL_about()
{
    return GNewAbout({0x4E554C4C, 0x00001000, 0, 0, 0, 0, {}, "0", "Null", "", "", 0});
}

int NULL_is(GSTREAM*)
{
    return 0;
}

int NULL_open(GINSTANCE**, GSTREAM*, const char*, bool)
{
    return 0;
}

GINFO* NULL_info(GINSTANCE*, int)
{
    return nullptr;
}

int NULL_read(GINSTANCE*, GINFO*, char*, int)
{
    return 0;
}

int NULL_close(GINSTANCE*)
{
    return 0;
}

int NULL_wopen(GINSTANCE**, GSTREAM*, const char*, int)
{
    return 0;
}

int NULL_write(GINSTANCE*, const GINFO*, char*, int)
{
    return 0;
}

int NULL_wclose(GINSTANCE*)
{
    return 0;
}
