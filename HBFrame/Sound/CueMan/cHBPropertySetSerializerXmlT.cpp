/*
 * Stores a property set as XML text, one element per value under a root element, and reads it back
 * through an expat parser. Write formats each value with EntryLine. Read loads the whole record
 * and parses it with this object as the handler: a start element records key and type, character
 * data gathers the text, and the end element passes all three to StoreValue. The element state
 * lives in members that Read does not reset, so use a new object for each document.
 */
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerXmlT.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Sound/AnyBoolean.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnySint32.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cHBExpatParser.h"
#include "HBFrame/Sound/CueMan/cIHBExpatParser.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
std::string Format(const char* format, auto... arguments)
{
    // Output is cut at 127 characters, so text of free length must not pass through here; Element
    // appends it separately. The longest float in %f form takes 47 characters and fits.
    char line[128];
    std::snprintf(line, sizeof line, format, arguments...);
    return line;
}

// Text as character data: the markup characters as entities.
std::string Escaped(const char* text)
{
    // Working one character at a time keeps the ampersands added here from being escaped again.
    std::string out;
    for (const char* c = text; *c; ++c)
        switch (*c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *c;
        }
    return out;
}

std::string Element(const char* kind, uint32 key, uint32 type, const std::string& text)
{
    // Keys and types are padded to eight hex digits: key 26 becomes 0x0000001a.
    const std::string keyText = Format("0x%08x", key);
    return "   " + Format("<%s %s=\"%s\" %s=\"0x%08x\">", kind, "key", keyText.c_str(), "type", type) + text +
           Format("</%s>\n", kind);
}

bool IsBlank(const char* text, int32 length)
{
    // The text comes from the parser without a terminator, so only length bounds the loop. A
    // length of zero counts as blank.
    for (int32 i = 0; i < length; ++i)
        if (!std::strchr(" \t\n\r", text[i]))
            return false;
    return true;
}

// The parser comes from the framework's class registry by its class ID. Without a framework or
// registry the result is null, which Read tests.
cJXAutoRefCount<cIHBExpatParser> MakeParser()
{
    cJXAutoRefCount<cIHBExpatParser> parser;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (registry)
        registry->GetClassObject(cHBExpatParser::kCLSID, cIHBExpatParser::kIID, parser.AsPPVoidParam());
    return parser;
}
} // namespace

std::string cHBPropertySetSerializerXmlT::EntryLine(uint32 key, const cIHBAny& value)
{
    const uint32 type = value.TypeID();
    switch (type)
    {
    case AnyUint32::kTypeID:
        // Printed as signed, so values from 0x80000000 up come out negative: 0xFFFFFFFF gives -1.
        return Element("AnyUint32", key, type,
                       Format("%d", int32(static_cast<const AnyUint32&>(value).Get())));
    case AnySint32::kTypeID:
        return Element("AnySint32", key, type, Format("%d", static_cast<const AnySint32&>(value).Get()));
    case AnyFloat32::kTypeID:
        // %f keeps six decimals: 0.25 is written as 0.250000.
        return Element("AnyFloat32", key, type,
                       Format("%f", double(static_cast<const AnyFloat32&>(value).Get())));
    case AnyBoolean::kTypeID:
        return Element("AnyBoolean", key, type,
                       static_cast<const AnyBoolean&>(value).Get() ? "true" : "false");
    case AnyString::kTypeID:
        return Element("AnyString", key, type, Escaped(static_cast<const AnyString&>(value).Text()));
    default:
        // Empty marks a type with no XML form and makes Write fail. It can't be confused with an
        // empty string value, whose line still has its tags.
        return {};
    }
}

bool cHBPropertySetSerializerXmlT::WriteText(cIHBOStream& stream, const std::string& text)
{
    return stream.SetVoid(text.data(), static_cast<uint32>(text.size()));
}

bool cHBPropertySetSerializerXmlT::Write(cIHBOStream& stream, cIHBPropertySetT& set, bool)
{
    uint32 key = 0;
    cIHBAny* value = nullptr;
    if (!set.FirstKeyAndValue(&key, &value))
        return false;
    if (!WriteText(stream, Format("<?xml version=\"%d.%d\"?>\n", 1, 0)) ||
        !WriteText(stream, Format("<%s>\n", kRootElement)))
        return false;
    do
    {
        const std::string line = EntryLine(key, *value);
        if (line.empty() || !WriteText(stream, line))
            return false;
    } while (set.NextKeyAndValue(&key, &value));
    return WriteText(stream, Format("</%s>\n", kRootElement));
}

bool cHBPropertySetSerializerXmlT::Read(cIHBIStream& stream, cIHBPropertySetT& set)
{
    cJXAutoRefCount<cIHBExpatParser> parser = MakeParser();
    // The parser takes a reference to this object, so the object must itself be held by reference
    // count, as MakeSerializer does.
    if (!parser || !parser->SetContentHandler(this))
        return false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> record;
    if (!stream.QueryInterface(cIHBPersistDBSerialRecord::kIID, record.AsPPVoidParam()) || !record)
        return false;
    std::vector<char> text(record->GetSize());
    if (!record->GetFieldVoid(text.data(), static_cast<uint32>(text.size())))
        return false;
    // The set belongs to the caller, so the pointer is kept only while Parse runs; StoreValue
    // refuses when it is null.
    mpTarget = &set;
    // The whole document goes in as the final piece, so a root left unclosed is an error. Values
    // stored before an error remain in the set.
    const bool parsed = parser->Parse(text.data(), static_cast<uint32>(text.size()), true);
    mpTarget = nullptr;
    // The parser holds this handler: let go of each other.
    parser->SetContentHandler(nullptr);
    return parsed;
}

bool cHBPropertySetSerializerXmlT::HandleStartElement(const char* name, const char** attributes, uint32 count,
                                                      uint32)
{
    ++mDepth;
    if (!mbInsideRoot)
    {
        // The first element must be the root; a false answer for any other name stops the parse.
        mbInsideRoot = std::strcmp(name, kRootElement) == 0;
        return mbInsideRoot;
    }
    // count covers names and values together, so two attributes give 4 and i takes 0 and 2.
    for (uint32 i = 0; i + 1 < count; i += 2)
    {
        if (std::strcmp(attributes[i], "key") == 0)
            mKeyText = attributes[i + 1];
        else if (std::strcmp(attributes[i], "type") == 0)
            mTypeText = attributes[i + 1];
    }
    // Blanks that follow an end tag may have been added to the previous text. That value is
    // already stored, and clearing here keeps them out of the next one.
    mCharText.clear();
    return true;
}

bool cHBPropertySetSerializerXmlT::HandleCharData(const char* text, int32 length)
{
    // Blank pieces between elements mean nothing; inside a text they are
    // part of it, as the parser splits text at line ends and entities.
    if (length <= 0 || (mCharText.empty() && IsBlank(text, length)))
        return true;
    mCharText.append(text, size_t(length));
    return true;
}

bool cHBPropertySetSerializerXmlT::HandleEndElement(const char*)
{
    // The root is at depth 1 and its entries at 2. An entry's end leaves 1 and stores the value;
    // the root's end leaves 0 and has nothing to store.
    if (--mDepth <= 0)
        return true;
    return StoreValue(JXAtoUint32HexA(mKeyText.ToChar()), JXAtoUint32HexA(mTypeText.ToChar()));
}

// The type attribute alone picks the conversion; the element's name is not consulted. An unknown
// type answers false and so ends the parse, unlike in the binary reader, which accepts it.
bool cHBPropertySetSerializerXmlT::StoreValue(uint32 key, uint32 type)
{
    if (!mpTarget)
        return false;
    const char* text = mCharText.c_str();
    switch (type)
    {
    case AnyString::kTypeID:
        return mpTarget->SetValue(key, AnyString(text));
    case AnySint32::kTypeID:
        // The number is cut to its low 32 bits and then taken as signed, so 0xFFFFFFFF becomes -1.
        return mpTarget->SetValue(key, AnySint32(int32(uint32(JXConvertToUintPtrA(text)))));
    case AnyFloat32::kTypeID:
        return mpTarget->SetValue(key, AnyFloat32(float(JXAtofA(text))));
    case AnyBoolean::kTypeID:
        // Only the exact text true counts; anything else, even with a blank added, reads as false.
        return mpTarget->SetValue(key, AnyBoolean(mCharText == "true"));
    case AnyUint32::kTypeID:
        return mpTarget->SetValue(key, AnyUint32(uint32(JXConvertToUintPtrA(text))));
    default:
        return false;
    }
}
