#pragma once
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// The command line kept as its text and its arguments, in step: one built
// from text keeps the text exactly; inserting or erasing an argument
// rebuilds the text from the arguments.
class cJXCmdLine : public cIHBCmdLine
{
public:
    explicit cJXCmdLine(const char* text = "");
    explicit cJXCmdLine(const cIHBCmdLine& other);
    cJXCmdLine(const cJXCmdLine& other);
    // Takes the other's text and arguments; the reference count stays.
    cJXCmdLine& operator=(const cJXCmdLine& other);
    ~cJXCmdLine() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    int32 argc() const override;
    const char* argv(int32 index) const override;
    bool GetCommandLineText(cIHBString& out) const override;
    int32 Find(const cIHBString& s, bool caseSensitive) const override;
    int32 FindSubString(const cIHBString& s, bool caseSensitive) const override;
    bool IsSwitchPresent(char letter, cIHBString& value, bool stripQuotes) const override;
    int32 GetIndexOfSwitch(char letter, int32 first) const override;
    bool IsSwitchPresent(const cIHBString& name) const override;
    bool IsSwitchPresent(const cIHBString& name, cIHBString& value, bool stripQuotes) const override;
    int32 GetIndexOfSwitch(const cIHBString& name, int32 first) const override;
    bool InsertArgument(const cIHBString& arg, int32 index) override;
    // An index of argc() or more erases the last argument; a negative index
    // or an empty list erases nothing and answers false.
    bool EraseArgument(int32 index) override;

    // The argument at index, or an empty string outside 0 to argc() - 1.
    virtual const cJXString& operator[](int32 index) const;

    // The index of the argument whose value the value form of
    // IsSwitchPresent gives for name, or -1.
    int32 GetIndexOfValueSwitch(const cIHBString& name) const;

private:
    void Split();
    void Join();
    template <class Matches> int32 FirstArgumentFrom(int32 first, Matches&& matches) const;

    uint32 mRefCount = 0;
    std::vector<cJXString> mArguments;
    cJXString mText;
    cJXString mEmpty;
};
