#pragma once

class cVQMEffectsParser;

// "effectsResource", whose block saves what it describes as a packed effects
// resource when saving is on, and "loadResource", which merges one in.
void VQMRegisterEffectsResourceCommands(cVQMEffectsParser& parser);
