#pragma once

class cVQMEffectsParser;

// The "dynamicParticle" block, which fills a dynamic-particle description
// and stores it at "end".
void VQMRegisterDynamicParticleBlockCommands(cVQMEffectsParser& parser);
