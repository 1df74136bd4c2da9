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
// Notes a part of the game that is not built yet under its kind of note
// ("Not available yet, skipped"). Each is noted once, and all are written by
// VQMAppLogFlushNotYet, one line per kind, after the lines that tell the
// player what is missing.
void VQMAppLogNotYet(const char* kind, const char* what);
// The kind for classes of the game that cannot be made yet.
constexpr const char* kClassesNotYet = "Classes that cannot be made yet, skipped";
void VQMAppLogFlushNotYet();
