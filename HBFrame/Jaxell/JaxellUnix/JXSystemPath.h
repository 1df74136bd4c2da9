#pragma once
#include <string>

class cIHBString;

// A UTF-8 path in the system code page, for the operating-system call only.
// Text the page cannot hold is passed on as it stands.
std::string JXSystemPath(const cIHBString& path);
