#pragma once

class cJXString;
struct cHBPersistResourceKey;

// Making a new, empty resource in the folder of its group and giving its
// record the file name the developer chose.
namespace KZNewResourceFile
{
// Nothing happens for a key the resource manager already has or a group
// without a segment. The saved record's file takes the name (with the
// record's extension) unless a file of that name exists: that one is kept
// and the conflict logged. True when the resource was saved.
bool Create(const cHBPersistResourceKey& key, const cJXString& fileName);
// Moves the file to the same folder under the name and the file's own
// extension, never over an existing file; false (logged) when it cannot.
bool RenameBeside(const cJXString& path, const cJXString& fileName);
} // namespace KZNewResourceFile
