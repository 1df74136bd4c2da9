#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIKZPropertyHolder;
class cIKZStringDetokenizer;
struct cHBPersistResourceKey;

// The game's display texts are text resources: the group names a collection
// of texts, the instance one text, and each language keeps its copy of a
// collection under the group plus the language's ID. A loaded text is run
// through the string detokenizer (the one given, else the application's)
// and its bullets become zero-width spaces.

constexpr uint32 kVQMTextResourceType = 0x2026960B;
constexpr uint32 kVQMExemplarResourceType = 0x6534284A;

// False with out emptied when there is no resource manager, no such text or
// the detokenizer fails.
bool VQMLoadString(cIHBString& out, uint32 group, uint32 instance, cIKZStringDetokenizer* detokenizer);

// The text named by a resource-key property of the holder (the key's type is
// not used). False with out unchanged when the holder lacks the property.
bool VQMLoadExemplarString(cIHBString& out, cIKZPropertyHolder* holder, uint32 propertyID,
                           cIKZStringDetokenizer* detokenizer);

// The same through the exemplar (group, instance); false when it is absent.
bool VQMLoadExemplarString(cIHBString& out, uint32 group, uint32 instance, uint32 propertyID,
                           cIKZStringDetokenizer* detokenizer);

// The text under key in the current language: first under the group plus
// the language's ID, then, for a language other than 0, under the group
// itself. False without a resource manager or text.
bool VQMGetLocalizedText(const cHBPersistResourceKey& key, cJXAutoRefCount<cIHBString>& text);

// Every bullet (U+2022) becomes a zero-width space (U+200B); both take three
// bytes, so the length stays.
void VQMReplaceBulletsWithZeroWidthSpaces(cIHBString& text);
