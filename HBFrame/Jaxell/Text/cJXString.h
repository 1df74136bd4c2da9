#pragma once
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <string>
#include <string_view>

// The system's string: a growable run of bytes, UTF-8 by convention. Used as
// a plain value almost everywhere; the reference count only matters when a
// heap string is handed out through an interface pointer.
class cJXString : public cIHBString
{
public:
    cJXString() = default;
    // A C text, up to its first NUL; the pointer must not be null.
    cJXString(const char* text);
    cJXString(const cIHBString& other);
    // Copies and moves take the text only: the receiver keeps its own count.
    cJXString(const cJXString& other);
    cJXString(cJXString&& other) noexcept;
    // Up to count bytes from position; a position past the end gives an empty string.
    cJXString(const cJXString& other, uint64 position, uint64 count);
    ~cJXString() override = default;

    cJXString& operator=(const cJXString& other);
    cJXString& operator=(cJXString&& other) noexcept;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void FromChar(const char* text) override;
    void FromChar(const char* bytes, uint32 count) override;
    const char* ToChar() const override;
    const char* Data() const override;
    uint32 Strlen() const override;
    bool IsEqual(const cIHBString* other, bool caseSensitive) const override;
    bool IsEqual(const cIHBString& other, bool caseSensitive) const override;
    bool IsEqual(const char* text, uint32 length, bool caseSensitive) const override;
    int32 CompareTo(const cIHBString& other, bool caseSensitive) const override;
    int32 CompareTo(const char* text, uint32 length, bool caseSensitive) const override;
    cIHBString& operator=(const cIHBString& other) override;
    void Copy(const cIHBString& other) override;
    void Resize(uint32 length) override;
    cIHBString& Append(const char* bytes, uint32 count) override;
    cIHBString& Append(const cIHBString& other) override;
    cIHBString& Insert(uint32 position, const char* bytes, uint32 count) override;
    cIHBString& Insert(uint32 position, const cIHBString& other) override;
    cIHBString& Replace(uint64 position, const char* text, uint64 count) override;
    cIHBString& Replace(uint64 position, const cIHBString& other) override;
    cIHBString& Erase(uint32 position, uint32 count) override;
    uint64 Find(const char* text, uint64 start, bool caseSensitive) const override;
    uint64 Find(const cIHBString& other, uint64 start, bool caseSensitive) const override;
    uint64 RFind(const char* text, uint64 start, bool caseSensitive) const override;
    uint64 RFind(const cIHBString& other, uint64 start, bool caseSensitive) const override;
    cIHBString& Sprintf(const char* format, ...) override;

    cJXString SplitToken(const char* separator);
    bool SplitTokenDelimited(char delimiter);
    bool SplitTokenDelimited(char delimiter, cJXString& token);
    bool SplitTokenSeparated(char separator, cJXString& token);
    cJXString& Strncpy(const char* text, uint64 n);
    cJXString& Strcat(const char* text);
    cJXString Left(uint64 n) const;
    cJXString Right(uint64 n) const;
    cJXString Mid(uint64 position, uint64 n) const;
    bool BeginsWith(const char* bytes, uint64 n) const;
    bool EndsWith(const char* bytes, uint64 n) const;
    void MakeLower();
    void MakeUpper();
    void LTrim();
    void RTrim();
    void Trim();

private:
    std::string_view View() const { return mText; }
    // Positions past the end are a caller error; they are taken as the end.
    uint64 ClampToLength(uint64 position) const;
    bool IsEqualTo(std::string_view other, bool caseSensitive) const;
    int32 CompareWith(std::string_view other, bool caseSensitive) const;
    uint64 FindFrom(std::string_view needle, uint64 start, bool caseSensitive) const;
    uint64 RFindFrom(std::string_view needle, uint64 start, bool caseSensitive) const;

    std::string mText;
    uint32 mRefCount = 0;
};
