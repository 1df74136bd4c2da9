#pragma once
#include "VQMRes/Parser/KZResArguments.h"
#include "VQMRes/Parser/cICommandParser.h"
#include "VQMRes/Parser/cSimpleCommand.h"
#include "VQMRes/Parser/cVariableTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nKZRes
{
class cBlockCommand;

// The base of every concrete command language: named commands, a stack of
// open blocks whose sub-commands come first, string variables in
// namespaces, and macros that record lines and replay them with values. A
// concrete parser overrides RegisterCommands (calling this one first) to add
// its own commands and blocks.
class cCommandParser : public virtual cICommandParser
{
public:
    // Lines run inside "eval", "create" and "arrayCreate" nest; deeper than
    // this is an error rather than a stack overflow.
    static constexpr int32 kMaxCommandDepth = 100;
    // Bounds on what one parse may make of its files, so that a file that
    // doubles a variable on every line or creates a macro two billion times
    // ends in an error rather than exhausting the game: the length of one
    // argument after substitution, the lines run (those of macros and
    // "eval" included) and the text all substitutions produce together.
    static constexpr int32 kMaxValueLength = 64 * 1024;
    struct cParseLimits
    {
        int64 lines = 1000000;
        uint64 substitutedBytes = 128 * 1024 * 1024;
    };

    cCommandParser() = default;
    cCommandParser(const cCommandParser&) = delete;
    cCommandParser& operator=(const cCommandParser&) = delete;
    ~cCommandParser() override;

    // Counts by hand: it derives from its interface virtually, which the counted shape does not.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void ParseBegin() override;
    void ParseEndSuccess() override;
    void ParseEnd() override;
    void ParseCommand(const cJXString& line) override;
    void SetVariable(const cJXString& name, const cJXString& value) override;
    void PushNamespace(const cJXString& name) override;
    void PopNamespace() override;
    void PurgeNamespace(const cJXString& text) override;
    cCommandParser* State() override { return this; }
    bool ReadyToParse() override { return true; }
    const char* Variable(const cJXString& name) override;

    // Registers the built-in commands.
    virtual void RegisterCommands();
    // Owns the command; a later command of the same name takes the name over.
    // The name is not copied: a string constant.
    void RegisterCommand(const char* name, cSimpleCommand* command);

    // One line, its command name first: recorded into a macro being defined,
    // or run after variable substitution.
    void ParseCommandArguments(tArgumentList& arguments);
    // Opens a block: its sub-commands are found first until "end".
    void PushBlock(cBlockCommand* block);

    int32 Version() const { return mVersion; }
    // An owner that parses smaller files may bound them tighter.
    void SetParseLimits(const cParseLimits& limits) { mLimits = limits; }

private:
    struct cMacroDefinition
    {
        cJXString name;
        std::vector<cJXString> parameters;
        // As split, before any substitution.
        std::vector<tArgumentList> lines;
    };

    // Counts one level of nested lines for as long as it lives.
    class cNesting
    {
    public:
        explicit cNesting(int32& depth);
        ~cNesting() { --mDepth; }
        cNesting(const cNesting&) = delete;
        cNesting& operator=(const cNesting&) = delete;

    private:
        int32& mDepth;
    };

    struct cCommandName
    {
        std::string_view name;
        // Into mCommands.
        size_t command;
    };
    static constexpr size_t kNoCommand = ~size_t(0);

    // The index into mCommandNames, kNoCommand when the name is unknown.
    size_t FindCommand(std::string_view name) const;
    // ParseCommandArguments, skipping the variable substitution when no
    // argument can refer to one.
    void RunArguments(tArgumentList& arguments, bool mayRefer);
    // True when an open block has the command and ran it.
    bool RunBlockCommand(tArgumentList& arguments);
    void SubstituteVariables(cJXString& argument);
    // The name behind the first prefixLength bytes of the namespace prefix;
    // valid until the next call.
    std::string_view QualifiedName(size_t prefixLength, std::string_view name);
    // The value of the name in the innermost namespace that has it.
    const char* FindVariable(std::string_view name);
    // Count against the parse's bounds; throw once past them.
    void CountLines(int64 count);
    void CountSubstitutedBytes(size_t count);
    void RunMacro(const cMacroDefinition& macro, const tArgumentList& values);
    void DeleteMacros();

    void End(tArgumentList& arguments);
    void SetVersion(tArgumentList& arguments);
    void List(tArgumentList& arguments);
    void Trace(tArgumentList& arguments);
    void Eval(tArgumentList& arguments);
    void Define(tArgumentList& arguments);
    void Enddef(tArgumentList& arguments);
    void Create(tArgumentList& arguments);
    void ArrayCreate(tArgumentList& arguments);

    uint32 mRefCount = 0;
    int32 mVersion = 1;
    int32 mDepth = 0;
    cParseLimits mLimits;
    int64 mParsedLines = 0;
    uint64 mSubstitutedBytes = 0;
    std::vector<cCommandName> mCommandNames;
    std::vector<std::unique_ptr<cSimpleCommand>> mCommands;
    std::vector<cBlockCommand*> mBlocks;
    cVariableTable mVariables;
    // Reused to build qualified names and substituted arguments.
    std::string mVariableKey;
    std::string mSubstitution;
    std::string mNamespacePrefix;
    tArgumentList mLineArguments;
    tArgumentList mCreateValues;
    std::vector<int32> mNamespaceStack;
    std::unique_ptr<cMacroDefinition> mpRecording;
    std::map<std::string, size_t, std::less<>> mMacroNames;
    std::vector<std::unique_ptr<cMacroDefinition>> mMacros;
};
} // namespace nKZRes
