#pragma once

class cJXString;

// Adds a file at path as an output of the log service, named by the groups
// text, and lets through the groups that text lists: "name" for every line of
// the group, "5 name" for its lines below level 5, "all" (or "5 all") for
// every group. The file is replaced unless append is set; with noFlush it is
// not flushed after every line. False without the log service, when the file
// does not open or when an output of that name exists.
bool VQMCreateHBLog(const cJXString& path, const cJXString& groups, bool noFlush, bool append);
