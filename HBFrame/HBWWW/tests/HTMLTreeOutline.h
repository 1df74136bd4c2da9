#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/cHTMLListItemHangingIndent.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"

#include <string>

// A page's element tree in one line: "P('one') UL(LI(IMG IND 'a'))". Texts
// show trimmed and in quotes, containers with their children in brackets.
inline std::string HTMLOutline(const cHTMLElement& element);

inline std::string HTMLChildrenOutline(const cHTMLContainerElement& container)
{
    std::string outline;
    for (size_t index = 0; index < container.GetChildCount(); ++index)
    {
        if (index != 0)
            outline += ' ';
        outline += HTMLOutline(*container.GetChild(index));
    }
    return outline;
}

inline std::string HTMLOutline(const cHTMLElement& element)
{
    using tKind = cHTMLElement::eHTMLObjectType;
    if (element.GetObjectType() == tKind::kHTMLObjectTextSegment)
    {
        std::string text = static_cast<const cHTMLTextSegment&>(element).GetText().ToChar();
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return "'" + text + "'";
    }
    if (dynamic_cast<const cHTMLListItemHangingIndent*>(&element))
        return "IND";
    const char* name = "?";
    switch (element.GetObjectType())
    {
    case tKind::kHTMLObjectBODY:
        name = "BODY";
        break;
    case tKind::kHTMLObjectHeading:
        name = "H";
        break;
    case tKind::kHTMLObjectIMG:
        name = "IMG";
        break;
    case tKind::kHTMLObjectAnchor:
        name = "A";
        break;
    case tKind::kHTMLObjectHR:
        name = "HR";
        break;
    case tKind::kHTMLObjectUL:
        name = "UL";
        break;
    case tKind::kHTMLObjectOL:
        name = "OL";
        break;
    case tKind::kHTMLObjectDL:
        name = "DL";
        break;
    case tKind::kHTMLObjectDT:
        name = "DT";
        break;
    case tKind::kHTMLObjectDD:
        name = "DD";
        break;
    case tKind::kHTMLObjectListItem:
        name = "LI";
        break;
    case tKind::kHTMLObjectTABLE:
        name = "TABLE";
        break;
    case tKind::kHTMLObjectTR:
        name = "TR";
        break;
    case tKind::kHTMLObjectTD:
        name = "TD";
        break;
    case tKind::kHTMLObjectTH:
        name = "TH";
        break;
    case tKind::kHTMLObjectDIV:
        name = "DIV";
        break;
    case tKind::kHTMLObjectBlockQuote:
        name = "BQ";
        break;
    case tKind::kHTMLObjectP:
        name = "P";
        break;
    case tKind::kHTMLObjectBR:
        name = "BR";
        break;
    case tKind::kHTMLObjectMAP:
        name = "MAP";
        break;
    case tKind::kHTMLObjectAREA:
        name = "AREA";
        break;
    case tKind::kHTMLObjectFORM:
        name = "FORM";
        break;
    case tKind::kHTMLObjectINPUT:
        name = "INPUT";
        break;
    case tKind::kHTMLObjectSELECT:
        name = "SELECT";
        break;
    case tKind::kHTMLObjectOPTION:
        name = "OPTION";
        break;
    case tKind::kHTMLObjectBLINK:
        name = "BLINK";
        break;
    case tKind::kHTMLObjectSPAN:
        name = "SPAN";
        break;
    default:
        break;
    }
    if (!element.IsContainer() || element.GetObjectType() == tKind::kHTMLObjectAREA)
        return name;
    return std::string(name) + "(" + HTMLChildrenOutline(static_cast<const cHTMLContainerElement&>(element)) +
           ")";
}
