/*
 * Pins how a command line is cut into arguments, how switches are found among those arguments, and
 * how single texts become numbers, booleans, colours, vectors and enumerators. Most tests run a
 * table of texts through one parser and print the failing text with the result. Errors go through
 * ErrorOf, which turns a thrown cParseError into a code and message that can be compared like any
 * other value. The switch test is the one where order counts, because each lookup changes the
 * argument list that the next one reads.
 */
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/KZResExpression.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace nKZRes;

namespace
{
// Cuts the line with SplitIntoArguments and copies the result into standard strings, so that whole
// lists can be compared and printed. A parse error passes straight through to the caller, which is
// what lets ErrorOf wrap this call.
std::vector<std::string> Split(const char* line)
{
    tArgumentList arguments;
    const int32 count = SplitIntoArguments(arguments, line);
    EXPECT_EQ(count, int32(arguments.size()));
    std::vector<std::string> texts;
    for (const cJXString& argument : arguments)
        texts.emplace_back(argument.Data(), argument.Strlen());
    return texts;
}

// The code and message of the error the call throws; code 0 when none.
std::pair<uint32, std::string> ErrorOf(const std::function<void()>& call)
{
    // Only cParseError is turned into a result; any other exception leaves the function and fails
    // the test. The returned pair holds its own copy of the message, so it outlives the exception
    // object.
    try
    {
        call();
    }
    catch (const cParseError& error)
    {
        return {error.Code(), error.What()};
    }
    return {0, ""};
}

// Builds the list without the splitter, so the switch tests depend on nothing but the texts given
// here.
tArgumentList Arguments(std::initializer_list<const char*> texts)
{
    return tArgumentList(texts.begin(), texts.end());
}

TEST(CommandText, LinesSplitAtBlanksQuotesBracketsAndComments)
{
    // A # starts a comment only at the start of a word, so "5 # note" loses the note while
    // "5#note" stays whole. Quotes join the text around them, and an empty pair still makes an
    // argument. Brackets end the word before them and nest by their own kind: "(a (b) c)d" keeps
    // the inner pair, while the round bracket in "[a (b]" is plain text.
    const struct
    {
        const char* line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"set x 5 # note", {"set", "x", "5"}},
        {"set x 5#note y", {"set", "x", "5#note"}},
        {"a'b c'd", {"ab cd"}},
        {"''", {""}},
        {"(a (b) c)d", {"a (b) c", "d"}},
        {"ab(cd)", {"ab", "cd"}},
        {"x [a (b] {c}", {"x", "a (b", "c"}},
        {"say \"it's\"", {"say", "it's"}},
        {"  \t\r\n", {}},
        {"# only a comment", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.arguments) << c.line;
    // The three are "a (b) c", "d" and "e"; counting follows the same cutting rules as splitting.
    EXPECT_EQ(CountArguments("(a (b) c)d e"), 3);
}

TEST(CommandText, UnclosedQuotesAndBracketsAreErrors)
{
    // Unlike in a bare word, a # within quotes or brackets does end the line, so in 'a#b' and (a #
    // b) the closing mark is no longer seen. The stray bracket in "x) (a (b" does not make up for
    // the ones opened after it.
    const struct
    {
        const char* line;
        uint32 code;
        const char* message;
    } cases[] = {
        {"set x 'a#b'", 5, "Missing end quote"}, {"set x 'ab", 5, "Missing end quote"},
        {"(a", 6, "Missing end bracket"},        {"((a)", 6, "Missing end bracket"},
        {"(a # b)", 6, "Missing end bracket"},   {"x) (a (b", 6, "Missing end bracket"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { Split(c.line); }), std::make_pair(c.code, std::string(c.message))) << c.line;
}

// The include check answers as the first argument would, cut with all its
// rules, including the errors of a broken first word.
TEST(CommandText, FirstArgumentChecksAgreeWithTheFirstArgument)
{
    // The words that need care are "include#x", which is one word and no match, and "inc'lude'",
    // which joins up to a match. The last line is built with its length of 11, because a plain
    // literal would end at the nul.
    const std::string lines[] = {"include a.txt",
                                 "  sinclude\tb",
                                 "include",
                                 "include#x y",
                                 "includes x",
                                 "inc'lude' x",
                                 "(include) x",
                                 "'include",
                                 "# include x",
                                 "   ",
                                 "",
                                 "x include",
                                 "(x",
                                 std::string("include\0z y", 11)};
    for (const std::string& text : lines)
    {
        cJXString line;
        line.FromChar(text.data(), uint32(text.size()));
        // When FirstArgument throws, the comparison inside the lambda is never reached, and only
        // the error is kept. The check below then has to throw the same code and message, or
        // nothing at all when the first argument was readable.
        const auto expected = ErrorOf(
            [&]
            {
                const cJXString first = FirstArgument(line);
                EXPECT_EQ(FirstArgumentIsOneOf(line, {"include", "sinclude"}),
                          std::strcmp(first.ToChar(), "include") == 0 ||
                              std::strcmp(first.ToChar(), "sinclude") == 0)
                    << text;
            });
        EXPECT_EQ(ErrorOf([&] { FirstArgumentIsOneOf(line, {"include"}); }), expected) << text;
    }
}

TEST(CommandText, SwitchesAreFoundOnceAndNegativeNumbersAreNoSwitches)
{
    // The list is shared by all the steps up to the next list: a found switch has its "-" replaced
    // by "+", and later lookups pass it by. Reordering the steps changes their results.
    tArgumentList arguments = Arguments({"set", "x", "v", "-scale", "2", "-mult", "c", "-5"});
    tIndexList indices;
    // Index 0 is the command itself, and the plain arguments stop at the first switch, so "2" and
    // "c" are not among them. The last parameter is the least number accepted.
    EXPECT_EQ(FindNonSwitchIndices(indices, arguments, 2), 2);
    EXPECT_EQ(indices, (tIndexList{1, 2}));
    ASSERT_TRUE(FindSwitchArgumentIndices(indices, arguments, "scale", 1));
    EXPECT_EQ(indices, tIndexList{4});
    EXPECT_EQ(std::string(arguments[3].ToChar()), "+scale");
    EXPECT_FALSE(FindSwitchArgumentIndices(indices, arguments, "scale", 1));
    EXPECT_TRUE(indices.empty());
    EXPECT_TRUE(FindUnhandledSwitchIndices(indices, arguments));
    // Only "-mult" at index 5 is left: "-scale" has been marked, and "-5" at index 7 counts as a
    // number.
    EXPECT_EQ(indices, tIndexList{5});
    // Just "c" and "-5" follow the switch, so three cannot be had. The switch is marked as handled
    // even though the call throws, which the next two checks rely on.
    EXPECT_EQ(ErrorOf([&] { FindSwitchArgumentIndices(indices, arguments, "mult", 3); }).second,
              "Expecting at least 3 arguments for -mult");
    EXPECT_FALSE(UnhandledSwitchesArePresent(arguments));
    EXPECT_EQ(FindSwitchIndex(arguments, "mult"), -1);
    EXPECT_EQ(ErrorOf([&] { FindNonSwitchIndices(indices, arguments, 3); }).second,
              "Expecting at least 3 arguments");

    // FindSwitchArgument gives the index of the one value after the switch, here 4 for "-alpha" at
    // 3. A following switch is not taken as a value, so "-scale" fails just as "-add" does at the
    // end of the list.
    tArgumentList single = Arguments({"setc", "c", "(1 1 1)", "-alpha", "0.5", "-scale", "-add"});
    EXPECT_EQ(FindSwitchArgument(single, "alpha"), 4);
    EXPECT_EQ(std::string(single[3].ToChar()), "+alpha");
    EXPECT_EQ(FindSwitchArgument(single, "alpha"), -1);
    EXPECT_EQ(ErrorOf([&] { FindSwitchArgument(single, "scale"); }).second,
              "Expecting at least 1 arguments for -scale");
    EXPECT_EQ(ErrorOf([&] { FindSwitchArgument(single, "add"); }).second,
              "Expecting at least 1 arguments for -add");
}

TEST(CommandText, NextTokenCutsAtTheFirstDelimiter)
{
    // The second parameter is a set of characters, and the one that comes first in the text
    // decides, here the comma. The token and its delimiter are removed from the text; with an
    // empty set the whole rest is the token and the text is left empty.
    cJXString text("a,b;c");
    EXPECT_EQ(std::string(NextToken(text, ";,").ToChar()), "a");
    EXPECT_EQ(std::string(text.ToChar()), "b;c");
    EXPECT_EQ(std::string(NextToken(text, "").ToChar()), "b;c");
    EXPECT_EQ(text.Strlen(), 0u);
}

TEST(CommandText, ExpressionsFollowThePrecedenceOfTheGrammar)
{
    // Powers group from the right, so 2^3^2 is 2^9 = 512, and a sign binds tighter than a power,
    // so -2^2 is (-2)^2 = 4. The remainder takes the sign of the divisor: -7 % 3 is 2 and 7 % -3
    // is -2. A hexadecimal number too large for 32 bits stops at the largest one. "1.2.3" and "2e"
    // are read as far as they make a number, without an error. The constant pi has only the
    // precision of a float, while atan2 gives the full double.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"2+3*4", 14},
        {"2^3^2", 512},
        {"-2^2", 4},
        {"--3", 3},
        {"+-+3", -3},
        {"7 % 3", 1},
        {"-7 % 3", 2},
        {"7 % -3", -2},
        {"0x10", 16},
        {"0xFFFFFFFFF", 4294967295.0},
        {"1.2.3", 1.2},
        {"2e", 2},
        {"1.5e2", 150},
        {" ( 1 + 2 ) * 3 ", 9},
        {"sqr(3)", 9},
        {"pow(2, 10)", 1024},
        {"abs(-2)+floor(1.5)+ceil(1.5)", 5},
        {"atan2(0, -1)", 3.141592653589793},
        {"e", 2.718281828459045},
        {"pi", 3.1415927410125732},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseExpression(c.text), c.value) << c.text;
    // These functions work in degrees, and the tolerance is wider than plain double rounding would
    // need.
    EXPECT_NEAR(ParseExpression("sind(90)"), 1.0, 1e-6);
    EXPECT_NEAR(ParseExpression("datan2(1, 1)"), 45.0, 1e-5);
    EXPECT_NEAR(ParseExpression("dasin(1)"), 90.0, 1e-5);
    // Dividing by zero is no error at this level; it is ParseInt that turns the infinity down.
    EXPECT_TRUE(std::isinf(ParseExpression("1/0")));
}

TEST(CommandText, BadExpressionsSayWhatIsWrong)
{
    // The hexadecimal prefix needs a small x: "0X10" reads as 0 and leaves X10 over as garbage. A
    // function name must be followed by its bracket, so "sqrt 4" fails although the name is known.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "empty expression"},
        {"   ", "empty expression"},
        {"0X10", "Garbage at end of expression"},
        {"1 2", "Garbage at end of expression"},
        {"2*", "Bad numerical expression"},
        {"sqrt 4", "Expected '('"},
        {"pow(2 3)", "Expected ','"},
        {"(1", "Expected ')'"},
        {"foo(1)", "Unknown function 'foo'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { ParseExpression(c.text); }).second, c.message) << c.text;
}

TEST(CommandText, DeepNestingIsAnErrorNotAStackOverflow)
{
    // Each opener nests through a different rule of the grammar: brackets, signs, function
    // arguments and the right-hand side of a power. The depth has to be counted in all of them,
    // since any one left out could recurse 100000 levels deep.
    for (const char* opener : {"(", "-", "sqr(", "2^"})
    {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += opener;
        text += "1";
        EXPECT_EQ(ErrorOf([&] { ParseExpression(text.c_str()); }).second,
                  "Expression nested deeper than 256 levels")
            << opener;
    }
    // Ordinary deep nesting must still work. With a limit of 256, 200 brackets pass only while one
    // bracket uses up about one level.
    EXPECT_DOUBLE_EQ(ParseExpression((std::string(200, '(') + "1" + std::string(200, ')')).c_str()), 1);
}

TEST(CommandText, IntegersRoundHalfToEvenOverTheWholeInt32Range)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 16777217 is 2^24 + 1, which
    // a float cannot hold, so the value must stay a double on its way. 2147483647.4 is in range
    // because it is rounded before the limit matters. The lowest value is written as a difference
    // because 2147483648 does not fit an int.
    const struct
    {
        const char* text;
        int32 value;
    } cases[] = {
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"4194305", 4194305},
        {"16777217", 16777217},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483647.4", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    // One step past either end, infinity and not-a-number all give the same message instead of a
    // wrapped value.
    for (const char* text : {"2147483648", "-2147483649", "1/0", "sqrt(-1)"})
        EXPECT_EQ(ErrorOf([&] { ParseInt(text); }).second, "Bad integer") << text;
}

TEST(CommandText, ValueParsersReadNumbersBoolsColorsAndVectors)
{
    // Unsigned parsing differs from ParseInt: -1 wraps to the largest value, fractions are cut off
    // rather than rounded, and a value far too large gives 0 without an error.
    EXPECT_EQ(ParseUint("-1"), 4294967295u);
    EXPECT_EQ(ParseUint("7.9"), 7u);
    EXPECT_EQ(ParseUint("1e30"), 0u);
    EXPECT_FLOAT_EQ(ParseFloat("1/4"), 0.25f);
    // The words are matched in any case and an empty text is false. Other texts are read as
    // numbers, where 2 is true but 0.5 is not, so being non-zero is not enough.
    const struct
    {
        const char* text;
        bool value;
    } bools[] = {{"ON", true}, {"True", true}, {"off", false}, {"FALSE", false},
                 {"", false},  {"2", true},    {"0.5", false}};
    for (const auto& c : bools)
        EXPECT_EQ(ParseBool(c.text), c.value) << c.text;

    // A colour needs exactly three components and takes a fourth only where alpha is asked for,
    // which is 1 when left out. Vectors are more lenient and fill missing components with 0.
    EXPECT_EQ(ParseColor("1 0.5 0"), (std::array<float, 3>{1, 0.5f, 0}));
    EXPECT_EQ(ParseColorAlpha("1 0.5 0"), (std::array<float, 4>{1, 0.5f, 0, 1}));
    EXPECT_EQ(ParseColorAlpha("1 0.5 0 0.25"), (std::array<float, 4>{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(ParseVector3(""), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(ParseVector2("3"), (std::array<float, 2>{3, 0}));

    // Makes the three characters 1, nul, 2. The literal is split because "\02" would be read as a
    // single octal escape. The parsers must refuse it rather than stop at the nul and return 1.
    cJXString withNul("1");
    withNul.Append("\0"
                   "2",
                   2);
    // The calls are held as std::function so that lambdas with and without captures fit in one
    // table. A word that is no boolean falls through to the expression parser, which explains the
    // message for "maybe".
    const struct
    {
        std::function<void()> call;
        const char* message;
    } errors[] = {
        {[] { ParseColor("1 2"); }, "Wrong number of color components"},
        {[] { ParseColorAlpha("1 2 3 4 5"); }, "Wrong number of color components"},
        {[] { ParseVector2("1 2 3"); }, "Too many components for a Vector2"},
        {[] { ParseVector3("1 2 3 4"); }, "Too many components for a Vector3"},
        {[&] { ParseFloat(withNul); }, "Bad real number"},
        {[&] { ParseUint(withNul); }, "Bad unsigned integer"},
        {[] { ParseBool("maybe"); }, "Unknown function 'maybe'"},
    };
    for (const auto& c : errors)
        EXPECT_EQ(ErrorOf(c.call).second, c.message);
}

TEST(CommandText, EnumerationsLookInThePrimaryTableFirst)
{
    // Each table ends at the entry with a null name. Names are case-sensitive, so "low" and "Low"
    // are two entries and "HIGH" is unknown. The value 2 stands in both tables, and the primary
    // one's "high" is given.
    const cEnumParseInfo primary[] = {{"low", 0}, {"high", 2}, {nullptr, 0}};
    const cEnumParseInfo secondary[] = {{"Low", 1}, {"top", 2}, {"max", 3}, {nullptr, 0}};
    EXPECT_EQ(ParseEnum("high", primary, secondary), 2);
    EXPECT_EQ(ParseEnum("Low", primary, secondary), 1);
    EXPECT_EQ(ErrorOf([&] { ParseEnum("HIGH", primary, nullptr); }),
              std::make_pair(4u, std::string("Unknown enum 'HIGH'")));
    EXPECT_STREQ(EnumToString(2, primary, secondary), "high");
    EXPECT_STREQ(EnumToString(3, primary, secondary), "max");
    EXPECT_EQ(EnumToString(9, primary, secondary), nullptr);
}

TEST(CommandText, EnglishNumbersKeepTheirPointInAnyLocale)
{
    const char* end = nullptr;
    const char text[] = "-1.5e+2x";
    // The number "-1.5e+2" is seven characters long, so the end pointer must rest on the x.
    EXPECT_DOUBLE_EQ(StrToDEnglish(text, &end), -150.0);
    EXPECT_EQ(end, text + 7);
    cJXString out;
    DToStrEnglish(0.25, out);
    EXPECT_STREQ(out.ToChar(), "0.25");
    // The string is used again to show that the old text is replaced, not added to.
    DToStrEnglish(1e20, out);
    EXPECT_STREQ(out.ToChar(), "1e+20");
}

// Against the C library's "%g" (the tests run in the C locale): the
// boundaries of fixed and exponent form, values that round up a digit,
// floats that are subnormal or have long shortest texts, and doubles.
TEST(CommandText, NumbersPrintAsTheCLibrarysGeneralForm)
{
    std::vector<double> values = {0.0,       -0.0,      1.0,          -2.5,      100000.0,    999999.0,
                                  1000000.0, 999999.5,  0.0001,       0.00001,   0.000123456, 123456.7,
                                  1e-38,     1e-45,     3.4028235e38, 1.0 / 3.0, 2.41421356,  1e300,
                                  INFINITY,  -INFINITY, NAN,          0.1f,      9.999995f,   99999.95f};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i)
    {
        // Any 32 bits taken as a float reach all exponents, including subnormals, infinities and
        // not-a-number.
        const uint32 bits = uint32(random());
        float single;
        std::memcpy(&single, &bits, sizeof single);
        values.push_back(single);
        values.push_back(float(random() % 20001) / float(1 << (random() % 16)) - 5000.0f);
        // Doubles over the decades around the fixed form, and six-digit
        // halves that sit at or next to a tie.
        const double decade = std::pow(10.0, double(int(random() % 14) - 6));
        values.push_back(decade * std::ldexp(double(random()), -32));
        // A six-digit number plus a half, scaled: 123456.5 with a decade of 1 becomes 1.234565.
        // "%g" keeps six digits, so rounding hangs on the exact binary value. The two neighbours
        // below lie just to either side; 1e9 is above every half made here, so it means upwards.
        const double half = (double(random() % 900000 + 100000) + 0.5) * decade / 1e5;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e9));
    }
    // Comparing texts rather than values lets -0 and not-a-number take part. The first mismatch
    // ends the test and prints the value exactly in hexadecimal.
    for (double value : values)
    {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        cJXString out;
        DToStrEnglish(value, out);
        ASSERT_STREQ(out.ToChar(), expected) << std::hexfloat << value;
    }
}

// Plain numbers take a shorter road than expressions; both must agree,
// down to the texts that only begin like a number.
TEST(CommandText, PlainNumbersReadAsTheirExpressions)
{
    // The results are compared exactly, so the short road must round to float just as the
    // conversion from double does, also for 16777217, which lies between two floats.
    for (const char* text : {"0.5", "12", ".25", "1e3", "1.5e-2", "1.2.3", "1e", "0x1F", "7 ", "16777217"})
        EXPECT_EQ(ParseFloat(text), float(ParseExpression(text))) << text;
    for (const char* text : {"3abc", "1e3x", "2 3"})
        EXPECT_EQ(ErrorOf([&] { ParseFloat(text); }), ErrorOf([&] { ParseExpression(text); })) << text;
}

TEST(CommandText, LongErrorMessagesAreCut)
{
    // With both tables null every name is unknown, and the message quotes the name. The 5000
    // letters push it past the limit, and 2047 characters remain.
    const std::string name(5000, 'a');
    const std::string message = ErrorOf([&] { ParseEnum(name.c_str(), nullptr, nullptr); }).second;
    EXPECT_EQ(message.size(), 2047u);
}
} // namespace
