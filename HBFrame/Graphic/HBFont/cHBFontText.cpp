// Text handed to a font becomes UTF-16, with Thai presentation forms while
// the current language is Thai.
#include "HBFrame/Graphic/HBFont/cHBFont.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/JXThai.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"

#include <algorithm>

namespace
{
constexpr uint16 kYoYing = 0x0E0D;
constexpr uint16 kYoYingWithoutDescender = 0xF70F;
constexpr uint16 kSaraAm = 0x0E33;
constexpr uint16 kNikhahit = 0x0E4D;
constexpr uint16 kSaraAa = 0x0E32;
constexpr uint16 kThaiThanthakhat = 0x0E4C;
constexpr uint32 kUnitsPerSourceUnit = 12;

// Thai character classes that decide the forms.
constexpr int32 kClassSaraU = 6;
constexpr int32 kClassSaraUu = 7;
constexpr int32 kClassPhinthu = 8;
constexpr int32 kClassToneMark = 9;
constexpr int32 kClassUpperSign = 10;
constexpr int32 kClassMaitaikhu = 11;
constexpr int32 kClassSaraI = 13;
constexpr int32 kClassUpperVowel = 14;
constexpr int32 kClassSaraIi = 15;

// A unit with presentation forms, by level 1 to 3 (0: none at that level).
struct sThaiForms
{
    uint16 unit;
    uint16 forms[3];
};

// FormsOf searches this table for the stacked marks and, through IsSubstitutable, to tell whether
// a text needs work at all. The entry for 0x0E0D serves that check; SubstituteMarks writes
// kYoYingWithoutDescender itself.
constexpr sThaiForms kThaiForms[] = {
    {0x0E0D, {0xF70F, 0, 0}},           {0x0E31, {0xF710, 0, 0}},
    {0x0E34, {0xF701, 0, 0}},           {0x0E35, {0xF702, 0, 0}},
    {0x0E36, {0xF703, 0, 0}},           {0x0E37, {0xF704, 0, 0}},
    {0x0E47, {0xF712, 0, 0}},           {0x0E48, {0xF713, 0xF70A, 0xF705}},
    {0x0E49, {0xF714, 0xF70B, 0xF706}}, {0x0E4A, {0xF715, 0xF70C, 0xF707}},
    {0x0E4B, {0xF716, 0xF70D, 0xF708}}, {0x0E4C, {0xF717, 0xF70E, 0xF709}},
    {0x0E4D, {0xF711, 0, 0}},
};

const sThaiForms* FormsOf(uint32 unit)
{
    for (const sThaiForms& forms : kThaiForms)
        if (forms.unit == unit)
            return &forms;
    return nullptr;
}

bool IsSubstitutable(uint32 unit)
{
    // SARA AM has no entry in the table but must be split, so it counts too.
    return unit == kSaraAm || FormsOf(unit) != nullptr;
}

bool IsTallConsonant(uint32 unit)
{
    return unit == 0x0E1B || unit == 0x0E1D || unit == 0x0E1F || unit == 0x0E2C;
}

bool IsStackedMark(int32 type)
{
    return type == kClassToneMark || type == kClassUpperSign || type == kClassMaitaikhu ||
           type == kClassSaraI || type == kClassUpperVowel || type == kClassSaraIi;
}

bool IsThaiLanguage()
{
    cIHBLanguageManager* languages = JX::LM();
    return languages && int32(languages->GetCurrentLanguage()) == cHBFont::kLanguageThai;
}

// Marks are raised or lowered by level: over a tall consonant, over an upper
// vowel, or both. Works in place, left to right.
void SubstituteMarks(uint16* text, uint32 count)
{
    uint32 previous = 0;
    int32 previousType = 0;
    int32 level = 0;
    for (uint32 i = 0; i < count; ++i)
    {
        const uint32 unit = text[i];
        const int32 type = UTF16GetThaiCharType(unit);
        // A zero unit counts as the end of the text here.
        const int32 nextType = i + 1 < count && text[i + 1] != 0 ? UTF16GetThaiCharType(text[i + 1]) : 0;
        if (unit == kYoYing &&
            (nextType == kClassSaraU || nextType == kClassSaraUu || nextType == kClassPhinthu))
        {
            text[i] = kYoYingWithoutDescender;
            level = 0;
        }
        else if (type > kClassSaraIi)
            level = 0;
        else if (IsStackedMark(type))
        {
            // Level 1 carries the shift up a stack: the mark after a raised mark is raised too,
            // though the tall consonant is no longer the previous unit. SARA U and SARA UU under a
            // tall consonant set level 1 for the same reason.
            const int32 raised = level == 1 || IsTallConsonant(previous) ? 1 : 0;
            // Adds 2 when no upper sign or vowel comes before. For 0x0E48 with previousType below
            // 10, a tall previous unit or level 1 gives 1 + 2 = 3, so 0xF705, and otherwise 2, so
            // 0xF70A. After a class 15 vowel, level 1 gives 1, so 0xF713, and level 0 gives 0,
            // which leaves the mark as it is.
            const int32 overVowel = previousType >= kClassUpperSign ? raised : raised + 2;
            const int32 chosen = type == kClassToneMark || unit == kThaiThanthakhat ? overVowel : raised;
            const sThaiForms* forms = FormsOf(unit);
            if (chosen > 0 && forms && forms->forms[chosen - 1])
                text[i] = forms->forms[chosen - 1];
            level = chosen;
        }
        else if ((type == kClassSaraU || type == kClassSaraUu) && IsTallConsonant(previous))
            level = 1;
        else
            level = 0;
        // The unit as it was read, not the form written over it, so that the next step judges by
        // the source character.
        previous = unit;
        previousType = type;
    }
}
} // namespace

bool cHBFont::NeedsSubstitution(const uint16* text, uint32 count) const
{
    if (!IsThaiLanguage())
        return false;
    for (uint32 i = 0; i < count; ++i)
        if (IsSubstitutable(text[i]))
            return true;
    return false;
}

// Marks are replaced in place, so text must be writable, and it must not lie in
// kBufferSubstitution, which is cleared and refilled while text is still being read. count goes in
// as the length of text and comes out as that of the result.
const uint16* cHBFont::MakeSubstitutedString(uint16* text, uint32& count, bool keepMap)
{
    // Without SARA AM the length and the indices stay the same, so mIndexMap is left empty, as
    // GetTextAsUnicode cleared it, even with keepMap set.
    if (std::find(text, text + count, kSaraAm) == text + count)
    {
        SubstituteMarks(text, count);
        return text;
    }
    // SARA AM splits into NIKHAHIT and SARA AA; the NIKHAHIT goes before a
    // tone mark that precedes it.
    std::vector<uint16>& out = mWorkBuffers[kBufferSubstitution];
    out.clear();
    if (keepMap)
        mIndexMap.clear();
    for (uint32 i = 0; i < count; ++i)
    {
        if (text[i] != kSaraAm)
        {
            out.push_back(text[i]);
            if (keepMap)
                mIndexMap.push_back(i);
            continue;
        }
        // The tone mark is the last unit in out, so inserting before it swaps the order. 0x0E19
        // 0x0E49 0x0E33 becomes 0x0E19 0x0E4D 0x0E49 0x0E32 with the map 0, 2, 1, 2 and the
        // closing 3; source indices can therefore step backwards.
        if (i > 0 && UTF16GetThaiCharType(text[i - 1]) == kClassToneMark)
        {
            out.insert(out.end() - 1, kNikhahit);
            if (keepMap)
                mIndexMap.insert(mIndexMap.end() - 1, i);
        }
        else
        {
            out.push_back(kNikhahit);
            if (keepMap)
                mIndexMap.push_back(i);
        }
        out.push_back(kSaraAa);
        if (keepMap)
            mIndexMap.push_back(i);
    }
    // The closing entry maps the end of the result to the end of the source.
    if (keepMap)
        mIndexMap.push_back(count);
    count = uint32(out.size());
    // Runs after the split, so that the new NIKHAHIT can take its own form and the tone mark
    // behind it is judged with it in place.
    SubstituteMarks(out.data(), count);
    return out.data();
}

// The result may be the caller's own text, the chosen work buffer or the substitution buffer, so
// it lasts only until that storage changes. Its length is in count; no terminating zero is added.
const uint16* cHBFont::GetTextAsUnicode(const void* text, uint32 len, eWorkBuffer buffer, bool keepMap,
                                        uint32& count)
{
    if (keepMap)
        mIndexMap.clear();
    std::vector<uint16>& work = mWorkBuffers[buffer];
    count = 0;
    if (!text || len == 0)
        return work.data();
    if (mCodePage == int32(kCodePageUTF16))
    {
        const auto* units = static_cast<const uint16*>(text);
        count = len;
        if (!NeedsSubstitution(units, len))
            return units;
        // The caller's text is const, so the marks are replaced in a copy.
        work.assign(units, units + len);
    }
    else
    {
        // Computed in 64 bits, as len times 12 passes 32 bits once len exceeds 357913941.
        const uint64 capacity = uint64(len) * kUnitsPerSourceUnit;
        // The buffer grows but does not shrink here, so its size says nothing about the length of
        // the text.
        if (work.size() < capacity)
            work.resize(size_t(capacity));
        uint32 written = uint32(std::min<uint64>(capacity, UINT32_MAX));
        // A page without a rule converts nothing and leaves written as it was.
        const uint32 consumed =
            ConvertStringEncoding(text, len, mCodePage, work.data(), written, int32(kCodePageUTF16));
        count = consumed ? written : 0;
        if (!NeedsSubstitution(work.data(), count))
            return work.data();
    }
    return MakeSubstitutedString(work.data(), count, keepMap);
}

uint32 cHBFont::ReadSingleChar(const void* ch, uint32 len) const
{
    if (!ch || len == 0)
        return 0;
    if (mCodePage == int32(kCodePageUTF16))
        return *static_cast<const uint16*>(ch);
    const uint8 first = *static_cast<const uint8*>(ch);
    // Bytes below 0x80 are taken as the character itself, without a conversion.
    if (first < 0x80)
        return first;
    const uint32 length = mCodePage == 0 ? 1 : GetCharLength(ch, len, mCodePage);
    uint16 unit = 0;
    // Room for one unit. If the page has no rule, written stays 1 and the zero in unit is
    // returned.
    uint32 written = 1;
    ConvertStringEncoding(ch, length, mCodePage, &unit, written, int32(kCodePageUTF16));
    return written == 1 ? unit : 0;
}
