#include "HBFrame/Graphic/HBFont/cHBFontSys.h"

#include "HBFrame/Graphic/HBFont/HBFontFace.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Graphic/HBFont/cHBFontSysLibraryInitializer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontRenderer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"

#include <algorithm>
#include <cstring>
#include <list>

namespace
{
constexpr uint32 kMaxFaceNames = 32;
constexpr uint32 kSniffedBytes = 32;

// Scores of a font file against a request: lower is better.
constexpr int kScoreFirstName = 0;
constexpr int kScoreLaterName = 2;
constexpr int kScoreNoName = 32;
constexpr int kScoreTypeMatches = 0;
constexpr int kScoreOtherType = 4;
constexpr int kScoreStyleMissing = 8;
constexpr int kScoreStyleUnwanted = 16;

bool EqualsIgnoringCase(const cJXString& a, const std::string& b)
{
    return a.IsEqual(b.data(), uint32(b.size()), false);
}

uint32 SniffedSourceType(const cJXString& path)
{
    cJXFile file(path);
    uint8 head[kSniffedBytes] = {};
    uint32 count = kSniffedBytes;
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0) || !file.ReadWithCount(head, count))
        return cHBFontSys::kSourceUnknown;
    static const uint8 kTrueTypeMagic[] = {0x00, 0x01, 0x00, 0x00};
    if (count >= 4 && std::memcmp(head, kTrueTypeMagic, 4) == 0)
        return cHBFontSys::kSourceTrueType;
    if (count >= 4 && std::memcmp(head, "ttcf", 4) == 0)
        return cHBFontSys::kSourceCollectionOrOpenType;
    const std::string_view text(reinterpret_cast<const char*>(head), count);
    if (text.find("%!PS") != std::string_view::npos)
        return cHBFontSys::kSourceType1;
    return cHBFontSys::kSourceUnknown;
}
} // namespace

cHBFontSys::cHBFontSys()
    : cJXSystemService(kServiceID, kServicePriority),
      mDefaultCodePage(GetCurrentFrameworkCodePage()), mFileFilters{"*.tt?", "*.pfb", "*.qzf", "*.otf"}
{
}

cHBFontSys::~cHBFontSys()
{
    Shutdown();
}

bool cHBFontSys::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBFontSys::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBFontSys*>(this);
    AddRef();
    return true;
}

uint32 cHBFontSys::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBFontSys::Release()
{
    if (RefCount() <= 1)
        Shutdown();
    return cJXSystemService::Release();
}

bool cHBFontSys::Init()
{
    mbInitialised = true;
    return true;
}

bool cHBFontSys::Shutdown()
{
    // Take everything out first: releasing a font may end it, and it must
    // not find the service half cleared.
    FontFileMap files;
    files.swap(mFontFiles);
    mFaceNames.clear();
    mSubstitutions.clear();
    cIHBFontRenderer* renderer = mpDefaultRenderer;
    mpDefaultRenderer = nullptr;
    mbInitialised = false;
    for (auto& [path, file] : files)
        ReleaseEntries(file.mFonts);
    if (renderer)
        renderer->Release();
    return true;
}

bool cHBFontSys::SetDefaultCodePage(int codePage)
{
    mDefaultCodePage = codePage;
    return true;
}

void cHBFontSys::SetDefaultFontRenderer(cIHBFontRenderer* renderer)
{
    if (renderer)
        renderer->AddRef();
    cIHBFontRenderer* old = mpDefaultRenderer;
    mpDefaultRenderer = renderer;
    if (old)
        old->Release();
}

void cHBFontSys::SetDefaultFontAntialiasing(int antialiasing)
{
    mDefaultAntialiasing = antialiasing;
}

void cHBFontSys::SetDefaultUnantialiasedSizeRange(int minimum, int maximum, const cIHBString* name)
{
    if (!name)
        mDefaultUnantialiasedRange = {minimum, maximum};
    else if (minimum < maximum)
        mUnantialiasedRanges.emplace(KeyOf(*name), MinMax{minimum, maximum});
    else
        mUnantialiasedRanges.erase(KeyOf(*name));
}

std::string cHBFontSys::KeyOf(const cIHBString& text)
{
    return std::string(text.Data(), text.Strlen());
}

std::string cHBFontSys::LowerKeyOf(const cIHBString& text)
{
    cJXString lower(text);
    lower.MakeLower();
    return KeyOf(lower);
}

uint32 cHBFontSys::SourceTypeOf(const cJXString& path)
{
    cJXString extension;
    cJXFile::GetPathExtension(path, extension);
    extension.MakeLower();
    if (extension.IsEqual(".ttf", 4, true))
        return kSourceTrueType;
    if (extension.IsEqual(".pfb", 4, true))
        return kSourceType1;
    if (extension.IsEqual(".ttc", 4, true) || extension.IsEqual(".otf", 4, true))
        return kSourceCollectionOrOpenType;
    return SniffedSourceType(path);
}

bool cHBFontSys::AddFont(const cIHBString& path)
{
    const cJXString filePath(path);
    const std::string key = KeyOf(path);
    if (mFontFiles.count(key) || !cJXFile::FileExists(filePath))
        return false;
    FT_Face face = HBFontOpenFace(HBFontSysLibrary(), filePath);
    if (!face)
        return false;
    FontFixedInfo file;
    file.mSourceType = SourceTypeOf(filePath);
    if (face->family_name)
        file.mName.FromChar(face->family_name);
    file.mStyle = FT_HBFont_GetStyleFlags(face);
    file.mType = FT_IS_FIXED_WIDTH(face) ? cIHBFont::kTypeFixedWidth : cIHBFont::kTypeProportional;
    FT_Done_Face(face);
    mFaceNames.insert(LowerKeyOf(file.mName));
    mFontFiles.emplace(key, std::move(file));
    return true;
}

uint32 cHBFontSys::AddAllFontsFromDirectory(const cIHBString& folder)
{
    if (folder.Strlen() == 0)
        return 0;
    cJXString base(folder);
    if (!base.EndsWith("/", 1))
        base.Append("/", 1);
    uint32 added = 0;
    for (const cJXString& filter : mFileFilters)
    {
        cJXDirectory lister(base);
        lister.SetNewDirectoryEntryFilter(filter, false);
        std::list<cJXString> names;
        lister.ReadDirectoryFileEntriesIntoStringList(names);
        for (const cJXString& name : names)
        {
            cJXString path(base);
            path.Append(name);
            added += AddFont(path) ? 1 : 0;
        }
    }
    return added;
}

bool cHBFontSys::AddFont(cIHBFont* font)
{
    if (!font)
        return false;
    cJXString path;
    font->GetFilePath(path);
    const std::string key = KeyOf(path);
    const auto known = mFontFiles.find(key);
    if (known != mFontFiles.end())
    {
        const auto& fonts = known->second.mFonts;
        if (std::any_of(fonts.begin(), fonts.end(),
                        [font](const FontEntry& entry)
                        { return entry.mpFont->GetSize() == font->GetSize(); }))
            return false;
    }
    EnterFont(RecordOf(*font, key), font, int(font->GetStyle()));
    return true;
}

cHBFontSys::FontFixedInfo& cHBFontSys::RecordOf(cIHBFont& font, const std::string& path)
{
    const auto known = mFontFiles.find(path);
    if (known != mFontFiles.end())
        return known->second;
    FontFixedInfo& file = mFontFiles[path];
    font.GetName(file.mName);
    file.mStyle = font.GetStyle() & (cIHBFont::kStyleBold | cIHBFont::kStyleItalic);
    file.mType = font.GetType();
    mFaceNames.insert(LowerKeyOf(file.mName));
    return file;
}

void cHBFontSys::EnterFont(FontFixedInfo& file, cIHBFont* font, int style)
{
    font->AddRef();
    file.mFonts.push_back({font, style});
}

void cHBFontSys::ReleaseEntries(std::vector<FontEntry>& entries)
{
    std::vector<FontEntry> released;
    released.swap(entries);
    for (const FontEntry& entry : released)
        entry.mpFont->Release();
}

bool cHBFontSys::RemoveFontByFile(const cIHBString&)
{
    return false;
}

bool cHBFontSys::RemoveFontByName(const cIHBString& name)
{
    const cJXString faceName(name);
    mFaceNames.erase(LowerKeyOf(name));
    std::vector<FontEntry> released;
    for (auto file = mFontFiles.begin(); file != mFontFiles.end();)
    {
        if (!file->second.mName.IsEqual(faceName, false))
        {
            ++file;
            continue;
        }
        released.insert(released.end(), file->second.mFonts.begin(), file->second.mFonts.end());
        file = mFontFiles.erase(file);
    }
    ReleaseEntries(released);
    return false;
}

uint32 cHBFontSys::EnumerateFontInfo(FontInfo* out, uint32 max)
{
    if (max == 0)
        return uint32(mFontFiles.size());
    if (!out)
        return 0;
    uint32 written = 0;
    for (auto file = mFontFiles.begin(); file != mFontFiles.end() && written < max; ++file, ++written)
    {
        FontInfo& info = out[written];
        std::memset(info.mName, 0, sizeof info.mName);
        std::memcpy(info.mName, file->second.mName.Data(),
                    std::min<size_t>(file->second.mName.Strlen(), sizeof info.mName - 1));
        info.mStyle = file->second.mStyle;
        info.mType = file->second.mType;
    }
    return written;
}

uint32 cHBFontSys::EnumerateManagedFonts(cIHBFont** out, uint32 max)
{
    uint32 count = 0;
    for (const auto& [path, file] : mFontFiles)
        for (const FontEntry& entry : file.mFonts)
        {
            if (max != 0 && count == max)
                return count;
            if (max != 0 && out)
                out[count] = entry.mpFont;
            ++count;
        }
    return max != 0 && !out ? 0 : count;
}

bool cHBFontSys::AddSubstitution(const cIHBString& name, const cIHBString& substitute)
{
    mSubstitutions[KeyOf(name)].emplace_back(substitute);
    return true;
}

uint32 cHBFontSys::EnumerateFontSubstitutions(const cIHBString& name, cIHBString** out, uint32 max)
{
    const auto list = mSubstitutions.find(KeyOf(name));
    if (list == mSubstitutions.end() || max == 0 || !out)
        return 0;
    const uint32 count = std::min<uint32>(max, uint32(list->second.size()));
    for (uint32 i = 0; i < count; ++i)
        if (out[i])
            out[i]->Copy(list->second[i]);
    return count;
}

bool cHBFontSys::IsFontAvailable(const cIHBString& name, uint32, int style)
{
    const uint32 wanted = uint32(style) & (cIHBFont::kStyleBold | cIHBFont::kStyleItalic);
    return std::any_of(mFontFiles.begin(), mFontFiles.end(),
                       [&](const FontFileMap::value_type& file)
                       { return file.second.mStyle == wanted && file.second.mName.IsEqual(name, false); });
}

bool cHBFontSys::IsSubstitutionAvailable(const cIHBString& name, cIHBString& out)
{
    const auto list = mSubstitutions.find(KeyOf(name));
    if (list == mSubstitutions.end())
        return false;
    for (const cJXString& substitute : list->second)
        if (IsFontAvailable(substitute, 0, 0))
        {
            out.Copy(substitute);
            return true;
        }
    return false;
}

std::vector<std::string> cHBFontSys::SplitFaceNames(const cIHBString& names) const
{
    cJXString lower(names);
    lower.MakeLower();
    cJXString fields[kMaxFaceNames];
    uint32 count = kMaxFaceNames;
    JXParseDelimitedText(lower.Data(), lower.Strlen(), ',', fields, count);
    std::vector<std::string> split;
    for (uint32 i = 0; i < count; ++i)
        split.push_back(KeyOf(fields[i]));
    return split;
}

void cHBFontSys::SubstituteFaceNames(std::vector<std::string>& names) const
{
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        for (const auto& [key, substitutes] : mSubstitutions)
        {
            const bool listed = std::any_of(substitutes.begin(), substitutes.end(),
                                            [&](const cJXString& s) { return EqualsIgnoringCase(s, *name); });
            if (listed && !mFaceNames.count(*name))
                *name = LowerKeyOf(cJXString(key.c_str()));
        }
}

const cHBFontSys::FontFileMap::value_type* cHBFontSys::BestFontFile(const std::vector<std::string>& names,
                                                                    int type, int wanted) const
{
    const FontFileMap::value_type* best = nullptr;
    int bestScore = 0;
    for (const auto& file : mFontFiles)
    {
        const std::string faceName = LowerKeyOf(file.second.mName);
        int score;
        if (names.empty())
            score = int(file.second.mType) == type ? kScoreTypeMatches : kScoreOtherType;
        else if (faceName == names.front())
            score = kScoreFirstName;
        else if (std::find(names.begin() + 1, names.end(), faceName) != names.end())
            score = kScoreLaterName;
        else
            score = kScoreNoName;
        const int style = int(file.second.mStyle);
        if (style != wanted)
            score += (style & ~wanted & (cIHBFont::kStyleBold | cIHBFont::kStyleItalic)) ? kScoreStyleUnwanted
                                                                                         : kScoreStyleMissing;
        if (!best || score < bestScore)
        {
            best = &file;
            bestScore = score;
        }
    }
    return best;
}

cIHBFont* cHBFontSys::FindSharedFont(const FontFixedInfo& file, uint32 size, int style)
{
    for (const FontEntry& entry : file.mFonts)
        if (entry.mStyle == style && entry.mpFont->GetSize() == size)
        {
            entry.mpFont->AddRef();
            return entry.mpFont;
        }
    return nullptr;
}

cIHBFont* cHBFontSys::FontAcquire(const cIHBString& names, int type, uint32 size, int style, bool shared)
{
    std::vector<std::string> faceNames = SplitFaceNames(names);
    SubstituteFaceNames(faceNames);
    const int wanted = style & ~int(cIHBFont::kStyleSettable);
    const FontFileMap::value_type* best = BestFontFile(faceNames, type, wanted);
    if (!best)
        return nullptr;
    if (shared)
        if (cIHBFont* font = FindSharedFont(best->second, size, style))
            return font;
    return FontAcquire(cJXString(best->first.c_str()), size, style, shared);
}

cIHBFont* cHBFontSys::FontAcquire(const cIHBString& path, uint32 size, int style, bool shared)
{
    const cJXString filePath(path);
    if (size == 0 || !cJXFile::FileExists(filePath))
        return nullptr;
    const std::string key = KeyOf(path);
    if (shared)
    {
        const auto known = mFontFiles.find(key);
        if (known != mFontFiles.end())
            if (cIHBFont* font = FindSharedFont(known->second, size, style))
                return font;
    }
    cIHBFont* font = CreateFont(filePath, size, style);
    if (!font)
        return nullptr;
    font->SetAntialiasing(AntialiasingFor(*font, size));
    if (shared)
        EnterFont(RecordOf(*font, key), font, style);
    return font;
}

cIHBFont* cHBFontSys::CreateFont(const cJXString& path, uint32 size, int style) const
{
    cIHBFont* font = nullptr;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(cHBFont::kCLSID, cIHBFont::kIID, reinterpret_cast<void**>(&font)) || !font)
    {
        font = new cHBFont;
        font->AddRef();
    }
    font->SetFilePath(path);
    font->SetSize(size);
    font->SetStyle(style, true);
    font->SetCodePage(mDefaultCodePage);
    font->SetRenderer(mpDefaultRenderer);
    if (!font->Init())
    {
        font->Release();
        return nullptr;
    }
    return font;
}

int cHBFontSys::AntialiasingFor(cIHBFont& font, uint32 size) const
{
    if (mDefaultUnantialiasedRange.Contains(size))
        return 1;
    cJXString name;
    font.GetName(name);
    const auto range = mUnantialiasedRanges.find(KeyOf(name));
    if (range != mUnantialiasedRanges.end() && range->second.Contains(size))
        return 1;
    return mDefaultAntialiasing;
}

uint32 cHBFontSys::FontRelease(cIHBFont* font)
{
    for (auto& [path, file] : mFontFiles)
    {
        const auto entry = std::find_if(file.mFonts.begin(), file.mFonts.end(),
                                        [font](const FontEntry& e) { return e.mpFont == font; });
        if (entry == file.mFonts.end())
            continue;
        const uint32 remaining = font->Release();
        if (remaining != 1)
            return remaining;
        // Only the entry's reference is left.
        file.mFonts.erase(entry);
        return font->Release();
    }
    return 0;
}

cIHBFont* cHBFontSys::FontAcquire(int type, uint32 size, int style, uint32 colour, bool shared)
{
    cIHBFont* font = FontAcquire(cJXString(), type, size, style, shared);
    if (font)
        font->SetFontColor(colour, kFontColorUnset);
    return font;
}

cIHBUnknown* ZADID_CreatecHBFontSys()
{
    return static_cast<cIHBFontSys*>(new cHBFontSys);
}
