#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cIHBExpatContentHandler.h"
#include "HBFrame/Sound/CueMan/cIHBPropertySetSerializerT.h"

#include <string>

class cIHBAny;

// The XML form: one root element, one element per entry whose "key" and
// "type" attributes give the key and the kind, the value as its text.
// Reading needs the XML parser component; writing does not.
class cHBPropertySetSerializerXmlT
    : public cJXCountedObject<cHBPropertySetSerializerXmlT, eJXLastRelease::kDelete,
                              cIHBPropertySetSerializerT, cIHBExpatContentHandler>
{
public:
    static constexpr const char* kRootElement = "cHBPropertySetUint32";

    bool Read(cIHBIStream& stream, cIHBPropertySetT& set) override;
    bool Write(cIHBOStream& stream, cIHBPropertySetT& set, bool flag) override;

    bool HandleStartElement(const char* name, const char** attributes, uint32 count, uint32 flags) override;
    bool HandleEndElement(const char* name) override;
    bool HandleCharData(const char* text, int32 length) override;
    // Documents with these constructs are refused.
    bool HandleStartCdataSection() override { return false; }
    bool HandleEndCdataSection() override { return false; }
    bool HandleStartNamespaceDecl(const char*, const char*) override { return false; }
    bool HandleEndNamespaceDecl(const char*) override { return false; }
    bool HandleInternalEntityReference(const char*, const char*) override { return false; }
    bool HandleNotationDecl(const char*, const char*, const char*, const char*) override { return false; }

    // The entry's line, or empty for a kind the form does not carry.
    static std::string EntryLine(uint32 key, const cIHBAny& value);

private:
    static bool WriteText(cIHBOStream& stream, const std::string& text);
    bool StoreValue(uint32 key, uint32 type);

    bool mbInsideRoot = false;
    int32 mDepth = 0;
    cJXString mKeyText;
    cJXString mTypeText;
    std::string mCharText;
    cIHBPropertySetT* mpTarget = nullptr;
};
