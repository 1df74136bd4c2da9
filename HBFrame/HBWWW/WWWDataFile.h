#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <string>
#include <string_view>

class cJXString;

// The settings files the web system keeps (the cookie data file and the
// cache index) are built whole in memory and put in place in one step, so an
// interrupted write leaves the previous file intact.

// Appends a "[name]" header line.
void AppendWWWDataSection(std::string& text, std::string_view name);
// Appends a "key = value" line; false, appending nothing, when the value would
// not read back as it stands (a line break, blanks at either end, empty).
bool AppendWWWDataEntry(std::string& text, std::string_view key, std::string_view value);
// Replaces the file at path with text, readable by the player alone.
bool WriteWWWDataFile(const cJXString& path, const std::string& text);
// Every entry of the section, keyed by its lower-cased key; false when the
// file cannot be read.
bool ReadWWWDataSection(const cJXString& path, const char* section, std::map<std::string, std::string>& out);
// A decimal number that fills the whole text (a sign only when allowed),
// within the 32 bits of its type; false otherwise.
bool ParseWWWDecimal(std::string_view text, bool allowSign, int64& out);
