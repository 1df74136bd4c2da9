/*
 * Feeds short pages to one cHTMLDocument and compares the tokens, attributes and decoded character
 * references that come out. Read drives the loop: SetDocument starts a page, GetToken steps on,
 * and GetCurrentToken tells whether GetText or FindAttribute is to be asked next. The tests use
 * the fixture's document, so a page has to be read correctly whatever page came before it.
 */
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"
#include "HBFrame/HBWWW/eHTMLToken.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tTokens = std::vector<std::string>;

struct HTMLTokenizer : ::testing::Test
{
    // Has to exist before Token is called, since creating a document is what fills the static tag
    // table. GoogleTest builds a new fixture, and so a new document, for each test.
    cJXAutoRefCount<cHTMLDocument> document{new cHTMLDocument};

    // Each token as "text:..." or the tag's name, with its attributes as
    // " NAME=value" in the order asked for, "0" for an unknown tag and
    // "end" at the end.
    tTokens Read(const char* page, std::vector<const char*> attributes = {})
    {
        document->SetDocument(cJXString(page));
        tTokens tokens;
        // A tokenizer that never reaches the end stops after 50 tokens. The list then lacks "end"
        // and the comparison fails instead of hanging.
        for (int guard = 0; guard < 50; ++guard)
        {
            // With false, text comes back as a token of its own; with true it would be skipped.
            document->GetToken(false);
            const uint32 token = document->GetCurrentToken();
            if (token == kHTMLTokenEndOfDocument)
            {
                tokens.push_back("end");
                break;
            }
            if (token == kHTMLTokenText)
                tokens.push_back("text:" + std::string(document->GetText().ToChar()));
            else
                tokens.push_back(std::to_string(token) + Attributes(attributes));
        }
        return tokens;
    }
    std::string Attributes(const std::vector<const char*>& names)
    {
        std::string found;
        // An attribute without a value shows as " NOWRAP=", while an absent one adds nothing, so
        // the expected strings tell the two apart.
        cJXString value;
        for (const char* name : names)
            if (document->FindAttribute(name, value, true))
                found += std::string(" ") + name + "=" + value.ToChar();
        return found;
    }
    // Expected tokens come from the same table the tokenizer uses, so these cases do not depend on
    // the actual numbers.
    static std::string Token(const char* name)
    {
        return std::to_string(cHTMLDocument::LookUpTag(cJXString(name)));
    }
};

TEST_F(HTMLTokenizer, ReadsTextTagsAndAttributes)
{
    const std::string a = Token("A"), p = Token("P"), endP = Token("/P"), td = Token("TD");
    // "<br/>" gives 0 because the slash stays in the name, and "<  P>" because the name before the
    // blank is empty. In "<a A1=2>" the digit starts a new attribute: A stays empty and 1 gets the
    // 2. A ">" ends the tag even inside quotes, so "a>b" leaves "a" as the value and the rest as
    // text. Of two attributes with the same name the first is kept.
    const struct
    {
        const char* page;
        std::vector<const char*> attributes;
        tTokens tokens;
    } cases[] = {
        {"one<!-- gone -->two", {}, {"text:onetwo", "end"}},
        {"<!---->x<!--- - -->y", {}, {"text:xy", "end"}},
        {"<!-- never closed <P>", {}, {"end"}},
        {"<p><P ><  P>", {}, {p, p, "0", "end"}},
        {"</p>", {}, {endP, "end"}},
        {"<br/>", {}, {"0", "end"}},
        {"<a href=x.html name=\"top\">", {"HREF", "NAME"}, {a + " HREF=x.html NAME=top", "end"}},
        {"<a href='x y' name = top>", {"HREF", "NAME"}, {a + " HREF=x y NAME= top", "end"}},
        // The blank after "=" starts the value.
        {"<a href= x y>", {"HREF", "Y"}, {a + " HREF= x Y=", "end"}},
        {"<td nowrap width=10>", {"NOWRAP", "WIDTH"}, {td + " NOWRAP= WIDTH=10", "end"}},
        {"<a name=one NAME=two>", {"NAME"}, {a + " NAME=one", "end"}},
        {"<a href=\"\" name=x>", {"HREF", "NAME"}, {a + " HREF= NAME=x", "end"}},
        {"<a A1=2>", {"A", "1"}, {a + " A= 1=2", "end"}},
        {"<a href=\"a>b\">", {"HREF"}, {a + " HREF=a", "text:b\">", "end"}},
        {"<a href=\"open>", {"HREF"}, {a + " HREF=open", "end"}},
        {"x<", {}, {"text:x", "0", "end"}},
        {"x<abc", {}, {"text:x", "0", "text:abc", "end"}},
        {"<unknown id=1>", {"ID"}, {"0 ID=1", "end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.page, c.attributes), c.tokens) << c.page;
}

TEST_F(HTMLTokenizer, APushedBackTextIsDroppedByAReaderThatSkipsText)
{
    document->SetDocument(cJXString("words<p>"));
    document->GetToken(false);
    EXPECT_EQ(document->GetCurrentToken(), kHTMLTokenText);
    document->PushBackToken();
    // The pushed back text is the next token in line, yet the reader's wish to skip text must
    // still apply to it.
    document->GetToken(true);
    EXPECT_EQ(document->GetCurrentToken(), cHTMLDocument::LookUpTag(cJXString("P")));
}

// Attribute names of letters only: A, B, ..., Z, BA, BB, ...
std::string LetterName(int index)
{
    // Writes the index in base 26 with A as zero, lowest digit first and each further one in
    // front: 26 gives A, then 1 gives B, so "BA". The loop body runs before the test so that index
    // 0 still yields "A". Digits are avoided because the tokenizer would split the name at them.
    std::string name;
    do
        name.insert(name.begin(), char('A' + index % 26));
    while ((index /= 26) != 0);
    return name;
}

TEST_F(HTMLTokenizer, KeepsTheFirstAttributesOfAnEndlessTag)
{
    // The 5000 attributes must outnumber kMaxAttributes, or nothing would be dropped. Their names
    // all differ, since a repeated name would be ignored anyway.
    std::string page = "<p";
    for (int index = 0; index < 5000; ++index)
        page += " " + LetterName(index) + "=" + std::to_string(index);
    page += ">";
    // Reads on to the end of the document; the lookups below rely on the last tag's attributes
    // still being there.
    Read(page.c_str());
    cJXString value;
    EXPECT_TRUE(document->FindAttribute("A", value, false));
    EXPECT_STREQ(value.ToChar(), "0");
    const int kept = int(cHTMLDocument::kMaxAttributes);
    // Indexes start at 0, so kept - 1 is the last attribute stored and kept the first one dropped.
    EXPECT_TRUE(document->FindAttribute(LetterName(kept - 1).c_str(), value, false));
    EXPECT_FALSE(document->FindAttribute(LetterName(kept).c_str(), value, false));
}

TEST_F(HTMLTokenizer, DecodesCharacterReferences)
{
    // Names are case-sensitive, and an unknown one becomes a single "?". 8364 is 0x20AC: its low
    // byte 0xAC is written as UTF-8 C2 AC. 256, 0x110000 and 0xD800 all have the low byte 0 and
    // give "?". An "&" without a closing semicolon stays as written. The literal before "A" is
    // split because "\xA9A" would be read as one escape.
    const struct
    {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"caf&eacute;", "caf\xC3\xA9"},
        {"&Eacute;", "\xC3\x89"},
        {"&AACUTE;&euro;&apos;", "???"},
        {"&lt;&gt;&amp;&quot;&nbsp;&yuml;", "<>&\"\xC2\xA0\xC3\xBF"},
        {"&#233;&#xE9;&#X41;", "\xC3\xA9\xC3\xA9"
                               "A"},
        // Only the low byte counts; no NUL and nothing beyond Unicode.
        {"&#8364;", "\xC2\xAC"},
        {"a&#0;b&#256;c&#x110000;d&#xD800;e&#99999999999999999999;", "a?b?c?d?e?"},
        {"AT&T", "AT&T"},
        {"&;", "?"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(cHTMLTextSegment::DecodeReferences(document, cJXString(c.text)).ToChar(), c.decoded)
            << c.text;
}
} // namespace
