#pragma once

class cVQMEffectsParser;

// The effect text's top-level lines outside the description blocks: render
// properties, the name-to-ID tables, the bindings of effects to resource
// keys, test effects, message triggers, the camera and priority remaps.
void VQMRegisterTopLevelEffectCommands(cVQMEffectsParser& parser);
