#pragma once

// Checks of printf-style format texts that come from the game's data.
namespace VQMFormatDirectives
{
// True when the text holds exactly one directive and it converts a plain
// int (d, i, o, u, x, X, c, with flags, width and precision but no '*' and
// no length); "%%" is no directive.
bool HasOneIntegerDirective(const char* format);
} // namespace VQMFormatDirectives
