/*
 * Turns the parse events of one XML dialect into entries of a property set. A start element
 * empties the text buffer and gathers attributes, character data appends to the buffer, and the
 * end element stores the value under a key made from the name. The target set has to be given
 * beforehand; without one, elements are still checked but nothing is stored.
 */
#include "HBFrame/Sound/CueMan/cPropertySetUint32XmlReader.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"

#include <cctype>
#include <cstring>

namespace
{
bool StartsWithDigit(const std::string& text)
{
    // Only the first character is tested: "12x" passes, empty text fails. The cast keeps isdigit
    // defined for bytes above 127.
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}
} // namespace

bool cPropertySetUint32XmlReader::ReadXml(cIHBPropertySetT* set, cIHBIStream&)
{
    mpTarget = set;
    return false;
}

uint32 cPropertySetUint32XmlReader::KeyOfName(const std::string& name)
{
    // The hash fills the low 24 bits and the OR sets the top byte, so a hash of 0x123456 gives the
    // key 0xFF123456.
    return 0xFF000000 | nJXHash::CRC24(name.c_str(), false);
}

bool cPropertySetUint32XmlReader::HandleStartElement(const char*, const char** attributes, uint32 count,
                                                     uint32)
{
    mCharText.clear();
    // Names and values alternate, so a step covers two texts, and i + 1 < count keeps an unpaired
    // last name from being read.
    for (uint32 i = 0; i + 1 < count; i += 2)
        mAttributes[attributes[i]] = attributes[i + 1];
    return true;
}

bool cPropertySetUint32XmlReader::HandleCharData(const char* text, int32 length)
{
    if (length > 0)
        mCharText.append(text, size_t(length));
    return true;
}

std::string cPropertySetUint32XmlReader::Attribute(const char* name) const
{
    auto found = mAttributes.find(name);
    return found == mAttributes.end() ? std::string() : found->second;
}

bool cPropertySetUint32XmlReader::HandleEndElement(const char* name)
{
    const bool stored = Store(name);
    // Cleared after a failed store too, so that the next element does not inherit this one's name
    // or value.
    mAttributes.clear();
    return stored;
}

bool cPropertySetUint32XmlReader::Store(const char* element)
{
    const std::string name = Attribute("Name");
    // Presence decides, not content: an empty "Value" attribute still wins over the element's
    // text.
    const std::string value = mAttributes.contains("Value") ? Attribute("Value") : mCharText;
    const uint32 key = KeyOfName(name);
    if (std::strcmp(element, "PropertyUint32String") == 0)
    {
        if (mpTarget && (!name.empty() || !value.empty()))
            mpTarget->SetValue(key, AnyString(value.c_str()));
        return true;
    }
    if (std::strcmp(element, "PropertyUint32Uint32") == 0)
    {
        if (!StartsWithDigit(value))
            return false;
        if (mpTarget)
            mpTarget->SetValue(key, AnyUint32(uint32(JXConvertToUintPtrA(value.c_str()))));
        return true;
    }
    if (std::strcmp(element, "PropertyUint32Float32") == 0)
    {
        if (!StartsWithDigit(value))
            return false;
        if (mpTarget)
            mpTarget->SetValue(key, AnyFloat32(cJXVariant(cJXString(value.c_str())).GetValFloat32()));
        return true;
    }
    return true;
}

cIHBUnknown* PropertySetUint32XmlReaderCreate()
{
    // Both base interfaces derive from cIHBUnknown, so the cast has to name the one to go through.
    return static_cast<cIHBPropertySetUint32XmlReader*>(new cPropertySetUint32XmlReader);
}
