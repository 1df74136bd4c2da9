#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFont;
class cIHBFontRenderer;
class cIHBString;

// The font system service: knows the installation's font files, hands out
// fonts by face name or by file, shares equal fonts and gives new fonts the
// program's defaults.
class cIHBFontSys : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x00673960;
    static constexpr uint32 kServiceID = 0x20673960;

    // One known font file.
    struct FontInfo
    {
        char mName[128]; // face name, at most 127 characters, zero-filled
        uint32 mStyle;
        uint32 mType;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual bool SetDefaultCodePage(int codePage) = 0;
    // The renderer new fonts get; takes a reference, drops the old one.
    virtual void SetDefaultFontRenderer(cIHBFontRenderer* renderer) = 0;
    // 0 leaves a new font's own antialiasing.
    virtual void SetDefaultFontAntialiasing(int antialiasing) = 0;
    // Sizes in the range are drawn without antialiasing. Without a name the
    // default range; with one, minimum < maximum adds the name's range (an
    // existing one is kept) and anything else removes it.
    virtual void SetDefaultUnantialiasedSizeRange(int minimum, int maximum, const cIHBString* name) = 0;

    // By a comma-separated list of face names, best first; any known file
    // serves when no name matches. One reference for the caller; shared
    // fonts go back through FontRelease.
    virtual cIHBFont* FontAcquire(const cIHBString& names, int type, uint32 size, int style, bool shared) = 0;
    // By font file.
    virtual cIHBFont* FontAcquire(const cIHBString& path, uint32 size, int style, bool shared) = 0;
    // The font's count after the release, 0 once it is gone or unknown.
    virtual uint32 FontRelease(cIHBFont* font) = 0;

    // False for a missing, unreadable or already registered file.
    virtual bool AddFont(const cIHBString& path) = 0;
    // The number of font files registered from the folder.
    virtual uint32 AddAllFontsFromDirectory(const cIHBString& folder) = 0;
    virtual bool AddFont(cIHBFont* font) = 0;
    virtual bool RemoveFontByFile(const cIHBString& path) = 0;
    virtual bool RemoveFontByName(const cIHBString& name) = 0;

    // max 0: the number of known files; otherwise the records written.
    virtual uint32 EnumerateFontInfo(FontInfo* out, uint32 max) = 0;
    // The fonts acquired and shared; no references are added.
    virtual uint32 EnumerateManagedFonts(cIHBFont** out, uint32 max) = 0;

    virtual bool AddSubstitution(const cIHBString& name, const cIHBString& substitute) = 0;
    virtual uint32 EnumerateFontSubstitutions(const cIHBString& name, cIHBString** out, uint32 max) = 0;
    // A known file of that face and those bold and italic bits; the size is
    // not looked at.
    virtual bool IsFontAvailable(const cIHBString& name, uint32 size, int style) = 0;
    virtual bool IsSubstitutionAvailable(const cIHBString& name, cIHBString& out) = 0;

    // Any font of the type, in the colour.
    virtual cIHBFont* FontAcquire(int type, uint32 size, int style, uint32 colour, bool shared) = 0;
};
