#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBWin;
class cJXString;
struct cHBPersistResourceKey;

// The resource type of layout texts.
constexpr uint32 kScriptTextResourceType = 0x2026960B;

// Loads a text resource (type 0x2026960B): through the UI script service's
// resource factory when one is installed, which then decides alone, else
// from the resource manager.
bool LoadStringA(uint32 group, uint32 instance, cJXString& out);

// Stores the key's type, group and instance as 12 raw bytes under the
// window parameter; nothing without a window.
void SetResourceKeyParam(cIHBWin* window, uint32 parameter, const cHBPersistResourceKey& key);
