// The tag names the HTML reader knows and the sets of tokens that can begin
// each kind of content.
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/eHTMLToken.h"

#include <initializer_list>
#include <iterator>

namespace
{
struct tHTMLTagRow
{
    const char* name;
    // Tags HTML declares EMPTY have no end key.
    bool hasEndTag;
};

// In token order, from kHTMLTokenFirstTag up.
const tHTMLTagRow kHTMLTagRows[] = {
    {"HTML", true},     {"HEAD", true},     {"BODY", true},     {"TITLE", true},    {"BASE", false},
    {"STYLE", true},    {"META", false},    {"LINK", false},    {"ISINDEX", false}, {"TT", true},
    {"I", true},        {"B", true},        {"STRIKE", true},   {"BIG", true},      {"SMALL", true},
    {"U", true},        {"FONT", true},     {"EM", true},       {"STRONG", true},   {"DFN", true},
    {"CODE", true},     {"SAMP", true},     {"KBD", true},      {"VAR", true},      {"CITE", true},
    {"ABBR", true},     {"ACRONYM", true},  {"A", true},        {"IMG", false},     {"OBJECT", true},
    {"BR", false},      {"SCRIPT", true},   {"MAP", true},      {"Q", true},        {"SUB", true},
    {"SUP", true},      {"SPAN", true},     {"BDO", true},      {"BLINK", true},    {"INPUT", false},
    {"SELECT", true},   {"OPTION", true},   {"OPTGROUP", true}, {"TEXTAREA", true}, {"LABEL", true},
    {"BUTTON", true},   {"H1", true},       {"H2", true},       {"H3", true},       {"H4", true},
    {"H5", true},       {"H6", true},       {"P", true},        {"PRE", true},      {"UL", true},
    {"OL", true},       {"DL", true},       {"DIV", true},      {"NOSCRIPT", true}, {"BLOCKQUOTE", true},
    {"FORM", true},     {"HR", false},      {"TABLE", true},    {"FIELDSET", true}, {"ADDRESS", true},
    {"CENTER", true},   {"DIR", true},      {"MENU", true},     {"CAPTION", true},  {"COL", false},
    {"COLGROUP", true}, {"THEAD", true},    {"TBODY", true},    {"TFOOT", true},    {"TD", true},
    {"TH", true},       {"TR", true},       {"LI", true},       {"DT", true},       {"DD", true},
    {"AREA", false},    {"FRAMESET", true}, {"FRAME", false},   {"NOFRAMES", true}, {"NOBR", true},
};

cHTMLDocument::tFirstSet TagTokens(std::initializer_list<const char*> names)
{
    cHTMLDocument::tFirstSet tokens;
    for (const char* name : names)
        tokens.insert(int(cHTMLDocument::LookUpTag(cJXString(name))));
    return tokens;
}
} // namespace

uint32 cHTMLDocument::cJXStringHash::operator()(const cJXString& key) const
{
    uint32 sum = 0;
    const std::string_view bytes(key.Data(), key.Strlen());
    for (const char byte : bytes)
        sum += uint32(int32(static_cast<signed char>(byte)));
    return sum;
}

uint32 cHTMLDocument::LookUpTag(const cJXString& name)
{
    const auto found = sTagList.find(name);
    return found == sTagList.end() ? kHTMLTokenNone : found->second;
}

void cHTMLDocument::InitTagList()
{
    sTagList.insert({cJXString("!DOCTYPE"), kHTMLTokenDocType});
    uint32 token = kHTMLTokenFirstTag;
    for (const tHTMLTagRow& row : kHTMLTagRows)
    {
        cJXString key(row.name);
        sTagList.insert({key, token++});
        if (!row.hasEndTag)
            continue;
        key.Insert(0, "/", 1);
        sTagList.insert({key, token++});
    }
}

void cHTMLDocument::AppendSet(tFirstSet& to, const tFirstSet& from)
{
    to.insert(from.begin(), from.end());
}

void cHTMLDocument::BuildFirstSets()
{
    sFirstFONTSTYLE = TagTokens({"TT", "I", "B", "STRIKE", "BIG", "SMALL", "FONT", "U"});
    sFirstPHRASE =
        TagTokens({"EM", "STRONG", "DFN", "CODE", "SAMP", "KBD", "VAR", "CITE", "ABBR", "ACRONYM"});
    sFirstSPECIAL =
        TagTokens({"A", "IMG", "OBJECT", "BR", "SCRIPT", "MAP", "Q", "SUB", "SUP", "SPAN", "BDO", "BLINK"});
    sFirstFORMCTRL = TagTokens({"INPUT", "SELECT", "TEXTAREA", "LABEL", "BUTTON"});
    sFirstINLINE.insert(kHTMLTokenText);
    for (const tFirstSet* part : {&sFirstFONTSTYLE, &sFirstPHRASE, &sFirstSPECIAL, &sFirstFORMCTRL})
        AppendSet(sFirstINLINE, *part);
    sFirstHeading = TagTokens({"H1", "H2", "H3", "H4", "H5", "H6"});
    sFirstList = TagTokens({"UL", "OL"});
    sFirstBLOCK = TagTokens({"P"});
    AppendSet(sFirstBLOCK, sFirstHeading);
    AppendSet(sFirstBLOCK, sFirstList);
    AppendSet(sFirstBLOCK, TagTokens({"PRE", "DL", "DIV", "NOSCRIPT", "BLOCKQUOTE", "FORM", "HR", "TABLE",
                                      "FIELDSET", "ADDRESS", "CENTER"}));
    AppendSet(sFirstFLOW, sFirstINLINE);
    AppendSet(sFirstFLOW, sFirstBLOCK);
}
