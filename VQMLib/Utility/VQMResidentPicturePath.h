#pragma once

class cJXString;

// The file of a resident's picture: a path inside the residents' folder, or
// a name relative to it. Saved cities carry the path, so anything that could
// lead elsewhere (an absolute path outside the folder, a ".." component, no
// folder at all) gives false and no file.
bool VQMResidentPicturePath(const cJXString& folder, const cJXString& path, cJXString& out);
