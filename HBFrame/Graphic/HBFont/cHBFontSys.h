#pragma once
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The font system service. Font files are known by path; fonts acquired
// shared are kept in their file's record, holding one reference each, so
// that later acquires of the same file, size and style get the same font.
class cHBFontSys : public cIHBFontSys, public cJXSystemService
{
public:
    static constexpr uint32 kCLSID = 0x20673960;
    static constexpr int32 kServicePriority = 900000;

    // Where a font file's data came from.
    enum eSourceType : uint32
    {
        kSourceUnknown = 0,
        kSourceTrueType = 1,
        kSourceType1 = 2,
        kSourceCollectionOrOpenType = 4,
    };

    // One font acquired from a file, and the style asked for.
    struct FontEntry
    {
        cIHBFont* mpFont;
        int mStyle;
    };

    // One known font file.
    struct FontFixedInfo
    {
        std::vector<FontEntry> mFonts;
        cJXString mName;
        uint32 mStyle = 0; // bold and italic
        uint32 mType = 0;
        uint32 mSourceType = kSourceUnknown;
    };

    struct MinMax
    {
        int32 mMinimum = 0;
        int32 mMaximum = 0;
        bool Contains(uint32 size) const { return int64(mMinimum) <= size && size <= int64(mMaximum); }
    };

    cHBFontSys();
    ~cHBFontSys() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last reference shuts the service down first.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool SetDefaultCodePage(int codePage) override;
    void SetDefaultFontRenderer(cIHBFontRenderer* renderer) override;
    void SetDefaultFontAntialiasing(int antialiasing) override;
    void SetDefaultUnantialiasedSizeRange(int minimum, int maximum, const cIHBString* name) override;
    cIHBFont* FontAcquire(const cIHBString& names, int type, uint32 size, int style, bool shared) override;
    cIHBFont* FontAcquire(const cIHBString& path, uint32 size, int style, bool shared) override;
    uint32 FontRelease(cIHBFont* font) override;
    bool AddFont(const cIHBString& path) override;
    uint32 AddAllFontsFromDirectory(const cIHBString& folder) override;
    bool AddFont(cIHBFont* font) override;
    bool RemoveFontByFile(const cIHBString& path) override;
    bool RemoveFontByName(const cIHBString& name) override;
    uint32 EnumerateFontInfo(FontInfo* out, uint32 max) override;
    uint32 EnumerateManagedFonts(cIHBFont** out, uint32 max) override;
    bool AddSubstitution(const cIHBString& name, const cIHBString& substitute) override;
    uint32 EnumerateFontSubstitutions(const cIHBString& name, cIHBString** out, uint32 max) override;
    bool IsFontAvailable(const cIHBString& name, uint32 size, int style) override;
    bool IsSubstitutionAvailable(const cIHBString& name, cIHBString& out) override;
    cIHBFont* FontAcquire(int type, uint32 size, int style, uint32 colour, bool shared) override;

    // Always running; neither ticked nor idled.
    bool IsServiceRunning() const override { return true; }
    void SetServiceRunning(bool) override {}
    bool OnIdle(uint32) override { return false; }
    bool OnTick(uint32) override { return true; }

private:
    using FontFileMap = std::map<std::string, FontFixedInfo>;

    static std::string KeyOf(const cIHBString& text);
    static std::string LowerKeyOf(const cIHBString& text);
    static uint32 SourceTypeOf(const cJXString& path);

    std::vector<std::string> SplitFaceNames(const cIHBString& names) const;
    void SubstituteFaceNames(std::vector<std::string>& names) const;
    const FontFileMap::value_type* BestFontFile(const std::vector<std::string>& names, int type,
                                                int wanted) const;
    static cIHBFont* FindSharedFont(const FontFixedInfo& file, uint32 size, int style);
    cIHBFont* CreateFont(const cJXString& path, uint32 size, int style) const;
    int AntialiasingFor(cIHBFont& font, uint32 size) const;
    FontFixedInfo& RecordOf(cIHBFont& font, const std::string& path);
    static void EnterFont(FontFixedInfo& file, cIHBFont* font, int style);
    static void ReleaseEntries(std::vector<FontEntry>& entries);

    bool mbInitialised = false;
    int32 mDefaultAntialiasing = 0;
    MinMax mDefaultUnantialiasedRange;
    int32 mDefaultCodePage;
    cIHBFontRenderer* mpDefaultRenderer = nullptr;
    std::set<std::string> mFaceNames; // lower-cased
    FontFileMap mFontFiles;           // in byte order of the paths
    std::map<std::string, std::vector<cJXString>> mSubstitutions;
    std::vector<cJXString> mFileFilters;
    std::map<std::string, MinMax> mUnantialiasedRanges;
};

// The class registry's creator: a new font system with no references yet.
cIHBUnknown* ZADID_CreatecHBFontSys();
