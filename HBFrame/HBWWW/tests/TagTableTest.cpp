/*
 * Checks the tag vocabulary that cHTMLDocument keeps in static tables: the lookup from tag name to
 * token, the hash behind it and the first sets used to tell inline from block content. SetUp
 * creates a document and lets it go again before each test body runs, so the tests read the tables
 * with no document at hand and rely on them staying filled. TokenOfTag turns raw tag text into a
 * lookup key, and both the lookup test and the set tests go through it.
 */
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/eHTMLToken.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
// The tag text as the reader finds it between "<" and ">": the name is
// what comes before the first white space, upper-cased.
uint32 TokenOfTag(const char* tagText)
{
    // Without white space find_first_of gives npos, and substr then keeps the whole text. "p
    // class=x" is cut to "p" and becomes the key "P", token 101.
    std::string name(tagText);
    name = name.substr(0, name.find_first_of(" \t\r\n"));
    cJXString key(name.c_str());
    key.MakeUpper();
    return cHTMLDocument::LookUpTag(key);
}

struct TagTable : ::testing::Test
{
    // The first document builds the shared vocabulary.
    void SetUp() override { cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument); }
};

TEST_F(TagTable, TurnsTagTextIntoTokens)
{
    // Token 0 means the vocabulary has no such key. That covers unlisted names, the empty name and
    // end tags of elements that have none, such as "/BR". Where an end tag exists its token is the
    // start tag's plus one: P is 101 and /P is 102.
    const std::pair<const char*, uint32> cases[] = {
        {"p", 101},    {"P", 101},    {"p class=x", 101}, {"/p", 102},     {"!doctype", 2},
        {"BR", 59},    {"/BR", 0},    {"TT", 18},         {"/TT", 19},     {"FONT", 32},
        {"BLINK", 74}, {"INPUT", 76}, {"NOBR", 161},      {"/NOBR", 162},  {"HTML", 4},
        {"IFRAME", 0}, {"S", 0},      {"APPLET", 0},      {"BASEFONT", 0}, {"PARAM", 0},
        {"INS", 0},    {"DEL", 0},    {"LEGEND", 0},      {"/IMG", 0},     {"", 0},
    };
    for (const auto& [tag, token] : cases)
        EXPECT_EQ(TokenOfTag(tag), token) << tag;
    // Both values fit a sum of signed bytes: 84 + 84 = 168 here, and 65 - 1 = 64 below.
    EXPECT_EQ(cHTMLDocument::cJXStringHash()(cJXString("TT")), 168u);
    // Bytes above 127 count as negative.
    EXPECT_EQ(cHTMLDocument::cJXStringHash()(cJXString("A\xFF")), 64u);
}

TEST_F(TagTable, HoldsEveryStartAndEndKeyOnce)
{
    // The doctype's token 2 and the 159 tokens from 4 to 162 make 160 keys.
    EXPECT_EQ(cHTMLDocument::sTagList.size(), 160u);
    EXPECT_LE(cHTMLDocument::sTagList.load_factor(), 1.0f);
    std::vector<uint32> tokens;
    for (const auto& [key, token] : cHTMLDocument::sTagList)
    {
        tokens.push_back(token);
        if (key.ToChar()[0] != '/')
            continue;
        // Drops the slash: "/P" looks up "P" and expects 101 + 1. An end key without a start key
        // would look up 0 and ask for token 1, which no key has.
        cJXString start(key.Mid(1, cIHBString::kNotFound));
        EXPECT_EQ(token, cHTMLDocument::LookUpTag(start) + 1) << key.ToChar();
    }
    std::sort(tokens.begin(), tokens.end());
    EXPECT_EQ(tokens.front(), uint32(kHTMLTokenDocType));
    // 4 to 162 without a gap.
    EXPECT_EQ(tokens.back(), uint32(kHTMLTokenLastTag));
    // The search starts at the second token because the step from 2 to 4 is allowed. The predicate
    // stops at a gap as well as at a duplicate, so reaching the end proves both absent.
    EXPECT_EQ(
        std::adjacent_find(tokens.begin() + 1, tokens.end(), [](uint32 a, uint32 b) { return b != a + 1; }),
        tokens.end());
}

TEST_F(TagTable, FirstSetsFollowTheContentModel)
{
    using tSet = cHTMLDocument::tFirstSet;
    // The sizes depend on each other: 8 + 10 + 12 + 5 and the text token make the 36 inline
    // entries, and 36 + 20 make the 56 of flow. A tag added to a small set changes the larger ones
    // too.
    const std::pair<const tSet*, size_t> sizes[] = {
        {&cHTMLDocument::sFirstFONTSTYLE, 8}, {&cHTMLDocument::sFirstPHRASE, 10},
        {&cHTMLDocument::sFirstSPECIAL, 12},  {&cHTMLDocument::sFirstFORMCTRL, 5},
        {&cHTMLDocument::sFirstINLINE, 36},   {&cHTMLDocument::sFirstHeading, 6},
        {&cHTMLDocument::sFirstList, 2},      {&cHTMLDocument::sFirstBLOCK, 20},
        {&cHTMLDocument::sFirstFLOW, 56},
    };
    for (const auto& [set, size] : sizes)
        EXPECT_EQ(set->size(), size);
    // A name the vocabulary lacks turns into token 0, so a misspelt tag in a negative check would
    // go unnoticed.
    const auto in = [](const tSet& set, const char* tag) { return set.count(int(TokenOfTag(tag))) == 1; };
    EXPECT_TRUE(in(cHTMLDocument::sFirstFONTSTYLE, "FONT"));
    EXPECT_TRUE(in(cHTMLDocument::sFirstINLINE, "FONT"));
    EXPECT_FALSE(in(cHTMLDocument::sFirstSPECIAL, "FONT"));
    EXPECT_TRUE(in(cHTMLDocument::sFirstSPECIAL, "BLINK"));
    EXPECT_TRUE(in(cHTMLDocument::sFirstBLOCK, "H3"));
    EXPECT_TRUE(in(cHTMLDocument::sFirstBLOCK, "OL"));
    for (const char* outside : {"DIR", "MENU", "ISINDEX", "NOFRAMES", "FRAMESET", "CAPTION", "LI", "DT", "DD",
                                "TR", "TD", "OPTION", "OPTGROUP"})
        EXPECT_FALSE(in(cHTMLDocument::sFirstFLOW, outside)) << outside;
    EXPECT_EQ(cHTMLDocument::sFirstINLINE.count(kHTMLTokenText), 1u);
    EXPECT_EQ(cHTMLDocument::sFirstFLOW.count(kHTMLTokenText), 1u);
    EXPECT_EQ(cHTMLDocument::sFirstBLOCK.count(kHTMLTokenText), 0u);
    tSet shared;
    // The sum 36 + 20 = 56 only holds while the two sets share nothing. set_intersection needs
    // both ranges in the same sorted order.
    std::set_intersection(cHTMLDocument::sFirstINLINE.begin(), cHTMLDocument::sFirstINLINE.end(),
                          cHTMLDocument::sFirstBLOCK.begin(), cHTMLDocument::sFirstBLOCK.end(),
                          std::inserter(shared, shared.end()));
    EXPECT_TRUE(shared.empty());
}
} // namespace
