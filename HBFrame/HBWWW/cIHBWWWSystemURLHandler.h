#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <string>

class cJXURL;

// Serves the pages of one kind of address (the game's own scheme) from
// within the program; the web system asks its handlers, in the order they
// were added, before its loaders.
class cIHBWWWSystemURLHandler : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC49B192C;

    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    // Whether this handler serves the address.
    virtual bool TestURL(cJXURL& url) = 0;
    // Fills data with the document's bytes; true on success.
    virtual bool LoadDocument(cJXURL& url, std::string& data) = 0;

protected:
    ~cIHBWWWSystemURLHandler() override = default;
};
