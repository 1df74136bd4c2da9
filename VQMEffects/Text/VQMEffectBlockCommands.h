#pragma once

class cVQMEffectsParser;

// The "effect" block: its head line, its component and event lines, and the
// "select" and "particleSequence" groups inside it.
void VQMRegisterEffectBlockCommands(cVQMEffectsParser& parser);
