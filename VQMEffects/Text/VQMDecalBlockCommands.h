#pragma once

class cVQMEffectsParser;

// The "decal" block, which fills a decal description and stores it at "end".
void VQMRegisterDecalBlockCommands(cVQMEffectsParser& parser);
