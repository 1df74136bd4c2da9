/*
 * Fills the static tables of cKZPropertyCatalog from an ini file; the reader holds no state of its
 * own. Read hands each section that exists to a callback, which is called with one key and value
 * at a time. propertiesSectionCallback does the largest share: it cuts an entry into fields with
 * cKZIngredientFields, turns them into numbers, alias values and a default value, and stores the
 * finished record. ReadValueMaps then walks those records to learn which value map sections to
 * load, so it has to run after the properties.
 */
#include "VQMRes/Editors/cKZIngredientsReader.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cKZIngredientFields.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using tCatalog = cKZPropertyCatalog;

bool StartsWithDigit(const cJXString& text)
{
    // The cast matters because isdigit is undefined for a negative char, which a non-ASCII byte
    // can be.
    return text.Strlen() > 0 && std::isdigit(static_cast<unsigned char>(text.Data()[0]));
}

cJXString Trimmed(const cJXString& text)
{
    cJXString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

cJXString WithoutLeadingBlanks(const cJXString& text)
{
    cJXString stripped = text;
    stripped.LTrim();
    return stripped;
}

uint64 ReadNumber(const cJXString& text)
{
    return JXConvertToUintPtrA(Trimmed(text).ToChar());
}

// A signed decimal held in the 32-bit range (atoi's overflow is undefined).
int32 ReadSigned32(const char* text)
{
    // strtoll stops at the ends of its own range, so even text too long for 64 bits reaches the
    // clamps below: 3000000000 gives 2147483647.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int32(value);
}

// The next blank-separated token of text, taken from its front; empty when
// none is left.
cJXString TakeToken(cJXString& text)
{
    // Dropping leading blanks first means that an empty token can only mean the end of the text,
    // which is what stops the loop in ReadFilterExpression.
    text.LTrim();
    uint32 length = 0;
    while (length < text.Strlen() && !cKZIngredientFields::IsBlank(text.Data()[length]))
        ++length;
    cJXString token = text.Left(length);
    text.Erase(0, length);
    return token;
}

bool ReadBool(const cJXString& text)
{
    cJXString upper = text;
    upper.MakeUpper();
    // Any text starting with t or T is true; the rest is true when it reads as a nonzero number.
    if (upper.BeginsWith("T", 1))
        return true;
    return JXConvertToUintPtrA(upper.ToChar()) != 0;
}

// One element of the type from its text, into index of out (or out itself
// for a single value).
void ReadElement(const cJXString& text, uint32 type, cIHBVariant& out, uint32 index)
{
    if (type == tagJXVariant::kBool)
        KZVariantElements::WriteInteger(out, index, ReadBool(text) ? 1 : 0);
    else if (type == tagJXVariant::kFloat32)
        KZVariantElements::WriteFloat(out, index, JXAtofEnglishA(text.ToChar()));
    else if (KZVariantElements::IsSignedElementType(uint16(type)))
        KZVariantElements::WriteInteger(out, index, ReadSigned32(text.ToChar()));
    else
        KZVariantElements::WriteInteger(out, index, int64(JXConvertToUintPtrA(text.ToChar())));
}

cJXString Unquoted(const cJXString& text)
{
    cJXString name = Trimmed(text);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (name.Strlen() >= 2 && name.Data()[0] == '"' && name.Data()[name.Strlen() - 1] == '"')
        return name.Mid(1, name.Strlen() - 2);
    return name;
}

cJXString ValueMapSectionName(const char* prefix, uint64 valueMapID)
{
    cJXString name;
    // The ID is cut to 32 bits but padded to 16 hex digits, so 0x12 with prefix Uint8ValueMap
    // names the section Uint8ValueMap_0x0000000000000012.
    name.Sprintf("%s_0x%016llX", prefix, static_cast<unsigned long long>(uint32(valueMapID)));
    return name;
}

struct tTypeName
{
    const char* name;
    uint32 type;
};
constexpr tTypeName kTypeNames[] = {
    {"UINT8", tagJXVariant::kUint8},     {"UINT16", tagJXVariant::kUint16},
    {"UINT32", tagJXVariant::kUint32},   {"SINT8", tagJXVariant::kSint8},
    {"SINT16", tagJXVariant::kSint16},   {"SINT32", tagJXVariant::kSint32},
    {"SINT64", tagJXVariant::kSint64},   {"STRING", KZVariantElements::kText},
    {"FLOAT32", tagJXVariant::kFloat32}, {"BOOL", tagJXVariant::kBool},
};
} // namespace

void cKZIngredientsReader::Read(const cJXString& path)
{
    tCatalog::mPropertyInfoList.clear();
    tCatalog::mAliases.clear();
    cJXIniFile file(path);
    struct tSection
    {
        const char* name;
        cJXIniFile::EnumCallback callback;
    };
    // The array order is the reading order, and Aliases has to stay ahead of the sections whose
    // callbacks look names up.
    const tSection sections[] = {
        {"Aliases", &aliasesSectionCallback},
        {"ExemplarFilters", &exemplarFiltersSectionCallback},
        {"Properties", &propertiesSectionCallback},
        {"ResKeyTableEditorDefaults", &ResKeyTableEditorDefaultSectionCallback},
    };
    for (const tSection& section : sections)
    {
        const cJXString name(section.name);
        if (file.SectionExists(name))
            file.EnumEntries(name, section.callback, nullptr);
    }
    ReadValueMaps(file);
    // Set even if none of the sections was found.
    tCatalog::mbINIProcessed = true;
}

void cKZIngredientsReader::ReadValueMaps(cJXIniFile& file)
{
    tCatalog::mUint8ValueMaps.clear();
    tCatalog::mUint32ValueMaps.clear();
    for (const auto& [id, record] : tCatalog::mPropertyInfoList)
    {
        const bool uint8Map = record.displayKind == tCatalog::kDisplayUint8Map;
        if (!uint8Map && record.displayKind != tCatalog::kDisplayUint32Map)
            continue;
        // Several properties may name the same map, and its section is read just once.
        const bool known = uint8Map ? tCatalog::mUint8ValueMaps.count(record.valueMapID) != 0
                                    : tCatalog::mUint32ValueMaps.count(record.valueMapID) != 0;
        const cJXString section =
            ValueMapSectionName(uint8Map ? "Uint8ValueMap" : "Uint32ValueMap", record.valueMapID);
        if (known || !file.SectionExists(section))
            continue;
        // Indexing creates the map's entry before the section is read, so the callback gets a
        // pointer to a live map and a section without entries also counts as known from then on.
        if (uint8Map)
            file.EnumEntries(section, &uint8ValueMapCallback, &tCatalog::mUint8ValueMaps[record.valueMapID]);
        else
            file.EnumEntries(section, &uint32ValueMapCallback,
                             &tCatalog::mUint32ValueMaps[record.valueMapID]);
    }
}

void cKZIngredientsReader::aliasesSectionCallback(const cJXString& key, const cJXString& value, void*)
{
    const cJXString name = Trimmed(key);
    tCatalog::mAliases[std::string(name.Data(), name.Strlen())] = uint32(ReadNumber(value));
}

void cKZIngredientsReader::exemplarFiltersSectionCallback(const cJXString& key, const cJXString& value, void*)
{
    tCatalog::mExemplarFilters[uint32(ReadNumber(key))] = ReadFilterExpression(value);
}

void cKZIngredientsReader::ResKeyTableEditorDefaultSectionCallback(const cJXString& key,
                                                                   const cJXString& value, void*)
{
    // The tokens stand in the order property, group, type, instance; group comes before type.
    cJXString text = value;
    cKZPropertyCatalog::sResKeyTableInfo info;
    info.keyPropDefId = uint32(ReadNumber(TakeToken(text)));
    info.defaultKey.group = uint32(ReadNumber(TakeToken(text)));
    info.defaultKey.type = uint32(ReadNumber(TakeToken(text)));
    info.defaultKey.instance = uint32(ReadNumber(TakeToken(text)));
    tCatalog::mResKeyTableEditorsDefaultMap[uint32(ReadNumber(key))] = info;
}

void cKZIngredientsReader::uint8ValueMapCallback(const cJXString& key, const cJXString& value, void* context)
{
    const uint64 number = ReadNumber(key);
    auto& map = *static_cast<tCatalog::tUint8ValueMap*>(context);
    // A key above 255 lands on 0 instead of wrapping: 300 becomes 0, not 44. If a key repeats, the
    // later entry's name wins.
    map[number > 255 ? 0 : uint8(number)] = Unquoted(value);
}

void cKZIngredientsReader::uint32ValueMapCallback(const cJXString& key, const cJXString& value, void* context)
{
    auto& map = *static_cast<tCatalog::tUint32ValueMap*>(context);
    map[uint32(ReadNumber(key))] = Unquoted(value);
}

uint32 cKZIngredientsReader::getVariantType(const cJXString& name)
{
    const cJXString trimmed = Trimmed(name);
    for (const tTypeName& known : kTypeNames)
        if (trimmed.IsEqual(known.name, uint32(std::char_traits<char>::length(known.name)), false))
            return known.type;
    return 0;
}

uint32 cKZIngredientsReader::ReadNumberOrAlias(const cJXString& token)
{
    if (StartsWithDigit(token))
        return uint32(ReadNumber(token));
    // Starting at 0 means that a name for which FindAlias sets nothing adds no bits to a filter
    // mask.
    uint32 value = 0;
    tCatalog::FindAlias(token, value);
    return value;
}

uint32 cKZIngredientsReader::ReadFilterExpression(const cJXString& text)
{
    cJXString rest = text;
    uint32 mask = 0;
    // The text "1 4" gives 1 | 4 = 5, and an empty text gives 0.
    for (cJXString token = TakeToken(rest); token.Strlen() > 0; token = TakeToken(rest))
        mask |= ReadNumberOrAlias(token);
    return mask;
}

bool cKZIngredientsReader::ReadCount(const cJXString& text, uint64 propertyID, int32& count)
{
    const cJXString trimmed = Trimmed(text);
    // The sign is taken off by hand because the conversion yields an unsigned number. Trimming
    // again after it lets "- 5" read as -5.
    const bool negative = trimmed.BeginsWith("-", 1);
    const cJXString digits = negative ? Trimmed(trimmed.Mid(1, trimmed.Strlen())) : trimmed;
    const uint64 magnitude = JXConvertToUintPtrA(digits.ToChar());
    // The check is made on the 64-bit magnitude, before it is narrowed to int32, so a huge count
    // cannot wrap into the accepted range. On failure count is left as it was.
    if (magnitude > uint64(tCatalog::kMaxCount))
    {
        cJXString note;
        note.Sprintf("0x%08llX count %s", static_cast<unsigned long long>(propertyID), trimmed.ToChar());
        VQMAppLogError("Property catalog: element count out of range, entry skipped", note);
        return false;
    }
    count = negative ? -int32(magnitude) : int32(magnitude);
    return true;
}

bool cKZIngredientsReader::getDefaultValue(const cJXString& text, uint32 type, int32 count, cIHBVariant& out)
{
    // Text is handled before the checks below, so an empty string is a valid default and the count
    // plays no part.
    if (type == KZVariantElements::kText)
    {
        out.SetValString(text);
        return true;
    }
    cJXString rest = WithoutLeadingBlanks(text);
    // Besides refusing what cannot be read, the limits ensure that -count further down cannot
    // overflow.
    if (rest.Strlen() == 0 || count == 0 || count < -tCatalog::kMaxCount || count > tCatalog::kMaxCount)
        return false;
    // A count of 1 makes a single value, whereas -1 goes on to make an array of one element.
    if (count == 1)
    {
        KZVariantElements::MakeSingle(out, uint16(type));
        ReadElement(rest, type, out, 0);
        return true;
    }
    // The size of the count is the number of elements, whatever its sign: 3 and -3 both make
    // three.
    const uint32 elements = uint32(count < 0 ? -count : count);
    KZVariantElements::MakeArray(out, uint16(type), elements);
    for (uint32 index = 0; index + 1 < elements; ++index)
        ReadElement(TakeToken(rest), type, out, index);
    // The last element gets all the text that is left, not just one token. With count 3, "1 2 3"
    // reads 1 and 2 in the loop and 3 here.
    ReadElement(Trimmed(rest), type, out, elements - 1);
    return true;
}

void cKZIngredientsReader::ReadDisplay(const cJXString& token, uint64 propertyID, tPropertyInfo& record)
{
    // These defaults hold unless the token says otherwise: a generic display, with the property's
    // own ID as the map ID.
    record.valueMapID = propertyID;
    record.displayKind = tCatalog::kDisplayGeneric;
    const cJXString name = Trimmed(token);
    if (StartsWithDigit(name))
    {
        record.displayKind = uint32(ReadNumber(name));
        return;
    }
    // The whole name is tried before it is split, so an alias that itself contains an underscore
    // is found as it stands.
    if (tCatalog::FindAlias(name, record.displayKind))
        return;
    const uint64 separator = name.Find("_", 0, true);
    // This also covers a failed search, whose result lies beyond any length.
    if (separator >= name.Strlen())
        return;
    // A separate variable leaves the generic display in place when the part before the underscore
    // is no alias. If MAP is an alias, MAP_12 takes its value as the kind and 12 as the map ID.
    uint32 kind = 0;
    if (!tCatalog::FindAlias(name.Left(separator), kind))
        return;
    record.displayKind = kind;
    record.valueMapID = ReadNumber(name.Mid(separator + 1, name.Strlen()));
}

// Takes the fields in the order type, count, default, filter, name, help, editor, then format or
// display. The record is stored in the last step, so an entry given up on the way leaves nothing
// in the catalog.
void cKZIngredientsReader::propertiesSectionCallback(const cJXString& key, const cJXString& value, void*)
{
    tPropertyInfo record;
    record.propertyID = ReadNumber(key);
    cKZIngredientFields fields(value);
    record.type = getVariantType(fields.Plain());
    if (record.type == 0)
        return;
    if (!ReadCount(fields.Plain(), record.propertyID, record.count))
        return;
    if (record.type == KZVariantElements::kText && record.count != 1)
        return;
    // Taken even when the count is 0 and the text goes unused, because the filter and the later
    // fields would otherwise be read one place too early.
    const cJXString defaultText = fields.Quotable();
    // A list without a given length starts as one zero, whatever its type.
    if (record.count == 0)
        KZVariantElements::MakeArray(record.defaultValue, tagJXVariant::kUint32, 1);
    else if (!getDefaultValue(defaultText, record.type, record.count, record.defaultValue))
        return;
    record.filter = ReadFilterExpression(fields.Plain());
    record.name = fields.Quotable();
    record.help = fields.Quotable();
    fields.SkipBlanks();
    record.editorClass = ReadNumberOrAlias(Trimmed(fields.Plain()));
    // The previous field ends right after its comma, so a blank may stand before the quote, and
    // StartsWithQuote looks only at the first character.
    fields.SkipBlanks();
    if (fields.StartsWithQuote())
    {
        // A quoted field is a format string and decides the display kind by itself; an unquoted
        // one goes to ReadDisplay.
        record.format = fields.Quotable();
        record.displayKind = tCatalog::kDisplayFormat;
        record.valueMapID = record.propertyID;
    }
    else
        ReadDisplay(fields.Plain(), record.propertyID, record);
    // Whatever the fields above did not take is kept unread.
    record.rest = fields.Rest();
    // A later entry with the same property ID replaces the earlier record as a whole.
    tCatalog::mPropertyInfoList[record.propertyID] = record;
}
