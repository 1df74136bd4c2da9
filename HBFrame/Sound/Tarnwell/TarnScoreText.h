#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/Tarnwell/tTarnScoreSettings.h"

class cTarnCell;

// The lines of a score's text form.
namespace nTarnScoreText
{
// The version after "version" on the first line, or 0 when the text does
// not begin with the word. Takes the line off the text.
uint32 ReadVersion(cJXString& text);
bool IsReadableVersion(uint32 version);
// The header's tab-led integers; fields the line lacks keep their values.
void ReadHeader(const cJXString& line, tTarnScoreSettings& settings);
// One cell line: its numbers, its file name (at most 255 bytes) and its
// exclusion points.
void ReadCell(const cJXString& line, uint32 version, cTarnCell& cell);
// True when the cell's file name says the position holds no cell.
bool NamesNoCell(const cJXString& name);
} // namespace nTarnScoreText
