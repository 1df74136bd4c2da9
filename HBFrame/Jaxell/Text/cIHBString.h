/*
 * Declares the abstract string interface through which text code reads and edits strings without
 * knowing the class that stores them. Reads hand out a pointer and a length, while edits take a
 * position and change the string in place. A position can fall inside a multi-byte UTF-8 letter,
 * so callers must pick the boundaries themselves.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The system's string: a run of bytes, UTF-8 by convention. Lengths and
// positions are byte counts; embedded NUL bytes are allowed.
class cIHBString : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x089B7DC8;
    // Larger than any length Strlen can return, so it cannot be mistaken for a real match
    // position.
    static constexpr uint64 kNotFound = ~uint64(0);
    static constexpr uint32 kToNul = 0xFFFFFFFF;

    ~cIHBString() override = default;

    virtual void FromChar(const char* text) = 0;
    // The explicit count lets the text hold NUL bytes or come from a buffer with no terminator.
    virtual void FromChar(const char* bytes, uint32 count) = 0;
    virtual const char* ToChar() const = 0;
    virtual const char* Data() const = 0;
    virtual uint32 Strlen() const = 0;
    virtual bool IsEqual(const cIHBString* other, bool caseSensitive) const = 0;
    virtual bool IsEqual(const cIHBString& other, bool caseSensitive) const = 0;
    virtual bool IsEqual(const char* text, uint32 length, bool caseSensitive) const = 0;
    virtual int32 CompareTo(const cIHBString& other, bool caseSensitive) const = 0;
    virtual int32 CompareTo(const char* text, uint32 length, bool caseSensitive) const = 0;
    virtual cIHBString& operator=(const cIHBString& other) = 0;
    virtual void Copy(const cIHBString& other) = 0;
    virtual void Resize(uint32 length) = 0;
    virtual cIHBString& Append(const char* bytes, uint32 count) = 0;
    virtual cIHBString& Append(const cIHBString& other) = 0;
    virtual cIHBString& Insert(uint32 position, const char* bytes, uint32 count) = 0;
    virtual cIHBString& Insert(uint32 position, const cIHBString& other) = 0;
    virtual cIHBString& Replace(uint64 position, const char* text, uint64 count) = 0;
    virtual cIHBString& Replace(uint64 position, const cIHBString& other) = 0;
    virtual cIHBString& Erase(uint32 position, uint32 count) = 0;
    virtual uint64 Find(const char* text, uint64 start, bool caseSensitive) const = 0;
    virtual uint64 Find(const cIHBString& other, uint64 start, bool caseSensitive) const = 0;
    virtual uint64 RFind(const char* text, uint64 start, bool caseSensitive) const = 0;
    virtual uint64 RFind(const cIHBString& other, uint64 start, bool caseSensitive) const = 0;
    // Arguments pass through C varargs, so another string must be given as its ToChar() pointer,
    // not as an object.
    virtual cIHBString& Sprintf(const char* format, ...) = 0;
};
