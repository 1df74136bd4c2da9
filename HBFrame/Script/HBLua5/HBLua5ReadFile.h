#pragma once

class cIHBString;

// The whole text of a regular file of at most kHBLua5MaxScriptBytes. A
// script's chunk name may be any path, so anything else (a folder, a device,
// a pipe, a longer file) is refused without reading from it: false, and the
// text empty.
bool ReadFileIntoString(const cIHBString& path, cIHBString& out);
