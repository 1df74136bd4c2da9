#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/JXStringConversion.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
using tType = tagJXVariant::Type;

bool IsNumeric(uint16 type)
{
    return type >= tagJXVariant::kBool && type <= tagJXVariant::kJXChar;
}

bool IsArray(uint16 type)
{
    return (type & tagJXVariant::kVoid) != 0;
}

// Truncates toward zero; a value outside I's range (or NaN) gives I's most
// negative bit pattern, as the processor's conversion does.
template <typename I> I TruncateOrMostNegative(double value)
{
    constexpr double kLow = double(std::numeric_limits<I>::min());
    constexpr double kHigh =
        std::is_signed_v<I> ? -kLow : 2.0 * double(std::numeric_limits<I>::max() / 2 + 1);
    const double whole = std::trunc(value);
    if (whole >= kLow && whole < kHigh)
        return I(whole);
    return I(I(1) << (sizeof(I) * 8 - 1));
}

template <typename T> T ReadScalar(const tagJXVariant::Value& value)
{
    T out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

int64 ToXInt64(const tagJXVariant& from)
{
    const tagJXVariant::Value& v = from.mValue;
    switch (from.mType)
    {
    case tagJXVariant::kBool:
    case tagJXVariant::kUint8:
        return v.mUint8;
    case tagJXVariant::kUint16:
    case tagJXVariant::kJXUnicodeChar:
        return v.mUint16;
    case tagJXVariant::kSint16:
        return v.mSint16;
    case tagJXVariant::kUint32:
        return v.mUint32;
    case tagJXVariant::kSint32:
        return v.mSint32;
    case tagJXVariant::kUint64:
    case tagJXVariant::kSint64:
        return v.mSint64;
    case tagJXVariant::kFloat32:
        return TruncateOrMostNegative<int64>(v.mFloat32);
    case tagJXVariant::kFloat64:
        return TruncateOrMostNegative<int64>(v.mFloat64);
    case tagJXVariant::kSint8:
    case tagJXVariant::kChar:
    case tagJXVariant::kJXChar:
        return v.mSint8;
    default:
        return 0;
    }
}

double ToFloat64(const tagJXVariant& from)
{
    const tagJXVariant::Value& v = from.mValue;
    switch (from.mType)
    {
    case tagJXVariant::kBool:
    case tagJXVariant::kUint8:
        return v.mUint8;
    case tagJXVariant::kUint16:
    case tagJXVariant::kJXUnicodeChar:
        return v.mUint16;
    case tagJXVariant::kSint16:
        return v.mSint16;
    case tagJXVariant::kUint32:
        return v.mUint32;
    case tagJXVariant::kSint32:
        return v.mSint32;
    case tagJXVariant::kUint64:
        return double(v.mUint64);
    case tagJXVariant::kSint64:
        return double(v.mSint64);
    case tagJXVariant::kFloat32:
        return v.mFloat32;
    case tagJXVariant::kFloat64:
        return v.mFloat64;
    case tagJXVariant::kSint8:
    case tagJXVariant::kChar:
    case tagJXVariant::kJXChar:
        return v.mSint8;
    default:
        return 0.0;
    }
}

// Stores the low bits of an integer in a scalar of the target's width.
void StoreIntegerBits(tagJXVariant& to, int64 value)
{
    if (to.mType == tagJXVariant::kBool)
        to.mValue.mBool = value != 0;
    else
        std::memcpy(&to.mValue, &value, cJXVariant::ElementSize(to.mType));
}

template <typename T> void AppendNumber(std::string& text, T value)
{
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendPointer(std::string& text, const void* pointer)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, uintptr_t(pointer), 16).ptr;
    text += "0x";
    text.append(16 - size_t(end - digits), '0');
    text.append(digits, end);
}

void AppendFloat(std::string& text, double value)
{
    // Room for the largest double's 309 integer digits, so no value is cut.
    char digits[384];
    JXFtoaEnglishA(value, digits, sizeof digits, 24);
    text += digits;
}

// The text of an object that is a string; false when it is not one.
bool AppendObjectText(std::string& text, cIHBUnknown* object)
{
    cJXAutoRefCount<cIHBString> string;
    if (!object || !object->QueryInterface(cIHBString::kIID, string.AsPPVoidParam()))
        return false;
    text.append(string->Data(), string->Strlen());
    return true;
}

// What a text says, after the classification of ConvertFromString.
struct tParsedText
{
    enum tKind
    {
        kUnsigned,
        kSigned,
        kFloat,
    };
    tKind mKind = kUnsigned;
    int64 mInteger = 0;
    double mFloat = 0.0;

    double AsDouble() const
    {
        // Integer digits beyond 64 bits would wrap; their floating reading
        // keeps large values such as 1e300 written in full.
        if (mFloat < -0x1p63 || mFloat >= 0x1p64)
            return mFloat;
        switch (mKind)
        {
        case kUnsigned:
            return double(uint64(mInteger));
        case kSigned:
            return double(mInteger);
        default:
            return mFloat;
        }
    }
};

// Decides between floating point, signed and unsigned by the characters that
// a number could use.
tParsedText::tKind ScanNumberKind(const char* text)
{
    bool inExponent = false, sawDigit = false, sawMinus = false, isFloat = false;
    int points = 0, minuses = 0;
    for (; *text; ++text)
    {
        const char c = *text;
        if (c >= '0' && c <= '9')
            sawDigit = true;
        else if (c == '.')
        {
            if (++points > 1)
                break;
            isFloat = isFloat || !inExponent;
        }
        else if (c == '-')
        {
            if (++minuses > 1)
                break;
            sawMinus = true;
        }
        else if (c == 'e' || c == 'E')
        {
            if (inExponent || !sawDigit)
                break;
            inExponent = isFloat = true;
            points = minuses = 0;
        }
    }
    if (isFloat)
        return tParsedText::kFloat;
    return sawMinus ? tParsedText::kSigned : tParsedText::kUnsigned;
}

tParsedText ParseText(const char* text, size_t length)
{
    tParsedText parsed;
    if (std::strcmp(text, "t") == 0 || std::strcmp(text, "true") == 0)
        parsed.mInteger = 1;
    else if (std::strcmp(text, "f") == 0 || std::strcmp(text, "false") == 0)
        parsed.mInteger = 0;
    else if (length >= 3 && text[0] == '0' && text[1] == 'x' && JXHexDigitValue(text[2]) >= 0)
        parsed.mInteger = int64(JXAtoUint64HexA(text));
    else
    {
        parsed.mKind = ScanNumberKind(text);
        parsed.mFloat = JXAtofEnglishA(text);
        if (parsed.mKind != tParsedText::kFloat)
            parsed.mInteger = JXAtoi64A(text);
    }
    return parsed;
}

// The integer a parsed text gives for an integer target: a floating value is
// first truncated through the intermediate width that target uses.
int64 IntegerForTarget(const tParsedText& parsed, uint16 type)
{
    if (parsed.mKind != tParsedText::kFloat)
        return parsed.mInteger;
    switch (type)
    {
    case tagJXVariant::kUint32:
    case tagJXVariant::kSint64:
        return TruncateOrMostNegative<int64>(parsed.mFloat);
    case tagJXVariant::kUint64:
        return int64(TruncateOrMostNegative<uint64>(parsed.mFloat));
    default:
        return TruncateOrMostNegative<int32>(parsed.mFloat);
    }
}
} // namespace

cJXVariant::cJXVariant(const cJXVariant& other) : cIHBVariant(), tagJXVariant()
{
    *this = other;
}

cJXVariant::cJXVariant(void* pointer)
{
    SetValVoidPtr(pointer);
}

cJXVariant::cJXVariant(const cIHBString& text)
{
    SetValString(text);
}

cJXVariant::cJXVariant(uint8 value)
{
    SetValUint8(value);
}

cJXVariant::cJXVariant(uint16 value)
{
    SetValUint16(value);
}

cJXVariant::cJXVariant(uint32 value)
{
    SetValUint32(value);
}

cJXVariant::cJXVariant(int32 value)
{
    SetValSint32(value);
}

cJXVariant::cJXVariant(uint64 value)
{
    SetValUint64(value);
}

cJXVariant::cJXVariant(int64 value)
{
    SetValSint64(value);
}

cJXVariant::cJXVariant(float value)
{
    SetValFloat32(value);
}

cJXVariant::cJXVariant(double value)
{
    SetValFloat64(value);
}

cJXVariant::cJXVariant(bool value)
{
    SetValBool(value);
}

cJXVariant::cJXVariant(const void* data, uint32 length, uint32 elementType)
{
    const uint16 type = uint16(elementType | kVoid);
    const uint32 size = ElementSize(type);
    // The count is in elements, so that the storage always covers it.
    if (size != 0)
        SetArray(type, data, length / size);
}

cJXVariant::cJXVariant(cIHBUnknown* object)
{
    SetValUnknown(object);
}

cJXVariant::~cJXVariant()
{
    Destroy();
}

cJXVariant& cJXVariant::operator=(const cJXVariant& other)
{
    return *this = static_cast<const cIHBVariant&>(other);
}

cJXVariant& cJXVariant::operator=(const cIHBVariant& other)
{
    if (&other == this)
        return *this;
    const uint16 type = other.GetType();
    switch (type)
    {
#define JX_COPY_SCALAR(Name, T)                                                                              \
    case k##Name:                                                                                            \
        SetVal##Name(other.As##Name());                                                                      \
        break;
        JX_VARIANT_SCALARS(JX_COPY_SCALAR)
#undef JX_COPY_SCALAR
#define JX_COPY_ARRAY(Name, T)                                                                               \
    case kVoid | k##Name:                                                                                    \
        Ref##Name(other.Ref##Name(), other.GetCount());                                                      \
        break;
        JX_VARIANT_SCALARS(JX_COPY_ARRAY)
#undef JX_COPY_ARRAY
    case kVoid:
        RefVoid(other.RefVoid(), other.GetCount());
        break;
    case kIHBUnknown:
        SetValUnknown(other.RefIHBUnknown());
        break;
    default:
        Destroy();
        break;
    }
    return *this;
}

void cJXVariant::Destroy()
{
    if (IsArray(mType))
        std::free(mValue.mStorage);
    else if (mType == kIHBUnknown && mValue.mIHBUnknown)
        mValue.mIHBUnknown->Release();
    mType = kEmpty;
    mValue.mBits = 0;
    mCount = 0;
}

bool cJXVariant::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBVariant::kIID)
        return false;
    *out = static_cast<cIHBVariant*>(this);
    AddRef();
    return true;
}

uint32 cJXVariant::AddRef()
{
    return ++mRefCount;
}

uint32 cJXVariant::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cJXVariant::Erase()
{
    Destroy();
    return true;
}

bool cJXVariant::CopyFrom(const cIHBVariant& other)
{
    *this = other;
    return true;
}

bool cJXVariant::CreateCopy(cIHBVariant** out) const
{
    auto* copy = new cJXVariant(*this);
    copy->AddRef();
    *out = copy;
    return true;
}

uint32 cJXVariant::ElementSize(uint16 type)
{
    switch (type & ~kVoid)
    {
    case kEmpty:
        return IsArray(type) ? 1 : 0;
    case kBool:
    case kUint8:
    case kSint8:
    case kChar:
    case kJXChar:
        return 1;
    case kUint16:
    case kSint16:
    case kJXUnicodeChar:
        return 2;
    case kUint32:
    case kSint32:
    case kFloat32:
        return 4;
    case kUint64:
    case kSint64:
    case kFloat64:
    case kVoidPtr:
    case kUintPtr:
        return 8;
    default:
        return 0;
    }
}

template <typename T> void cJXVariant::SetScalar(uint16 type, T value)
{
    if (mType != type)
        Destroy();
    mType = type;
    std::memcpy(&mValue, &value, sizeof value);
}

template <typename T> bool cJXVariant::GetConverted(uint16 type, T& out) const
{
    if (mType == type)
    {
        out = ReadScalar<T>(mValue);
        return true;
    }
    cJXVariant converted;
    converted.mType = type;
    if (!ConvertTypes(*this, converted) || converted.mType != type)
        return false;
    out = ReadScalar<T>(converted.mValue);
    return true;
}

#define JX_DEFINE_GET_SET(Name, T)                                                                           \
    bool cJXVariant::GetVal##Name(T& out) const                                                              \
    {                                                                                                        \
        return GetConverted(k##Name, out);                                                                   \
    }                                                                                                        \
    T cJXVariant::GetVal##Name() const                                                                       \
    {                                                                                                        \
        T out{}; /* stays 0 when the conversion fails */                                                     \
        GetConverted(k##Name, out);                                                                          \
        return out;                                                                                          \
    }                                                                                                        \
    void cJXVariant::SetVal##Name(T value)                                                                   \
    {                                                                                                        \
        SetScalar(k##Name, value);                                                                           \
    }
JX_VARIANT_SCALARS(JX_DEFINE_GET_SET)
#undef JX_DEFINE_GET_SET

void* cJXVariant::RefStorage() const
{
    return IsArray(mType) ? mValue.mStorage : nullptr;
}

void* cJXVariant::SetArray(uint16 type, const void* data, uint32 count)
{
    const size_t bytes = size_t(count) * ElementSize(type);
    if (mType == type && mCount == count && mValue.mStorage && data)
    {
        std::memmove(mValue.mStorage, data, bytes);
        return mValue.mStorage;
    }
    // The new storage is filled before the old goes: data may point into it.
    void* storage = std::malloc(bytes ? bytes : 1);
    if (storage && data)
        std::memcpy(storage, data, bytes);
    Destroy();
    if (!storage)
        return nullptr;
    mType = type;
    mCount = count;
    mValue.mStorage = storage;
    return storage;
}

cIHBUnknown* cJXVariant::RefIHBUnknown() const
{
    return mType == kIHBUnknown ? mValue.mIHBUnknown : nullptr;
}

bool cJXVariant::GetValUnknown(uint32 iid, void** out)
{
    cIHBUnknown* object = RefIHBUnknown();
    return object && object->QueryInterface(iid, out);
}

cIHBUnknown* cJXVariant::GetValUnknown()
{
    return RefIHBUnknown();
}

void cJXVariant::SetValUnknown(cIHBUnknown* object)
{
    if (mType == kIHBUnknown && mValue.mIHBUnknown == object)
        return;
    if (object)
        object->AddRef();
    Destroy();
    mType = kIHBUnknown;
    mValue.mIHBUnknown = object;
}

bool cJXVariant::GetValVoid(void* buffer, uint32& length) const
{
    if (mType != kVoid)
        return false;
    length = std::min(length, mCount);
    if (length > 0)
        std::memcpy(buffer, mValue.mStorage, length);
    return true;
}

void cJXVariant::SetValVoid(const void* data, uint32 length)
{
    RefVoid(data, length);
}

void cJXVariant::SetValString(const cIHBString& text)
{
    RefJXChar(text.Data(), text.Strlen());
}

bool cJXVariant::get_val_String(cIHBString& out) const
{
    if (mType == (kVoid | kJXChar))
    {
        out.FromChar(static_cast<const char*>(mValue.mStorage), mCount);
        return true;
    }
    std::string text;
    const bool isText = mType == kIHBUnknown && AppendObjectText(text, mValue.mIHBUnknown);
    if (!isText)
        text = TextForm();
    out.FromChar(text.data(), uint32(text.size()));
    return isText;
}

bool cJXVariant::GetValString(cIHBString& out) const
{
    return get_val_String(out);
}

bool cJXVariant::CreateValString(cIHBString** out) const
{
    *out = nullptr;
    auto* text = new cJXString();
    if (!GetValString(*text))
    {
        delete text;
        return false;
    }
    text->AddRef();
    *out = text;
    return true;
}

void cJXVariant::AppendScalarText(std::string& text) const
{
    switch (mType)
    {
    case kBool:
        text += mValue.mBool ? '1' : '0';
        break;
    case kUint8:
        AppendNumber(text, mValue.mUint8);
        break;
    case kSint8:
        AppendNumber(text, mValue.mSint8);
        break;
    case kUint16:
        AppendNumber(text, mValue.mUint16);
        break;
    case kSint16:
        AppendNumber(text, mValue.mSint16);
        break;
    case kUint32:
        AppendNumber(text, mValue.mUint32);
        break;
    case kSint32:
        AppendNumber(text, mValue.mSint32);
        break;
    case kUint64:
        AppendNumber(text, mValue.mUint64);
        break;
    case kSint64:
        AppendNumber(text, mValue.mSint64);
        break;
    case kFloat32:
        AppendFloat(text, mValue.mFloat32);
        break;
    case kFloat64:
        AppendFloat(text, mValue.mFloat64);
        break;
    case kChar:
    case kJXChar:
        text += mValue.mChar;
        break;
    case kJXUnicodeChar:
        text += mValue.mJXUnicodeChar <= 0xFF ? char(mValue.mJXUnicodeChar) : '?';
        break;
    case kVoidPtr:
        AppendPointer(text, mValue.mVoidPtr);
        break;
    case kIHBUnknown:
        if (!AppendObjectText(text, mValue.mIHBUnknown))
            AppendPointer(text, mValue.mIHBUnknown);
        break;
    default:
        break;
    }
}

std::string cJXVariant::TextForm() const
{
    std::string text;
    const uint16 element = mType & ~kVoid;
    if (!IsArray(mType))
        AppendScalarText(text);
    else if (element == kChar || element == kJXChar)
    {
        if (mValue.mStorage)
            text.assign(static_cast<const char*>(mValue.mStorage), mCount);
    }
    else if (element == kJXUnicodeChar)
    {
        const auto* units = static_cast<const uint16*>(mValue.mStorage);
        cJXString converted;
        WideStringToJXString(std::basic_string<uint16>(units, units ? mCount : 0), converted);
        text.assign(converted.Data(), converted.Strlen());
    }
    else if ((element >= kBool && element <= kFloat64) || element == kIHBUnknown)
    {
        // The first element stands for the array; an empty array reads as 0.
        cJXVariant first;
        first.mType = element;
        if (mCount > 0 && mValue.mStorage)
            std::memcpy(&first.mValue, mValue.mStorage,
                        element == kIHBUnknown ? sizeof(void*) : ElementSize(mType));
        else if (element != kIHBUnknown)
            first.mType = kUint8;
        first.AppendScalarText(text);
        // The copied pointer holds no reference of its own.
        first.mType = kEmpty;
    }
    return text;
}

bool cJXVariant::ConvertToString(const cJXVariant& from, cJXString& text)
{
    const std::string form = from.TextForm();
    text.FromChar(form.data(), uint32(form.size()));
    return true;
}

bool cJXVariant::ConvertToFloat64(const cJXVariant& from, cJXVariant& to)
{
    to.SetValFloat64(ToFloat64(from));
    return true;
}

bool cJXVariant::ConvertToXInt64(const cJXVariant& from, cJXVariant& to)
{
    to.SetValSint64(ToXInt64(from));
    return true;
}

bool cJXVariant::ConvertTypes(const cJXVariant& from, cJXVariant& to)
{
    if (IsNumeric(from.mType) && IsNumeric(to.mType))
    {
        if (to.mType == kFloat64)
            to.mValue.mFloat64 = ToFloat64(from);
        else if (to.mType == kFloat32)
            to.mValue.mFloat32 = float(ToFloat64(from));
        else
            StoreIntegerBits(to, ToXInt64(from));
        return true;
    }
    cJXString text;
    ConvertToString(from, text);
    return ConvertFromString(text, to);
}

bool cJXVariant::ConvertFromString(const cJXString& text, cJXVariant& to)
{
    const uint16 type = to.mType;
    const tParsedText parsed = ParseText(text.ToChar(), text.Strlen());
    switch (type)
    {
    case kBool:
        to.mValue.mBool = parsed.AsDouble() != 0.0;
        return true;
    case kUint8:
    case kSint8:
    case kUint16:
    case kSint16:
    case kUint32:
    case kSint32:
    case kUint64:
    case kSint64:
        StoreIntegerBits(to, IntegerForTarget(parsed, type));
        return true;
    case kFloat32:
        to.mValue.mFloat32 = float(parsed.AsDouble());
        return true;
    case kFloat64:
        to.mValue.mFloat64 = parsed.AsDouble();
        return true;
    case kChar:
    case kJXUnicodeChar:
    case kJXChar:
        to.mValue.mBits = 0;
        return true;
    case kVoidPtr:
        to.mValue.mSint64 = JXAtoLongHexA(text.ToChar());
        return true;
    case kIHBUnknown:
    {
        cJXAutoRefCount<cIHBString> string;
        if (!to.mValue.mIHBUnknown ||
            !to.mValue.mIHBUnknown->QueryInterface(cIHBString::kIID, string.AsPPVoidParam()))
            return false;
        string->FromChar(text.Data(), text.Strlen());
        return true;
    }
    case kVoid | kChar:
        to.RefChar(text.Data(), text.Strlen());
        return true;
    case kVoid | kJXChar:
        to.RefJXChar(text.Data(), text.Strlen());
        return true;
    case kVoid | kJXUnicodeChar:
    {
        std::basic_string<uint16> units;
        JXStringToWideString(text, units);
        to.RefJXUnicodeChar(units.data(), uint32(units.size()));
        return true;
    }
    case kVoid | kVoidPtr:
        to.SetValVoidPtr(nullptr);
        return true;
    case kVoid | kIHBUnknown:
        to.SetValUnknown(nullptr);
        return true;
    default:
        if (type > kVoid && type <= (kVoid | kFloat64))
        {
            // An array target takes the scalar of its element type, 0.
            to.Destroy();
            to.mType = type & ~kVoid;
            return true;
        }
        to.SetValSint32(0);
        return false;
    }
}
