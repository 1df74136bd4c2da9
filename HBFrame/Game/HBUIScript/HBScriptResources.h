#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBString;
class cIHBWin;
class cJXString;
struct cHBPersistResourceKey;

// The resource types of layout texts and images.
constexpr uint32 kScriptTextResourceType = 0x2026960B;
constexpr uint32 kScriptImageResourceType = 0x856DDBAC;

// Window parameters the layout reader leaves for the layout writer: font
// slot n and image slot n are these IDs plus n; the auto-fit parameter is a
// bool telling whether the tag had "autofit".
constexpr uint32 kParamFontSlot = 0xFAA3BE85;
constexpr uint32 kParamImageSlot = 0xDAA3B860;
constexpr uint32 kParamAutoFit = 0xDACF8F9C;
// The families' own records for the writer: image keys (12-byte resource
// keys), a button's tip text key, and group-and-instance arrays for a
// button's sounds and an option group's caption text.
constexpr uint32 kParamValueImageKey = 0x6B4BCBD4; // slider and scroll bar
constexpr uint32 kParamSpinnerImageKey = 0x8BD1333A;
constexpr uint32 kParamHScrollImageKey = 0x8B4BFEFC; // text editor
constexpr uint32 kParamVScrollImageKey = 0x8B4BFEFD;
constexpr uint32 kParamBtnImageKey = 0x2B343BEC;
constexpr uint32 kParamTipTextKey = 0x2B340FFE;
constexpr uint32 kParamClickSound = 0x0A5BE39D;
constexpr uint32 kParamUpSound = 0x4A5BE2F8;
constexpr uint32 kParamCaptionTextKey = 0x4A4AF4AC; // option group

// Loads a text resource (type 0x2026960B): through the UI script service's
// resource factory when one is installed, which then decides alone, else
// from the resource manager.
bool LoadStringA(uint32 group, uint32 instance, cJXString& out);

// Stores the key's type, group and instance as 12 raw bytes under the
// window parameter; nothing without a window.
void SetResourceKeyParam(cIHBWin* window, uint32 parameter, const cHBPersistResourceKey& key);

// The image (type 0x856DDBAC) as a buffer with one reference for the
// caller, or null: through the UI script service's resource factory when one
// is installed, which then decides alone, else from the resource manager.
cIHBBuffer* LoadBuffer(uint32 group, uint32 instance);

// Group and instance as 8 raw bytes under the window parameter.
void SetGroupInstanceParam(cIHBWin* window, uint32 parameter, uint32 group, uint32 instance);

// Font slot n of the window: the font's number or its name. The font itself
// is the caller's to apply.
void SetHBWinFont(cIHBWin* window, uint32 font, uint32 slot);
void SetHBWinFont(cIHBWin* window, const cIHBString& font, uint32 slot);
// Image slot n of the window: the image's group and instance.
void SetHBWinImage(cIHBWin* window, uint32 group, uint32 instance, uint32 slot);
