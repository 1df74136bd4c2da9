#pragma once
#include "Platform/Emulation/DirectSoundTypes.h"

class IDirectSound;
class IUnknown;

// Makes the emulated device, holding one reference for the caller.
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, IUnknown* outer);
