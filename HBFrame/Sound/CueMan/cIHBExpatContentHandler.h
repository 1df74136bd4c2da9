#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Receives an XML document's events in document order; a false answer stops
// the parse. Attributes come as a null-terminated list of alternating names
// and values, with the number of texts in it.
class cIHBExpatContentHandler : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4B6B9C9B;

    virtual bool HandleStartElement(const char* name, const char** attributes, uint32 count,
                                    uint32 flags) = 0;
    virtual bool HandleEndElement(const char* name) = 0;
    // Text may arrive in several pieces, not terminated.
    virtual bool HandleCharData(const char* text, int32 length) = 0;
    virtual bool HandleStartCdataSection() = 0;
    virtual bool HandleEndCdataSection() = 0;
    virtual bool HandleStartNamespaceDecl(const char* prefix, const char* uri) = 0;
    virtual bool HandleEndNamespaceDecl(const char* prefix) = 0;
    virtual bool HandleInternalEntityReference(const char* name, const char* text) = 0;
    virtual bool HandleNotationDecl(const char* name, const char* base, const char* systemId,
                                    const char* publicId) = 0;
};
