#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;

// The process environment is never changed: the request is accepted and
// dropped. The result is true, the setter's "not done" answer.
bool JXSetEnvironmentVariable(const char* name, const char* value);

// The application's path: the running executable's folder followed by the
// application's name, "Quellmark 4", which stands where an application
// bundle would, so that the name and the folder split off it are the
// application's whatever the executable file is called. Empty when the
// executable cannot be found or the path does not fit the 1024-byte limit
// that callers rely on.
uint32 JXGetCurrentAppPath(cIHBString& out);

// Copies the path with a terminating NUL when its length is below size and
// answers the length; otherwise answers 0 and leaves buffer untouched.
uint32 JXGetCurrentAppPath(char* buffer, uint32 size);
