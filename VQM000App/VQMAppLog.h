#pragma once

class cIHBString;

// Writes "note: path" in the application's log group; nothing without the
// log service.
void VQMAppLogNote(const char* note, const cIHBString& path);
