#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

#include <string>

class cJXURL;

// Serves the pages of one kind of address (the game's own scheme) from
// within the program; the web system asks its handlers before its loaders.
class cIHBWWWSystemURLHandler : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC49B192C;

    // False when the handler does not take the address; otherwise the page
    // text and whether it could be made.
    virtual bool HandleURL(const cJXURL& url, std::string& text, bool& succeeded) = 0;

protected:
    ~cIHBWWWSystemURLHandler() override = default;
};
