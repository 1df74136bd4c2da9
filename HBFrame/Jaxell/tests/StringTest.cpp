/*
 * Checks cJXString and the free case mapping and conversion functions through their public calls.
 * Tests with many inputs hold a table of cases and loop over it, with a trace message that tells
 * which row failed. Texts that may hold NUL bytes go in through Make and results are read back
 * through StringBytes, both of which carry the length, so an embedded NUL is compared like any
 * other byte. Where a call has one overload for raw characters and one for a string, several
 * tables run both against the same expected value.
 */
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"
#include "HBFrame/Jaxell/Text/JXStringConversion.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace
{
constexpr uint64 kNotFound = cIHBString::kNotFound;

// Hands FromChar the length of the view instead of letting it look for a terminator, so "a\0b"sv
// arrives as three bytes.
cJXString Make(std::string_view bytes)
{
    cJXString s;
    s.FromChar(bytes.data(), static_cast<uint32>(bytes.size()));
    return s;
}

// The view borrows the string's own buffer, so it must be used before the string is edited or
// destroyed. Passing the result of a call such as Left(2) works because that temporary lives until
// the end of the whole comparison.
std::string_view StringBytes(const cIHBString& s)
{
    return {s.Data(), s.Strlen()};
}

// Reduces a comparison result to -1, 0 or 1: for 7 it is 1 - 0, for -3 it is 0 - 1. The size of a
// byte difference can then vary without failing a test.
int Sign(int32 value)
{
    return (value > 0) - (value < 0);
}
} // namespace

TEST(String, FromCharCountsEmbeddedNulsAndNullEmpties)
{
    cJXString s = Make("a\0b"sv);
    EXPECT_EQ(s.Strlen(), 3u);
    EXPECT_EQ(s.ToChar(), s.Data());
    // The byte after the counted ones is a terminator, which is not part of Strlen.
    EXPECT_EQ(s.Data()[3], '\0');

    s.FromChar(nullptr);
    EXPECT_EQ(s.Strlen(), 0u);
    // Gives the string a text again, so that the next call has something to clear. A null pointer
    // empties the string even when a length of 5 comes with it.
    s.FromChar("xy");
    s.FromChar(nullptr, 5);
    EXPECT_EQ(s.Strlen(), 0u);
}

TEST(String, IsEqualFollowsTheComparisonRules)
{
    struct Case
    {
        std::string_view mine, other;
        bool caseSensitive, equal;
    };
    // The literals with \xFF are split because A, B and C are hex digits: written in one piece,
    // they would be taken as part of the escape.
    const Case cases[] = {
        // Case-sensitive equality stops at an embedded NUL; the folded comparison does not.
        {"ab\0x"sv, "ab\0y"sv, true, true},
        {"ab\0x"sv, "ab\0y"sv, false, false},
        {"Hello", "hELLO", false, true},
        {"Hello", "hELLO", true, false},
        {"abc", "abcd", false, false},
        {"", "", true, true},
        // StringBytes of a malformed sequence are compared as they are, and so is the text after them.
        {"X\xFF"
         "ABC",
         "x\xFF"
         "abc",
         false, true},
        {"X\xFF"
         "ABC",
         "x\xFF"
         "xyz",
         false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "'" << c.mine << "' vs '" << c.other << "' cs=" << c.caseSensitive);
        const cJXString mine = Make(c.mine);
        const cJXString other = Make(c.other);
        EXPECT_EQ(mine.IsEqual(other, c.caseSensitive), c.equal);
        EXPECT_EQ(mine.IsEqual(c.other.data(), static_cast<uint32>(c.other.size()), c.caseSensitive),
                  c.equal);
    }
    // With kToNul the length comes from the terminator of the other text.
    EXPECT_TRUE(Make("abc").IsEqual("ABC", cIHBString::kToNul, false));
    EXPECT_FALSE(Make("abc").IsEqual("abcd", cIHBString::kToNul, true));
}

TEST(String, CompareToOrdersByBytesThenByLength)
{
    struct Case
    {
        const char* mine;
        const char* other;
        bool caseSensitive;
        int sign;
    };
    // The 0xE9 rows pin down that bytes compare as unsigned: 0xE9 is 233 and sorts after 'a' (97),
    // while as a signed char it would be -23 and sort before it. "Abc" sorts before "abc" because
    // 'A' is 65 and 'a' is 97.
    const Case cases[] = {
        {"abd", "abc", true, 1},  {"abc", "abd", true, -1},  {"abc", "abc", true, 0},
        {"ABC", "abc", false, 0}, {"abc", "ABD", false, -1}, {"Abc", "abc", true, -1},
        {"b\xE9", "b", true, 1},  {"\xE9", "a", false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mine << " vs " << c.other << " cs=" << c.caseSensitive);
        EXPECT_EQ(Sign(cJXString(c.mine).CompareTo(c.other, cIHBString::kToNul, c.caseSensitive)), c.sign);
        EXPECT_EQ(Sign(cJXString(c.mine).CompareTo(cJXString(c.other), c.caseSensitive)), c.sign);
    }
    // Equal common bytes: the result is the length difference itself.
    EXPECT_EQ(cJXString("abcd").CompareTo("abc", cIHBString::kToNul, true), 1);
    // The two common bytes match once case is folded, so the result is 2 - 5 = -3.
    EXPECT_EQ(cJXString("ab").CompareTo("ABCDE", cIHBString::kToNul, false), -3);
}

TEST(String, FindAndRFind)
{
    struct Case
    {
        bool reverse;
        std::string_view text;
        const char* needle;
        // For Find this is the first position a match may begin at, for RFind the last one. So
        // RFind of "bc" in "abcabc" from 3 skips the match at 4 and returns 1.
        uint64 start;
        bool caseSensitive;
        uint64 expected;
    };
    // An empty needle is found at the start position as long as that is not past the end: in
    // "abc", Find from 3 gives 3 and from 4 gives kNotFound. RFind pulls a start past the end back
    // instead, so 9 gives 3. The row with "a\0b" shows that the searched text runs to its length,
    // not to its first NUL.
    const Case cases[] = {
        {false, "abc", "", 3, true, 3},
        {false, "abc", "", 4, true, kNotFound},
        {false, "abc", "c", 4, true, kNotFound},
        {false, "abc", "c", kNotFound, true, kNotFound},
        {false, "abcabc", "bc", 2, true, 4},
        {false, "abc", "abcd", 0, true, kNotFound},
        {false, "aB", "B", 0, false, 1},
        {false, "aB", "b", 0, true, kNotFound},
        {false, "a\0b"sv, "b", 0, true, 2},
        {true, "abc", "b", 0, true, kNotFound},
        {true, "abc", "b", 9, true, 1},
        {true, "abc", "", 9, true, 3},
        {true, "abcabc", "bc", 3, true, 1},
        {true, "abcabc", "BC", kNotFound, false, 4},
        {true, "ab", "abc", 5, true, kNotFound},
        // The folded searches keep the same rules for empty needles and start positions.
        {false, "abc", "", 3, false, 3},
        {false, "abc", "", 4, false, kNotFound},
        {false, "xAbAB", "ab", 2, false, 3},
        {false, "abc", "D", 0, false, kNotFound},
        {true, "abc", "B", 0, false, kNotFound},
        {true, "abc", "", 9, false, 3},
        {true, "ABAB", "ab", 1, false, 0},
        {true, "ABAB", "ab", 2, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.reverse ? "RFind '" : "Find '") << c.needle << "' in '"
                                        << c.text << "' from " << c.start << " cs=" << c.caseSensitive);
        const cJXString text = Make(c.text);
        const cJXString needle(c.needle);
        if (c.reverse)
        {
            EXPECT_EQ(text.RFind(c.needle, c.start, c.caseSensitive), c.expected);
            EXPECT_EQ(text.RFind(needle, c.start, c.caseSensitive), c.expected);
        }
        else
        {
            EXPECT_EQ(text.Find(c.needle, c.start, c.caseSensitive), c.expected);
            EXPECT_EQ(text.Find(needle, c.start, c.caseSensitive), c.expected);
        }
    }
}

// All three bytes of "b\0z" would not be found in "xxbyy", so the 2 proves that the needle was cut
// to "b". In the same way "y\0z" is searched as "y", whose last place is 4.
TEST(String, StringNeedleIsReadUpToItsFirstNul)
{
    const cJXString text("xxbyy");
    EXPECT_EQ(text.Find(Make("b\0z"sv), 0, true), 2u);
    EXPECT_EQ(text.RFind(Make("y\0z"sv), kNotFound, true), 4u);
}

TEST(String, EditingOperations)
{
    struct Case
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which lets each row
        // carry its own edit.
        void (*edit)(cJXString&);
        std::string_view expected;
    };
    // The last argument of the raw Replace counts the bytes taken out, not those put in: at 1 in
    // "abcd", "XYZ" with 1 drops just 'b' and gives "aXYZcd". The string overload takes out as
    // many bytes as the string holds, so "XY\0Z" at 0 removes all four, though only "XY" goes in.
    // The rows that pass s to itself need the source bytes to survive the edit: Insert(2, s) must
    // put the old "abcd" between "ab" and "cd".
    const Case cases[] = {
        {"resize longer pads with NUL", [](cJXString& s) { s.Resize(5); }, "abcd\0"sv},
        {"resize shorter cuts", [](cJXString& s) { s.Resize(2); }, "ab"},
        {"append bytes", [](cJXString& s) { s.Append("x\0y", 3); }, "abcdx\0y"sv},
        {"append itself", [](cJXString& s) { s.Append(s); }, "abcdabcd"},
        {"insert", [](cJXString& s) { s.Insert(1, "XY", 2); }, "aXYbcd"},
        {"insert itself", [](cJXString& s) { s.Insert(2, s); }, "ababcdcd"},
        {"insert past the end appends", [](cJXString& s) { s.Insert(99, "Z", 1); }, "abcdZ"},
        {"replace longer", [](cJXString& s) { s.Replace(1, "XYZ", 1); }, "aXYZcd"},
        {"replace shorter", [](cJXString& s) { s.Replace(1, "X", 3); }, "aX"},
        {"replace past the end appends", [](cJXString& s) { s.Replace(99, "X", 2); }, "abcdX"},
        {"replace by a string", [](cJXString& s) { s.Replace(1, cJXString("XY")); }, "aXYd"},
        {"replace by a string stops at its NUL", [](cJXString& s) { s.Replace(0, Make("XY\0Z"sv)); }, "XY"},
        {"replace by itself", [](cJXString& s) { s.Replace(2, s); }, "ababcd"},
        {"erase", [](cJXString& s) { s.Erase(1, 2); }, "ad"},
        {"erase to the end", [](cJXString& s) { s.Erase(1, cIHBString::kToNul); }, "a"},
        {"erase past the end does nothing", [](cJXString& s) { s.Erase(9, 1); }, "abcd"},
        {"copy", [](cJXString& s) { s.Copy(Make("x\0y"sv)); }, "x\0y"sv},
        {"assign through the interface", [](cJXString& s) { static_cast<cIHBString&>(s) = cJXString("q"); },
         "q"},
        {"strncpy shorter text", [](cJXString& s) { s.Strncpy("xy", 5); }, "xy"},
        {"strncpy cuts at n", [](cJXString& s) { s.Strncpy("xyz", 2); }, "xy"},
        {"strcat", [](cJXString& s) { s.Strcat("ef"); }, "abcdef"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every row starts from a new "abcd", so no edit depends on the one before it.
        cJXString s("abcd");
        c.edit(s);
        EXPECT_EQ(StringBytes(s), c.expected);
    }
}

TEST(String, PiecesAndAffixes)
{
    const cJXString s("abcdef");
    EXPECT_EQ(StringBytes(s.Left(2)), "ab");
    EXPECT_EQ(StringBytes(s.Left(99)), "abcdef");
    EXPECT_EQ(StringBytes(s.Right(2)), "ef");
    EXPECT_EQ(StringBytes(s.Right(99)), "abcdef");
    EXPECT_EQ(StringBytes(s.Mid(2, 3)), "cde");
    EXPECT_EQ(StringBytes(s.Mid(4, 99)), "ef");
    // A start at the end or beyond it gives an empty piece, and a count that is too large is cut
    // to what remains.
    EXPECT_EQ(StringBytes(s.Mid(6, 1)), "");
    EXPECT_EQ(StringBytes(s.Mid(99, 1)), "");
    // The constructor that takes a position and a count follows the same rule as Mid.
    EXPECT_EQ(StringBytes(cJXString(s, 99, 1)), "");

    // The length bounds the affix, so of "abX" only "ab" is compared.
    EXPECT_TRUE(s.BeginsWith("abX", 2));
    EXPECT_FALSE(s.BeginsWith("Ab", 2));
    EXPECT_FALSE(s.EndsWith("Xef", 3));
    EXPECT_TRUE(s.EndsWith("ef", 2));
    EXPECT_FALSE(cJXString("e").EndsWith("ef", 2));
    // A null pointer with length 0 is the empty prefix, which any text begins with.
    EXPECT_TRUE(s.BeginsWith(nullptr, 0));
}

// SplitToken returns what stands before the first separator and removes both from the string:
// "a::b::c" gives "a" and leaves "b::c". If the separator does not occur, the token is empty and
// the text stays whole. An empty or null separator returns the whole text and also leaves it in
// place, so a loop that waits for the string to run empty would not end there.
TEST(String, SplitToken)
{
    struct Case
    {
        const char* text;
        const char* separator;
        const char* token;
        const char* rest;
    };
    const Case cases[] = {
        {"key=value", "=", "key", "value"}, {"a::b::c", "::", "a", "b::c"}, {"abc", "=", "", "abc"},
        {"abc", "", "abc", "abc"},          {"abc", nullptr, "abc", "abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        cJXString s(c.text);
        // This call edits s, so the rest has to be checked after it.
        EXPECT_EQ(StringBytes(s.SplitToken(c.separator)), c.token);
        EXPECT_EQ(StringBytes(s), c.rest);
    }
}

// The result tells whether a delimiter was found, not whether there is a token. The last piece
// therefore comes with false, and a loop that stops at false must still handle that token.
TEST(String, SplitTokenDelimited)
{
    cJXString s("ab;cd");
    cJXString token;
    EXPECT_TRUE(s.SplitTokenDelimited(';', token));
    EXPECT_EQ(StringBytes(token), "ab");
    EXPECT_EQ(StringBytes(s), "cd");
    EXPECT_FALSE(s.SplitTokenDelimited(';', token));
    EXPECT_EQ(StringBytes(token), "cd");
    EXPECT_EQ(StringBytes(s), "");

    s.FromChar("ab;cd;ef");
    EXPECT_TRUE(s.SplitTokenDelimited(';'));
    EXPECT_EQ(StringBytes(s), "cd;ef");
    s.FromChar("abc");
    EXPECT_FALSE(s.SplitTokenDelimited(';'));
    EXPECT_EQ(StringBytes(s), "");
}

// Here true means that a token was found, unlike in SplitTokenDelimited, so the last one also
// comes with true. From ",,a,,b" the first call skips the leading commas, takes "a" and drops both
// commas after it, which leaves "b".
TEST(String, SplitTokenSeparatedSkipsRunsOfSeparators)
{
    cJXString s(",,a,,b");
    cJXString token;
    EXPECT_TRUE(s.SplitTokenSeparated(',', token));
    EXPECT_EQ(StringBytes(token), "a");
    EXPECT_EQ(StringBytes(s), "b");
    EXPECT_TRUE(s.SplitTokenSeparated(',', token));
    EXPECT_EQ(StringBytes(token), "b");
    EXPECT_EQ(StringBytes(s), "");
    EXPECT_FALSE(s.SplitTokenSeparated(',', token));

    s.FromChar(",,,");
    // A text of nothing but separators holds no token, yet it is used up.
    EXPECT_FALSE(s.SplitTokenSeparated(',', token));
    EXPECT_EQ(StringBytes(s), "");
}

TEST(String, TrimRemovesOnlySpacesAndTabs)
{
    struct Case
    {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    };
    // A newline is not trimmed and shields the blanks before it: RTrim leaves " \tx \n" as it is,
    // because the last byte is '\n'.
    const Case cases[] = {
        {" \tx \n", "x \n", " \tx \n", "x \n"},
        {"\t x \t", "x \t", "\t x", "x"},
        {" \t ", "", "", ""},
        {"\nx", "\nx", "\nx", "\nx"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        cJXString left(c.text), right(c.text), both(c.text);
        left.LTrim();
        right.RTrim();
        both.Trim();
        EXPECT_EQ(StringBytes(left), c.left);
        EXPECT_EQ(StringBytes(right), c.right);
        EXPECT_EQ(StringBytes(both), c.both);
    }
}

TEST(String, CaseConversionChangesOnlyAsciiLetters)
{
    struct Case
    {
        std::string_view text, upper, lower;
    };
    // The characters @ [ ` { stand right beside the letter ranges in ASCII, so a range that is off
    // by one would change them. The bytes \xC3\xA9 of a UTF-8 letter stay as they are in both
    // directions, and the conversion goes on past a NUL.
    const Case cases[] = {
        {"caf\xC3\xA9 1", "CAF\xC3\xA9 1", "caf\xC3\xA9 1"},
        {"Mixed[@]`{z}", "MIXED[@]`{Z}", "mixed[@]`{z}"},
        // Text after a malformed sequence survives.
        {"ab\xFF\xC3"
         "Cd\0e"sv,
         "AB\xFF\xC3"
         "CD\0E"sv,
         "ab\xFF\xC3"
         "cd\0e"sv},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        cJXString upper = Make(c.text), lower = Make(c.text);
        upper.MakeUpper();
        lower.MakeLower();
        EXPECT_EQ(StringBytes(upper), c.upper);
        EXPECT_EQ(StringBytes(lower), c.lower);
    }
}

TEST(String, CaseMappingFunctions)
{
    // Units above ASCII come back unchanged even where the letter has another case, such as 0xC9
    // and 0xE9.
    const int units[][3] = {
        // unit, lowered, raised
        {'A', 'a', 'A'},    {'Z', 'z', 'Z'},    {'a', 'a', 'A'},          {'z', 'z', 'Z'},
        {'@', '@', '@'},    {'[', '[', '['},    {'`', '`', '`'},          {'{', '{', '{'},
        {0xC9, 0xC9, 0xC9}, {0xE9, 0xE9, 0xE9}, {0x0410, 0x0410, 0x0410}, {0xFF21, 0xFF21, 0xFF21},
    };
    for (const auto& u : units)
    {
        EXPECT_EQ(JXTolowerWImp(u[0]), u[1]) << u[0];
        EXPECT_EQ(JXToupperWImp(u[0]), u[2]) << u[0];
    }
    // A writable array, because both functions change the text in place and return the pointer
    // they were given. The lowering below starts from the raised text.
    char text[] = "Mixed 1";
    EXPECT_EQ(JXStruprAImp(text), text);
    EXPECT_STREQ(text, "MIXED 1");
    EXPECT_STREQ(JXStrlwrAImp(text), "mixed 1");
}

TEST(String, NarrowAndWideConversions)
{
    std::string narrow("a\0b", 3);
    cJXString s;
    CharStringToJXString(narrow, s);
    EXPECT_EQ(StringBytes(s), "a\0b"sv);
    // The old content shows that the conversion replaces the target and does not append to it.
    std::string back = "old";
    JXStringToCharString(s, back);
    EXPECT_EQ(back, narrow);

    // Units up to 0x7F become one byte, and those from 0x80 on become '?', so 0xE9 is lost even
    // though it would fit in a byte.
    WideStringToJXString({0x41, 0xE9, 0x7F, 0x80, 0x20AC}, s);
    EXPECT_EQ(StringBytes(s), "A?\x7F??");

    std::basic_string<uint16> wide{0x1234};
    JXStringToWideString(Make("A\xE9\x80\x7F"), wide);
    // Bytes widen with their sign: 0xE9 is -23 as a signed char and becomes 0xFFE9, while 0x7F is
    // positive and stays. Text outside ASCII thus does not survive a trip through both wide
    // conversions.
    EXPECT_EQ(wide, (std::basic_string<uint16>{0x41, 0xFFE9, 0xFF80, 0x7F}));
}

// ToChar points into the string's own buffer, so the new text must be fully formatted before the
// old one is overwritten or freed.
TEST(String, SprintfReplacesTheText)
{
    cJXString s("old");
    EXPECT_EQ(&s.Sprintf("%d-%s", 42, "x"), &s);
    EXPECT_EQ(StringBytes(s), "42-x");
    // The previous text may be an argument of the new one.
    s.Sprintf("[%s|%s]", s.ToChar(), s.ToChar());
    EXPECT_EQ(StringBytes(s), "[42-x|42-x]");
}

TEST(String, ReferenceCounting)
{
    // A heap string with count 0 goes with its first release (the leak checker sees it otherwise).
    auto* fresh = new cJXString("x");
    EXPECT_EQ(fresh->Release(), 0u);

    // A new string has count 0. The failed query leaves it there, the two that succeed raise it to
    // 2, and the Release after them returns 1.
    auto* s = new cJXString("y");
    void* out = nullptr;
    EXPECT_FALSE(s->QueryInterface(0x1234, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(s->QueryInterface(cIHBString::kIID, &out));
    // The void pointer must hold the address of the cIHBString part, since a caller casts it
    // straight back to that interface.
    EXPECT_EQ(out, static_cast<cIHBString*>(s));
    EXPECT_TRUE(s->QueryInterface(cIHBUnknown::kIID, &out));
    EXPECT_EQ(s->Release(), 1u);

    // Copies take the text only: each keeps its own count.
    cJXString copy(*s);
    // Returns 1 although s also stands at 1 by now: a copied count would give 2. The copy is a
    // local object, so its count must not be released to 0 here, which would delete it.
    EXPECT_EQ(copy.AddRef(), 1u);
    copy = *s;
    EXPECT_EQ(copy.AddRef(), 2u);
    EXPECT_EQ(s->AddRef(), 2u);
    EXPECT_EQ(s->Release(), 1u);
    // The Release that brings the count to 0 deletes s, so nothing may use it after this.
    EXPECT_EQ(s->Release(), 0u);
}
