#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFile;
class cIHBString;
class cIHBUnknown;
class cIKZProperty;
struct cHBPersistResourceKey;
struct cProcessMemInfo;

// The game's value, text, folder, resource and message helpers.

// The processor's floating-point settings need nothing on this platform.
void VQMSetupFPU();

// Money in the current language's form, with the game's currency sign.
void VQMMakeMoneyString(int64 amount, cIHBString& out);
// format holds one f, e or g conversion, as the language formatting takes it.
void VQMMakeFormattedMoneyString(double amount, cIHBString& out, const cIHBString& format);

// Cuts text to at most maxBytes bytes of whole UTF-8 characters; true when
// anything was cut.
bool VQMLimitStringLength(cIHBString& text, uint32 maxBytes);
// The same from source into out, which may be source itself.
void VQMLimitStringLength(const cIHBString& source, cIHBString& out, uint32 maxBytes);

// A file name made from player text: one entry of a folder, without the
// characters file systems refuse, no two blanks in a row and no blanks or
// tabs at either end.
void VQMSanitizeFileName(const cIHBString& source, cIHBString& out);

// The player's data folder: "Quellmark 4/" in the user's documents folder,
// or the game's data folder when the platform names no documents folder.
// With create set the folder is made, parents included, when missing; when
// that fails the game's data folder is given instead.
void VQMGetUserDataDirectory(cIHBString& out, bool create);
// The user's desktop folder with a closing "/", or the game's data folder.
void VQMGetDesktopDirectory(cIHBString& out);
// The platform offers no system fonts folder: false, out unchanged.
bool VQMGetSystemFontsDirectory(cIHBString& out);

// The index of a view zoom and rotation in tables of four rotations per zoom.
constexpr int VQMZoomAndRotationToIndex(int zoom, int rotation)
{
    return zoom * 4 + rotation;
}

// A property of the exemplar of that group and instance, or null. No
// reference is added: it lasts while the resource manager keeps the
// exemplar.
cIKZProperty* VQMGetExemplarProperty(uint32 group, uint32 instance, uint32 propertyID);

// A file reading (or writing) the resource's record; false and out null on
// failure.
bool VQMGetResourceAsFile(const cHBPersistResourceKey& key, cIHBFile** out, bool writable);

// A resource instance ID for a name: the 24-bit CRC of its bytes as they
// are (letter case counts) with the top byte set.
uint32 VQMGetResourceIDFromString(const char* text);

// The language the game was installed with. Nothing records one on this
// platform: false, both 0.
bool VQMGetInstalledLanguageAndCountryIDs(uint32& language, uint32& country);

// The number of processor cores the game may use. The game sets no limit on
// this platform, so the number is not used.
void VQMSetCPUUsageCount(int count);

// A standard message through message server 2, delivered at its next tick
// (post) or at once (send); false without the server.
bool VQMBroadcastMessage2Inl(bool post, uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4,
                             cIHBUnknown* object);
bool VQMPostMessage2(uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4,
                     cIHBUnknown* object);
bool VQMSendMessage2(uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4,
                     cIHBUnknown* object);

// The progress message, sent at once with its own copy of the text.
constexpr uint32 kVQMProgressMessage = 0x4A44667F;
void VQMSendProgressMessage(uint32 progress, const cIHBString& text);

// The platform measures none of the figures: all 0, true.
bool GetProcessMemInfo(cProcessMemInfo* info);
