#pragma once

class cVQMEffectsParser;

// The "shake", "light" and "sequence" blocks, each filling its description
// and storing it in the collection at "end".
void VQMRegisterShakeLightSequenceBlocks(cVQMEffectsParser& parser);
