/*
 * Evaluates an arithmetic expression while reading it, without building a tree. Control descends
 * from Whole through Expression, Term, Factor and Signed to Primary, and parentheses or function
 * arguments lead back up to Expression. The levels share one cursor, which moves forward only, and
 * one depth counter that bounds the recursion. Syntax errors leave as cParseError, while
 * arithmetic ones stay in the result as infinity or NaN.
 */
#include "VQMRes/Parser/KZResExpression.h"

#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace nKZRes
{
namespace
{
// Pi rounded to single precision and held as a double, so sin(pi) gives about -8.7e-8 and not the
// far smaller residue of a double pi.
constexpr double kSinglePi = 3.1415927410125732;
constexpr double kE = 2.718281828459045;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// The argument is narrowed to float before the multiplication, so sind, cosd and tand carry only
// about seven significant digits of the angle.
double Radians(double degrees)
{
    return double(float(degrees) * kDegreesToRadians);
}
double Degrees(double radians)
{
    return double(float(radians) * kRadiansToDegrees);
}

struct tUnaryFunction
{
    const char* name;
    double (*function)(double);
};
struct tBinaryFunction
{
    const char* name;
    double (*function)(double, double);
};

// Names match exactly, case included. Arguments outside a function's domain do not throw: sqrt(-1)
// yields NaN and evaluation goes on.
const tUnaryFunction kUnaryFunctions[] = {
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"abs", [](double x) { return std::fabs(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }},
    {"atan", [](double x) { return std::atan(x); }},
    {"sind", [](double x) { return std::sin(Radians(x)); }},
    {"cosd", [](double x) { return std::cos(Radians(x)); }},
    {"tand", [](double x) { return std::tan(Radians(x)); }},
    {"dasin", [](double x) { return Degrees(std::asin(x)); }},
    {"dacos", [](double x) { return Degrees(std::acos(x)); }},
    {"datan", [](double x) { return Degrees(std::atan(x)); }},
    {"sqr", [](double x) { return x * x; }},
};
// Both arctangents take y first, so datan2(1, 0) is about 90.
const tBinaryFunction kBinaryFunctions[] = {
    {"pow", [](double x, double y) { return std::pow(x, y); }},
    {"atan2", [](double y, double x) { return std::atan2(y, x); }},
    {"datan2", [](double y, double x) { return Degrees(std::atan2(y, x)); }},
};

// Recursive descent over one C text; each level of the grammar is one
// member, lowest precedence first.
class cExpressionReader
{
public:
    // Keeps the pointer without copying, so the text must be NUL-terminated and outlive the
    // reader.
    explicit cExpressionReader(const char* text) : mpCursor(text) {}

    double Whole()
    {
        SkipBlanks();
        if (*mpCursor == '\0')
            throw cParseError("empty expression");
        const double value = Expression();
        SkipBlanks();
        // Expression stops at the first character it cannot use. For "2 3" it returns 2 with the 3
        // unread, and this check turns that into an error.
        if (*mpCursor != '\0')
            throw cParseError("Garbage at end of expression");
        return value;
    }
    const char* Cursor() const { return mpCursor; }

private:
    // Counts one level of nesting for as long as it lives.
    class cDepth
    {
    public:
        explicit cDepth(int& depth) : mDepth(depth)
        {
            // Exactly kMaxExpressionDepth levels are accepted; the next one throws before the
            // recursion can go on to exhaust the stack.
            if (++mDepth > kMaxExpressionDepth)
                throw cParseError("Expression nested deeper than %d levels", kMaxExpressionDepth);
        }
        ~cDepth() { --mDepth; }
        cDepth(const cDepth&) = delete;
        cDepth& operator=(const cDepth&) = delete;

    private:
        int& mDepth;
    };

    // Printable ASCII is never a blank in any locale: only other bytes ask
    // the library.
    static bool IsBlank(uint8 c)
    {
        if (c == ' ')
            return true;
        // The uint8 parameter keeps bytes above 0x7F from reaching isspace as negative values. NUL
        // is not a space, so SkipBlanks stops at the end of the text.
        return (c < 0x21 || c > 0x7E) && std::isspace(c);
    }
    void SkipBlanks()
    {
        while (IsBlank(uint8(*mpCursor)))
            ++mpCursor;
    }
    // True, past it, when the next character after blanks is c.
    bool Take(char c)
    {
        // Blanks stay skipped even when the character does not match, so a failed Take can be
        // followed by another at once.
        SkipBlanks();
        if (*mpCursor != c)
            return false;
        ++mpCursor;
        return true;
    }
    void Expect(char c)
    {
        if (!Take(c))
            throw cParseError("Expected '%c'", c);
    }

    double Expression()
    {
        double value = Term();
        for (;;)
        {
            // Folding into value as it goes makes the operators left-associative: 10-4-3 is
            // (10-4)-3 = 3.
            if (Take('+'))
                value += Term();
            else if (Take('-'))
                value -= Term();
            else
                return value;
        }
    }

    double Term()
    {
        double value = Factor();
        for (;;)
        {
            if (Take('*'))
                value *= Factor();
            else if (Take('/'))
                value /= Factor();
            else if (Take('%'))
            {
                // A floored remainder that takes the divisor's sign: for -7 % 3 the floor is -3,
                // so the result is -7 + 9 = 2, where fmod would give -1. A zero divisor gives NaN.
                const double divisor = Factor();
                value -= std::floor(value / divisor) * divisor;
            }
            else
                return value;
        }
    }

    // The recursion on the right makes powers right-associative: 2^3^2 is 2^9 = 512. The base
    // comes from Signed, so a sign binds tighter than the power and -2^2 is 4.
    double Factor()
    {
        const double base = Signed();
        if (!Take('^'))
            return base;
        cDepth depth(mDepth);
        return std::pow(base, Factor());
    }

    double Signed()
    {
        // Plus signs are consumed in a loop and cost no depth, while each minus recurses and
        // counts as one level.
        while (Take('+'))
        {
        }
        if (!Take('-'))
            return Primary();
        cDepth depth(mDepth);
        return -Signed();
    }

    double Primary()
    {
        SkipBlanks();
        const char c = *mpCursor;
        // Must precede the digit test, which would also accept the leading 0. Only a lower-case x
        // selects hexadecimal.
        if (c == '0' && mpCursor[1] == 'x')
            return Hexadecimal();
        if (std::isdigit(uint8(c)) || c == '.')
            return Decimal();
        if (std::isalpha(uint8(c)))
            return Named();
        if (c != '(')
            throw cParseError("Bad numerical expression");
        ++mpCursor;
        cDepth depth(mDepth);
        const double value = Expression();
        Expect(')');
        return value;
    }

    double Hexadecimal()
    {
        char* end = nullptr;
        // Base 0 lets strtoul honour the 0x prefix. The cast then keeps 32 bits, so the result is
        // never negative: 0xFFFFFFFF is 4294967295.
        const unsigned long value = std::strtoul(mpCursor, &end, 0);
        mpCursor = end;
        return double(uint32(value));
    }

    double Decimal()
    {
        const char* end = nullptr;
        const double value = StrToDEnglish(mpCursor, &end);
        mpCursor = end;
        return value;
    }

    double Named()
    {
        const char* start = mpCursor;
        // The whole name is read before any comparison, so "exp" is not taken for the constant e
        // with letters left over.
        while (std::isalnum(uint8(*mpCursor)) || *mpCursor == '_')
            ++mpCursor;
        const size_t length = size_t(mpCursor - start);
        if (IsName(start, length, "pi"))
            return kSinglePi;
        if (IsName(start, length, "e"))
            return kE;
        for (const tUnaryFunction& f : kUnaryFunctions)
            if (IsName(start, length, f.name))
                return f.function(Arguments<1>()[0]);
        for (const tBinaryFunction& f : kBinaryFunctions)
            if (IsName(start, length, f.name))
            {
                const auto arguments = Arguments<2>();
                return f.function(arguments[0], arguments[1]);
            }
        // The name is not NUL-terminated within the text, hence the explicit length, capped at 256
        // characters.
        throw cParseError("Unknown function '%.*s'", int(std::min<size_t>(length, 256)), start);
    }

    static bool IsName(const char* start, size_t length, const char* name)
    {
        // Comparing lengths first keeps "sin" from matching "sind" and bounds the memcmp.
        return std::strlen(name) == length && std::memcmp(start, name, length) == 0;
    }

    // Requires exactly tCount arguments: pow(2) fails at the missing comma and sin(1, 2) at the
    // closing parenthesis. The loop also evaluates them left to right.
    template <int tCount> std::array<double, tCount> Arguments()
    {
        std::array<double, tCount> values{};
        Expect('(');
        cDepth depth(mDepth);
        for (int i = 0; i < tCount; ++i)
        {
            if (i > 0)
                Expect(',');
            values[i] = Expression();
        }
        Expect(')');
        return values;
    }

    const char* mpCursor;
    int mDepth = 0;
};
} // namespace

double ParseExpression(const char* text, const char** end)
{
    cExpressionReader reader(text);
    const double value = reader.Whole();
    // Reached only on success, when the cursor stands on the terminating NUL; after a throw, end
    // is left unwritten.
    if (end)
        *end = reader.Cursor();
    return value;
}
} // namespace nKZRes
