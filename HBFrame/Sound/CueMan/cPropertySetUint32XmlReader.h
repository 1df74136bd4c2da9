#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/cIHBExpatContentHandler.h"
#include "HBFrame/Sound/CueMan/cIHBPropertySetUint32XmlReader.h"

#include <map>
#include <string>

// The second XML dialect: elements PropertyUint32String,
// PropertyUint32Uint32 and PropertyUint32Float32 whose "Name" attribute
// names the property (the key is the name's hash with the top byte set) and
// whose "Value" attribute, or else their text, holds the value. Unknown
// constructs are ignored.
class cPropertySetUint32XmlReader
    : public cJXCountedObject<cPropertySetUint32XmlReader, eJXLastRelease::kDelete,
                              cIHBPropertySetUint32XmlReader, cIHBExpatContentHandler>
{
public:
    static constexpr uint32 kCLSID = 0xABA06EF4;

    // Reads nothing: the handler fills the set it is given, and a stream
    // alone is no document. Keeps the set as the target; false.
    bool ReadXml(cIHBPropertySetT* set, cIHBIStream& stream) override;
    // Where the elements' values go; not held.
    void SetTarget(cIHBPropertySetT* set) { mpTarget = set; }

    bool HandleStartElement(const char* name, const char** attributes, uint32 count, uint32 flags) override;
    bool HandleEndElement(const char* name) override;
    bool HandleCharData(const char* text, int32 length) override;
    bool HandleStartCdataSection() override { return true; }
    bool HandleEndCdataSection() override { return true; }
    bool HandleStartNamespaceDecl(const char*, const char*) override { return true; }
    bool HandleEndNamespaceDecl(const char*) override { return true; }
    bool HandleInternalEntityReference(const char*, const char*) override { return true; }
    bool HandleNotationDecl(const char*, const char*, const char*, const char*) override { return true; }

    static uint32 KeyOfName(const std::string& name);

private:
    std::string Attribute(const char* name) const;
    // False when a number element holds no number.
    bool Store(const char* element);

    std::map<std::string, std::string> mAttributes;
    std::string mCharText;
    cIHBPropertySetT* mpTarget = nullptr;
};

cIHBUnknown* PropertySetUint32XmlReaderCreate();
