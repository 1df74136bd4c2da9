/*
 * Connects expat's C callbacks to a content handler object. The constructor creates the parser and
 * registers callbacks with the object itself as user data. Parse then feeds text to expat, and
 * each callback finds its object through From, calls the handler and gives the result to Answer. A
 * handler must be set before Parse. The first refusal sets mbRefused, which is never cleared, so
 * every later Parse fails too.
 */
#include "HBFrame/Sound/CueMan/cHBExpatParser.h"

#include <expat.h>
#include <string>

// The null encoding leaves expat to find it from the document. Creation can fail with null, which
// is why InstallCallbacks, SetContentHandler and Parse test mpParser first.
cHBExpatParser::cHBExpatParser() : mpParser(XML_ParserCreate(nullptr))
{
    InstallCallbacks();
}

cHBExpatParser::~cHBExpatParser()
{
    if (mpParser)
        XML_ParserFree(mpParser);
}

cHBExpatParser& cHBExpatParser::From(void* data)
{
    // The cast is valid only because InstallCallbacks stores a cHBExpatParser pointer; a base
    // class pointer stored there could name another address.
    return *static_cast<cHBExpatParser*>(data);
}

void cHBExpatParser::Answer(bool accepted)
{
    // Expat may still deliver some callbacks after a stop, so a second refusal must not stop it
    // again.
    if (accepted || mbRefused)
        return;
    mbRefused = true;
    // XML_FALSE makes the stop final: XML_Parse returns an error, not a suspended state that could
    // be resumed.
    XML_StopParser(mpParser, XML_FALSE);
}

void cHBExpatParser::InstallCallbacks()
{
    if (!mpParser)
        return;
    XML_SetUserData(mpParser, this);
    XML_SetElementHandler(
        mpParser,
        [](void* data, const XML_Char* name, const XML_Char** attributes)
        {
            cHBExpatParser& self = From(data);
            // Names and values alternate up to a closing null, and both are counted: two
            // attributes give 4.
            uint32 count = 0;
            while (attributes[count])
                ++count;
            self.Answer(self.mpHandler->HandleStartElement(name, attributes, count, 0));
        },
        [](void* data, const XML_Char* name)
        {
            cHBExpatParser& self = From(data);
            self.Answer(self.mpHandler->HandleEndElement(name));
        });
    XML_SetCharacterDataHandler(mpParser,
                                [](void* data, const XML_Char* text, int length)
                                {
                                    cHBExpatParser& self = From(data);
                                    self.Answer(self.mpHandler->HandleCharData(text, length));
                                });
    XML_SetCdataSectionHandler(
        mpParser,
        [](void* data)
        {
            cHBExpatParser& self = From(data);
            self.Answer(self.mpHandler->HandleStartCdataSection());
        },
        [](void* data)
        {
            cHBExpatParser& self = From(data);
            self.Answer(self.mpHandler->HandleEndCdataSection());
        });
    XML_SetNamespaceDeclHandler(
        mpParser,
        [](void* data, const XML_Char* prefix, const XML_Char* uri)
        {
            cHBExpatParser& self = From(data);
            self.Answer(self.mpHandler->HandleStartNamespaceDecl(prefix, uri));
        },
        [](void* data, const XML_Char* prefix)
        {
            cHBExpatParser& self = From(data);
            self.Answer(self.mpHandler->HandleEndNamespaceDecl(prefix));
        });
    // A declared entity is reported as its reference would be: a document
    // that declares entities is refused by a handler that refuses them.
    XML_SetEntityDeclHandler(
        mpParser,
        [](void* data, const XML_Char* name, int, const XML_Char* value, int valueLength, const XML_Char*,
           const XML_Char*, const XML_Char*, const XML_Char*)
        {
            cHBExpatParser& self = From(data);
            // Expat does not terminate the value, hence the copy by length. It is null for an
            // external entity, which the handler sees as empty text.
            const std::string text = value ? std::string(value, size_t(valueLength)) : std::string();
            self.Answer(self.mpHandler->HandleInternalEntityReference(name, text.c_str()));
        });
    XML_SetNotationDeclHandler(mpParser,
                               [](void* data, const XML_Char* name, const XML_Char* base,
                                  const XML_Char* systemId, const XML_Char* publicId)
                               {
                                   cHBExpatParser& self = From(data);
                                   self.Answer(
                                       self.mpHandler->HandleNotationDecl(name, base, systemId, publicId));
                               });
}

bool cHBExpatParser::SetContentHandler(cIHBExpatContentHandler* handler)
{
    if (!mpParser)
        return false;
    // Null lets go of the handler.
    mpHandler = handler;
    // Clearing the handler also answers false, so false is no failure there.
    return handler != nullptr;
}

bool cHBExpatParser::Parse(const char* buffer, uint32 length, bool final)
{
    // XML_Parse takes an int, so a longer buffer is refused before the cast could change its
    // length.
    if (!mpParser || !mpHandler || mbRefused || length > uint32(INT32_MAX))
        return false;
    const XML_Status status = XML_Parse(mpParser, buffer, static_cast<int>(length), final ? 1 : 0);
    return status == XML_STATUS_OK && !mbRefused;
}

cIHBUnknown* HBExpatParserCreate()
{
    return static_cast<cIHBExpatParser*>(new cHBExpatParser);
}
