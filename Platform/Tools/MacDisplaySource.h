#pragma once

class cMacDisplaySource;

namespace MacDisplay
{
// Puts the source the display code asks in place; null restores SDL's.
void UseDisplaySource(cMacDisplaySource* source);
} // namespace MacDisplay
