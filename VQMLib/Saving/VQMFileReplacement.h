#pragma once

class cIHBString;
class cJXString;

// Replacing a file so that a crash or a failed step at any moment leaves
// either the old file or the new one at its path, never a mix and never
// nothing. The new content is written to a temporary file in the same
// folder (a rename does not cross file systems), made durable, then renamed
// over the final path.

// An empty new file beside finalPath, named after it and hidden; false
// when the folder cannot take one.
bool VQMMakeTempFileBeside(const cIHBString& finalPath, cJXString& tempPath);
// Flushes the written file to the disk.
bool VQMSyncFile(const cIHBString& path);
// Renames tempPath over finalPath and flushes the folder that holds them.
bool VQMReplaceFile(const cIHBString& tempPath, const cIHBString& finalPath);
// Whether both paths name one existing file.
bool VQMIsSameFile(const cIHBString& first, const cIHBString& second);
