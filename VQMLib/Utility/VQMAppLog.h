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
// Notes a part of the game this build lacks under its kind of note. Each is
// noted once, and all are written by VQMAppLogFlushAbsent, one line per
// kind, after the lines that tell the player what is missing.
void VQMAppLogAbsent(const char* kind, const char* what);
// The kind for parts and services of the game.
constexpr const char* kPartsAbsent = "Not available, skipped";
// The kind for classes of the game that cannot be made.
constexpr const char* kClassesAbsent = "Classes this game cannot make, skipped";
void VQMAppLogFlushAbsent();
