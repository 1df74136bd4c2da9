#pragma once

class cVQMEffectsParser;

// The "particles" block: its head line naming the system (and a base to
// start from) and the lines that fill its description.
void VQMRegisterParticleBlockCommands(cVQMEffectsParser& parser);
