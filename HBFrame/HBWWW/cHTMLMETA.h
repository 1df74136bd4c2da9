#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <optional>

// A META of the page's head.
class cHTMLMETA : public cHTMLElement
{
public:
    cHTMLMETA() : cHTMLElement(kHTMLObjectMETA) {}

    std::optional<cJXString> mNAME;
    std::optional<cJXString> mCONTENT;
    std::optional<cJXString> mHTTPEQUIV;
};
