#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cJXString;

// A resident's picture: the image resource of the bitmap ID when it is not
// 0, else the file the path names inside the residents' folder. False only
// when no image factory is there to read a file; a picture that cannot be
// found leaves picture empty.
bool VQMLoadResidentPicture(uint32 bitmapID, const cJXString& path, cJXAutoRefCount<cIHBBuffer>& picture);
