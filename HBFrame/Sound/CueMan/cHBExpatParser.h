#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/cIHBExpatContentHandler.h"
#include "HBFrame/Sound/CueMan/cIHBExpatParser.h"

struct XML_ParserStruct;

// The XML push parser over expat. Each expat callback goes to the handler
// slot of the same name; a false answer stops the parser. External
// entities are never loaded.
class cHBExpatParser : public cJXCountedObject<cHBExpatParser, eJXLastRelease::kDelete, cIHBExpatParser>
{
public:
    static constexpr uint32 kCLSID = 0x6B6B01D1;

    cHBExpatParser();
    cHBExpatParser(const cHBExpatParser&) = delete;
    cHBExpatParser& operator=(const cHBExpatParser&) = delete;
    ~cHBExpatParser() override;

    bool SetContentHandler(cIHBExpatContentHandler* handler) override;
    bool Parse(const char* buffer, uint32 length, bool final) override;

private:
    static cHBExpatParser& From(void* data);
    // Stops the parse when the handler refused.
    void Answer(bool accepted);
    void InstallCallbacks();

    XML_ParserStruct* mpParser;
    cJXAutoRefCount<cIHBExpatContentHandler> mpHandler;
    bool mbRefused = false;
};

cIHBUnknown* HBExpatParserCreate();
