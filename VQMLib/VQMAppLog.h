#pragma once

class cIHBString;

// Writes "note: path" in the application's log group. Before the log
// service runs (the first steps of start-up) the line waits, up to a
// bounded number of lines, until VQMAppLogFlushPending.
void VQMAppLogNote(const char* note, const cIHBString& path);
// The same at the errors level.
void VQMAppLogError(const char* note, const cIHBString& path);
// Writes the lines that waited: to the log when its service runs, else, as
// when start-up ends before the log exists, to the standard error.
void VQMAppLogFlushPending();
