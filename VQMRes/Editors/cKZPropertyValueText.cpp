/*
 * Turns a property's value into display text by trying the most specific source first. Format
 * looks up the catalog record and lets FormatByKind choose a source by display kind: a value map,
 * a resource, a file name or a formatter class. When that declines, Generic writes the value by
 * its type and calls Element for each element of a numeric value. The functions share no state;
 * the result travels through the text argument.
 */
#include "VQMRes/Editors/cKZPropertyValueText.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Editors/KZVariantElements.h"
#include "VQMRes/Editors/cIKZValueFormatter.h"
#include "VQMRes/Editors/cKZDisplayFormat.h"
#include "VQMRes/Editors/cKZPropertyView.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <cctype>

namespace
{
constexpr uint32 kDebugNameProperty = 0xFAE2411E;
// A file name longer than this that begins with a digit carries its key's
// instance and a "_" in front.
constexpr uint32 kFileNameKeyPrefix = 9;

// The key held by a value: group, type and instance, in this order.
cHBPersistResourceKey KeyOfValue(const cIHBVariant& value)
{
    // The constructor takes the type first, while the value stores the group first, hence the
    // reads in the order 1, 0, 2. A value of {0x10, 0x20, 0x30} gives group 0x10, type 0x20 and
    // instance 0x30.
    return cHBPersistResourceKey(uint32(KZVariantElements::ReadInteger(value, 1)),
                                 uint32(KZVariantElements::ReadInteger(value, 0)),
                                 uint32(KZVariantElements::ReadInteger(value, 2)));
}

void KeyText(const char* lead, const cHBPersistResourceKey& key, cJXString& text)
{
    text.Sprintf("%sG:%08X T:%08X I:%08X", lead, key.group, key.type, key.instance);
}
} // namespace

void cKZPropertyValueText::Format(uint32 propertyID, const cIHBVariant& value, cJXString& text)
{
    const uint16 type = value.GetType();
    // Text is exempt from the empty list check, so an empty string goes on to the normal display
    // and is not shown as a list.
    if ((type & KZVariantElements::kArray) != 0 && type != KZVariantElements::kText && value.GetCount() == 0)
    {
        text = "<empty list>";
        return;
    }
    const tPropertyInfo* record = cKZPropertyCatalog::Find(propertyID);
    // False here means that the kind left the value alone, either because it is a generic kind or
    // because its source had nothing to offer. The value then still gets a text from Generic
    // below.
    if (record && FormatByKind(*record, propertyID, value, text))
        return;
    if (record && record->displayKind == cKZPropertyCatalog::kDisplayFormat)
    {
        const cKZDisplayFormat format(record->format);
        Generic(value, &format, text);
        return;
    }
    Generic(value, nullptr, text);
}

bool cKZPropertyValueText::FormatByKind(const tPropertyInfo& record, uint32 propertyID,
                                        const cIHBVariant& value, cJXString& text)
{
    switch (record.displayKind)
    {
    // The format kind is declined as well, because Format itself builds the cKZDisplayFormat and
    // passes it to Generic.
    case cKZPropertyCatalog::kDisplayGeneric:
    case cKZPropertyCatalog::kDisplayFormat:
        return false;
    case cKZPropertyCatalog::kDisplayUint8Map:
        // With no elements FromValueMap would produce an empty text, so such a value is left to
        // Generic.
        if (KZVariantElements::ElementCount(value) == 0)
            return false;
        // The limit is the largest key the map's type can hold. Without it 0x105 would be narrowed
        // to 5 and show the name of a different value.
        FromValueMap(cKZPropertyCatalog::FindUint8Map(record.valueMapID), 0xFF, value, text);
        return true;
    case cKZPropertyCatalog::kDisplayUint32Map:
        if (KZVariantElements::ElementCount(value) == 0)
            return false;
        FromValueMap(cKZPropertyCatalog::FindUint32Map(record.valueMapID), 0xFFFFFFFF, value, text);
        return true;
    case cKZPropertyCatalog::kDisplayStringResource:
        FromStringResource(KeyOfValue(value), text);
        return true;
    case cKZPropertyCatalog::kDisplayDebugName:
        FromDebugName(KeyOfValue(value), text);
        return true;
    case cKZPropertyCatalog::kDisplayFileName:
        FromFileName(KeyOfValue(value), text);
        return true;
    default:
        // Any other display kind is taken as the class ID of a formatter object.
        return FromFormatter(record.displayKind, propertyID, value, text);
    }
}

template <class tMap>
void cKZPropertyValueText::FromValueMap(const tMap* map, uint32 limit, const cIHBVariant& value,
                                        cJXString& text)
{
    text = "";
    const uint32 count = KZVariantElements::ElementCount(value);
    for (uint32 index = 0; index < count; ++index)
    {
        if (index > 0)
            text.Append(", ", 2);
        // The element stays in 64 bits until its range is checked, so that negative and too large
        // numbers are noticed before the conversion to the key type.
        const int64 element = KZVariantElements::ReadInteger(value, index);
        const bool inRange = element >= 0 && element <= int64(limit);
        auto found =
            map && inRange ? map->find(typename tMap::key_type(element)) : typename tMap::const_iterator();
        if (map && inRange && found != map->end())
            text.Append(found->second);
        else
            text.Append("???", 3);
    }
}

void cKZPropertyValueText::FromStringResource(const cHBPersistResourceKey& key, cJXString& text)
{
    cJXAutoRefCount<cIHBString> resource;
    // Both the call's result and the pointer are checked before the string is dereferenced. On
    // failure the key itself is displayed, so the reader can see which resource was asked for.
    if (WL::spRM && WL::spRM->GetResource(key, cIHBString::kIID, resource.AsPPVoidParam(), 0, nullptr) &&
        resource)
        text = cJXString(*resource);
    else
        KeyText("Invalid String Res key: ", key, text);
}

void cKZPropertyValueText::FromDebugName(const cHBPersistResourceKey& key, cJXString& text)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!WL::spRM ||
        !WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
    {
        KeyText("Invalid Exemplar Res Key: ", key, text);
        return;
    }
    cJXString name;
    // The two failures have different texts: above, the exemplar could not be loaded; here, it was
    // loaded but yields no debug name.
    if (cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kDebugNameProperty, name))
        text = name;
    else
        KeyText("Missing Debug Name Exemplar Res Key: ", key, text);
}

void cKZPropertyValueText::FromFileName(const cHBPersistResourceKey& key, cJXString& text)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    // Only the key's group selects the segment; the whole key is used later, when the folder is
    // asked for the file name.
    if (!WL::spRM ||
        !WL::spRM->FindDBSegment(key.group,
                                 reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return;
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> folder;
    // A segment without the directory interface cannot map keys to file names, so the bare key is
    // shown with no error text in front.
    if (!segment->QueryInterface(cIHBPersistDBSegmentDirectoryFiles::kIID, folder.AsPPVoidParam()))
    {
        KeyText("", key, text);
        return;
    }
    cJXString name;
    if (!folder->GetFileNameFromKey(key, name))
    {
        KeyText("Missing Res Key: ", key, text);
        return;
    }
    // The length must exceed the prefix so that something remains after the cut: \"12345678_Tree\"
    // becomes \"Tree\", while a name of nine characters or fewer is kept whole. The cast to
    // unsigned char is needed because isdigit is undefined for negative character values.
    const bool keyed =
        name.Strlen() > kFileNameKeyPrefix && std::isdigit(static_cast<unsigned char>(name.Data()[0]));
    text = keyed ? name.Mid(kFileNameKeyPrefix, name.Strlen()) : name;
}

bool cKZPropertyValueText::FromFormatter(uint32 classID, uint32 propertyID, const cIHBVariant& value,
                                         cJXString& text)
{
    cJXAutoRefCount<cIKZValueFormatter> formatter;
    if (!cKZPropertyView::CreateByClassID(classID, cIKZValueFormatter::kIID, formatter.AsPPVoidParam()) ||
        !formatter)
        return false;
    // The formatter writes into a local string, so a refusal leaves text as it was and the caller
    // can fall back to Generic.
    cJXString made;
    if (!formatter->GetPropertyValueString(propertyID, value, made))
        return false;
    text = made;
    return true;
}

void cKZPropertyValueText::Generic(const cIHBVariant& value, const cKZDisplayFormat* format, cJXString& text)
{
    const uint16 type = value.GetType();
    if (type == KZVariantElements::kText)
    {
        cJXString characters;
        value.GetValString(characters);
        // Text that the format cannot handle, or that has no format, is shown unchanged.
        if (!format || !format->FormatText(characters, text))
            text = characters;
        return;
    }
    if (type == tagJXVariant::kChar)
    {
        text.Sprintf("%c", value.GetValChar());
        return;
    }
    if (type == tagJXVariant::kIHBUnknown)
    {
        // Only the address's low half fits the 32-bit field.
        text.Sprintf("Unk. ptr: %0x08X", uint32(reinterpret_cast<uintptr_t>(value.RefIHBUnknown())));
        return;
    }
    const uint16 element = KZVariantElements::ElementTypeOf(value);
    // Unsigned 64-bit elements get the placeholder too: Element holds integers in an int64, which
    // cannot represent the upper half of their range.
    if (!KZVariantElements::IsNumericElementType(element) || element == tagJXVariant::kUint64)
    {
        text = "???";
        return;
    }
    text = "";
    const uint32 count = KZVariantElements::ElementCount(value);
    for (uint32 index = 0; index < count; ++index)
    {
        if (index > 0)
            text.Append(", ", 2);
        cJXString one;
        Element(value, index, format, one);
        text.Append(one);
    }
}

void cKZPropertyValueText::Element(const cIHBVariant& value, uint32 index, const cKZDisplayFormat* format,
                                   cJXString& text)
{
    const uint16 type = KZVariantElements::ElementTypeOf(value);
    if (type == tagJXVariant::kBool)
    {
        // Booleans are settled before the format is consulted, so a format never changes how they
        // read.
        text = KZVariantElements::ReadInteger(value, index) != 0 ? "True" : "False";
        return;
    }
    if (type == tagJXVariant::kFloat32)
    {
        const double real = KZVariantElements::ReadFloat(value, index);
        // A format that refuses the number falls back to six decimals, so 0.5 shows as 0.500000.
        if (!format || !format->FormatFloat(real, text))
            text.Sprintf("%f", real);
        return;
    }
    const int64 integer = KZVariantElements::ReadInteger(value, index);
    // One attempt covers all integer types; the type matters only when there is no format or it
    // refuses.
    if (format && format->FormatInteger(integer, text))
        return;
    // Unsigned types show in hexadecimal, padded to their width: 10 is 0x0A as uint8, 0x000A as
    // uint16 and 0x0000000A as uint32. The remaining types show in decimal, with their sign.
    switch (type)
    {
    case tagJXVariant::kUint8:
        text.Sprintf("0x%02X", unsigned(integer));
        break;
    case tagJXVariant::kUint16:
        text.Sprintf("0x%04X", unsigned(integer));
        break;
    case tagJXVariant::kUint32:
        text.Sprintf("0x%08X", unsigned(integer));
        break;
    case tagJXVariant::kSint64:
        text.Sprintf("%lld", static_cast<long long>(integer));
        break;
    default:
        text.Sprintf("%d", int(integer));
        break;
    }
}
