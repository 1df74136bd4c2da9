#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// Path texts are UTF-8 with '/' as the only separator; folder texts end with
// '/'. There are no drives or volumes, so every drive part is empty.

// C part buffers hold 255 bytes and a NUL; longer parts are cut.
constexpr uint32 kJXPathPartSize = 256;
// The most bytes a full path may have while it is built.
constexpr uint32 kJXFullPathSize = 512;

// Folder up to and including the last '/', name up to its last '.', and the
// extension from that dot, dot included. Only drive must not be null.
void Splitpath(const char* path, char* drive, char* folder, char* name, char* extension);
void Splitpath(const cJXString& path, cJXString* drive, cJXString* folder, cJXString* name,
               cJXString* extension);

// Cuts a folder path into pieces from its end, last folder first, each ending
// in '/'. count is the most pieces wanted on entry and the pieces made on
// return; the last piece allowed takes the whole rest of the path.
bool SplitDirectory(const char* path, char (*pieces)[kJXPathPartSize], int& count);
// As above, but the rest of the path beyond count pieces lands in the last
// string in its natural order, without a leading '/'. count must be at least 1.
bool SplitDirectory(const cJXString& path, cJXString* pieces, int& count);

// Joins relative to base and removes "." and ".." components. Fails when a
// ".." would climb out of the first component, or when the result does not fit
// in size bytes. With out null, the result is allocated with malloc for the
// caller to free.
char* Fullpath(char* out, const char* relative, unsigned long size, const char* base);
// As above, against the current working folder; an absolute path stands alone.
char* Fullpath(char* out, const char* relative, unsigned long size);
// An absent base counts as empty.
bool Fullpath(cJXString& out, const cJXString& relative, const cJXString* base);
bool Fullpath(cJXString& out, const cJXString& relative);

// Starts at the root and holds no component beginning with a dot.
bool IsFullPath(const cJXString& path);
// A full path as it is; anything else through Fullpath, against base when given.
bool ResolvePath(cJXString& out, const cJXString& path, const cJXString* base);

// The file-system argument is kept for callers and not used.
bool IsFileNameValid(const cJXString& name, const cJXString* fileSystem = nullptr);
// A name that is safe as one entry of a folder: never a separator, a control
// character, "." or "..". Always true.
bool MakeFileNameValid(const cJXString& name, cJXString& out, const cJXString* fileSystem = nullptr);

// Whole-text match: '*' any run of bytes, '?' exactly one byte.
bool MatchPattern(const char* text, const char* pattern);
bool WildcardMatch(const cJXString& text, const cJXString& pattern, bool caseSensitive);

// Paths written for another platform use '\' between folders; each one
// becomes '/' in place, so the length never changes. in and out may be the
// same string.
void VQMAdjustPathSeparatorsForPlatform(const cJXString& in, cJXString& out);
