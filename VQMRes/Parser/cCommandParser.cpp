/*
 * Runs command lines. Each is split into arguments and recorded while a macro is being defined;
 * otherwise its variables are substituted and it goes to the first command that answers, from the
 * innermost open block out to the global names. ParseBegin and ParseEnd bracket the lines: the one
 * resets counts, blocks, namespaces and macros, the other drops an unfinished recording. Eval,
 * Create and ArrayCreate feed new lines back through ParseCommandArguments, so these meet the same
 * lookup and limits as lines from a file. Variables outlast a parse.
 */
#include "VQMRes/Parser/cCommandParser.h"

#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cBlockCommand.h"
#include "VQMRes/Parser/cBuiltinCommand.h"
#include "VQMRes/Parser/cLentArgumentList.h"
#include "VQMRes/Parser/cNamespaceCommand.h"
#include "VQMRes/Parser/cParseError.h"
#include "VQMRes/Parser/cSetCommand.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace nKZRes
{
namespace
{
bool IsReferenceNameChar(char c)
{
    // Unsigned, since isalnum is undefined for most negative values a plain char can hold. Setting
    // bit 0x20 below folds capitals onto small letters: 'A' is 0x41 and becomes 0x61.
    const uint8 byte = uint8(c);
    // Plain ASCII is answered here; only other bytes depend on the locale.
    if (byte < 0x80)
        return (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') || c == '_' ||
               c == ':';
    return std::isalnum(byte);
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Arguments are a few bytes: a plain loop beats a call to memchr.
size_t FindMarker(std::string_view text, char marker, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == marker)
            return i;
    return std::string_view::npos;
}

void RequireShortValue(const std::string& value)
{
    if (value.size() > size_t(cCommandParser::kMaxValueLength))
        throw cParseError("Value longer than %d characters", cCommandParser::kMaxValueLength);
}

// Replaces each reference (marker, a name, or marker{name}) by the value
// lookup answers for the name. An unbraced reference that stands alone
// between blanks, but is not the whole text, is put in brackets, so that a
// value with blanks or operators stays one argument and one operand. Answers
// the length of the new text, 0 when there was nothing to replace. The new
// text is built in result, kept by the caller so that its storage is reused.
template <class tLookup>
size_t SubstituteReferences(cJXString& argument, char marker, tLookup lookup, std::string& result)
{
    // A view of the argument's own bytes: the argument must stay unchanged until the last append,
    // which is why the new text is gathered in result and copied back at the end.
    const std::string_view text(argument.Data(), argument.Strlen());
    if (FindMarker(text, marker, 0) == std::string_view::npos)
        return 0;
    result.clear();
    size_t position = 0;
    // Only the original text is searched, so a marker inside an inserted value is not expanded in
    // this pass, and a value that names itself cannot loop.
    for (size_t found; (found = FindMarker(text, marker, position)) != std::string_view::npos;)
    {
        result.append(text, position, found - position);
        size_t nameStart = found + 1;
        const bool braced = nameStart < text.size() && text[nameStart] == '{';
        nameStart += braced ? 1 : 0;
        size_t nameEnd = nameStart;
        while (nameEnd < text.size() && IsReferenceNameChar(text[nameEnd]))
            ++nameEnd;
        const std::string_view value = lookup(text.substr(nameStart, nameEnd - nameStart));
        // With '%' as the marker and x as "1 + 1", "%x * 2" becomes "(1 + 1) * 2", "%x" alone
        // becomes "1 + 1", and "a%{x}b" becomes "a1 + 1b".
        const bool whole = found == 0 && nameEnd == text.size();
        const bool standsAlone = (found == 0 || IsWhiteSpace(text[found - 1])) &&
                                 (nameEnd == text.size() || IsWhiteSpace(text[nameEnd]));
        const bool wrap = !braced && !whole && standsAlone;
        if (wrap)
            result += '(';
        result += value;
        if (wrap)
            result += ')';
        RequireShortValue(result);
        position = nameEnd < text.size() && text[nameEnd] == '}' ? nameEnd + 1 : nameEnd;
    }
    result.append(text, position);
    RequireShortValue(result);
    argument.FromChar(result.data(), uint32(result.size()));
    return result.size();
}
} // namespace

// Throws before it counts: the destructor does not run for an object whose constructor threw, so a
// level added first would never be taken back. Level 100 is still entered, the 101st throws.
cCommandParser::cNesting::cNesting(int32& depth) : mDepth(depth)
{
    if (mDepth >= kMaxCommandDepth)
        throw cParseError("Commands nested deeper than %d levels", kMaxCommandDepth);
    ++mDepth;
}

cCommandParser::~cCommandParser()
{
    cCommandParser::Shutdown();
}

bool cCommandParser::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID)
        *out = static_cast<cIHBUnknown*>(this);
    else if (iid == cICommandParser::kIID)
        *out = static_cast<cICommandParser*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cCommandParser::AddRef()
{
    return ++mRefCount;
}

uint32 cCommandParser::Release()
{
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cCommandParser::Init()
{
    RegisterCommands();
    return true;
}

bool cCommandParser::Shutdown()
{
    DeleteMacros();
    mpRecording.reset();
    mCommandNames.clear();
    // The open blocks are registered commands: none may outlive them.
    mBlocks.clear();
    mCommands.clear();
    return true;
}

// Variables are kept from one parse to the next. The version is 0 until a version command sets it.
void cCommandParser::ParseBegin()
{
    mVersion = 0;
    mParsedLines = 0;
    mSubstitutedBytes = 0;
    mNamespacePrefix.clear();
    mNamespaceStack.clear();
    // A parse that ended inside a block leaves it open: the next starts outside.
    mBlocks.clear();
    DeleteMacros();
}

void cCommandParser::ParseEndSuccess() {}

// A define without its enddef ends here; kept on, it would swallow the lines of the next parse.
void cCommandParser::ParseEnd()
{
    mpRecording.reset();
}

void cCommandParser::ParseCommand(const cJXString& line)
{
    cLentArgumentList arguments(mLineArguments);
    // The arguments are cut from the line: without a marker in it, none
    // refers to a variable.
    const bool mayRefer = std::memchr(line.Data(), kVariableStart[0], line.Strlen()) != nullptr;
    if (SplitIntoArguments(arguments.list, line) > 0)
        RunArguments(arguments.list, mayRefer);
}

void cCommandParser::SetVariable(const cJXString& name, const cJXString& value)
{
    mVariables.Set(QualifiedName(mNamespacePrefix.size(), name.ToChar()), value.ToChar());
}

std::string_view cCommandParser::QualifiedName(size_t prefixLength, std::string_view name)
{
    // Global names, the most common, need no copy.
    if (prefixLength == 0)
        return name;
    mVariableKey.assign(mNamespacePrefix, 0, prefixLength).append(name);
    return mVariableKey;
}

// The stack keeps the prefix length from before each push, so that popping is a plain cut. Pushing
// a and then b gives the prefix "a:b:" and the stack 0, 2.
void cCommandParser::PushNamespace(const cJXString& name)
{
    mNamespaceStack.push_back(int32(mNamespacePrefix.size()));
    mNamespacePrefix.append(name.Data(), name.Strlen());
    mNamespacePrefix += ':';
}

void cCommandParser::PopNamespace()
{
    // A namespace block left open by an earlier parse has nothing to leave.
    if (mNamespaceStack.empty())
        return;
    mNamespacePrefix.resize(size_t(mNamespaceStack.back()));
    mNamespaceStack.pop_back();
}

void cCommandParser::PurgeNamespace(const cJXString& text)
{
    const std::string_view prefix(text.Data(), text.Strlen());
    mVariables.EraseWithPrefix(prefix);
}

const char* cCommandParser::Variable(const cJXString& name)
{
    return FindVariable(name.ToChar());
}

const char* cCommandParser::FindVariable(std::string_view name)
{
    // Innermost namespace first, out to the global one.
    for (size_t level = mNamespaceStack.size() + 1; level > 0; --level)
    {
        // The topmost level has no stack entry and uses the whole prefix. With the prefix "a:b:"
        // and the stack 0, 2, the name x is sought as a:b:x, then a:x, then x.
        const size_t prefixLength =
            level > mNamespaceStack.size() ? mNamespacePrefix.size() : size_t(mNamespaceStack[level - 1]);
        if (const std::string* value = mVariables.Find(QualifiedName(prefixLength, name)))
            return value->c_str();
    }
    return nullptr;
}

void cCommandParser::RegisterCommands()
{
    RegisterCommand("end", new cBuiltinCommand<&cCommandParser::End>);
    RegisterCommand("version", new cBuiltinCommand<&cCommandParser::SetVersion>);
    RegisterCommand("list", new cBuiltinCommand<&cCommandParser::List>);
    RegisterCommand("trace", new cBuiltinCommand<&cCommandParser::Trace>);
    RegisterCommand("set", new cSetCommand);
    RegisterCommand("seti", new cSetCommand);
    RegisterCommand("setf", new cSetCommand);
    RegisterCommand("setc", new cSetCommand);
    RegisterCommand("setv3", new cSetCommand);
    RegisterCommand("eval", new cBuiltinCommand<&cCommandParser::Eval>);
    RegisterCommand("define", new cBuiltinCommand<&cCommandParser::Define>);
    RegisterCommand("enddef", new cBuiltinCommand<&cCommandParser::Enddef>);
    RegisterCommand("create", new cBuiltinCommand<&cCommandParser::Create>);
    RegisterCommand("arrayCreate", new cBuiltinCommand<&cCommandParser::ArrayCreate>);
    RegisterCommand("namespace", new cNamespaceCommand);
}

// A command that loses its name stays in mCommands, so pointers to it, such as those of open
// blocks, remain valid until Shutdown.
void cCommandParser::RegisterCommand(const char* name, cSimpleCommand* command)
{
    const size_t found = FindCommand(name);
    if (found == kNoCommand)
        mCommandNames.push_back({name, mCommands.size()});
    else
        mCommandNames[found].command = mCommands.size();
    mCommands.emplace_back(command);
    command->RegisterCommands();
}

void cCommandParser::ParseCommandArguments(tArgumentList& arguments)
{
    RunArguments(arguments, true);
}

void cCommandParser::RunArguments(tArgumentList& arguments, bool mayRefer)
{
    if (arguments.empty())
        return;
    // Recorded lines are neither counted nor substituted here; both happen on replay, with the
    // variables of that time. The first word is compared as written, so an enddef that ends a
    // recording cannot come from a variable.
    if (mpRecording && std::strcmp(arguments[0].ToChar(), "enddef") != 0)
    {
        if (std::strcmp(arguments[0].ToChar(), "define") == 0)
            throw cParseError("Nested definitions not allowed");
        mpRecording->lines.push_back(arguments);
        return;
    }
    CountLines(1);
    cNesting nesting(mDepth);
    if (mayRefer)
        for (cJXString& argument : arguments)
            SubstituteVariables(argument);
    if (RunBlockCommand(arguments))
        return;
    const size_t found = FindCommand(arguments[0].ToChar());
    if (found == kNoCommand)
        throw cParseError("Unknown command '%s'", arguments[0].ToChar());
    mCommands[mCommandNames[found].command]->Parse(arguments, this);
}

size_t cCommandParser::FindCommand(std::string_view name) const
{
    // A parser knows a few dozen names at most: a scan that compares lengths
    // and last letters (the set commands differ there) before the text beats
    // a tree of string compares.
    for (size_t i = 0; i < mCommandNames.size(); ++i)
    {
        const std::string_view known = mCommandNames[i].name;
        if (known.size() == name.size() && (name.empty() || known.back() == name.back()) && known == name)
            return i;
    }
    return kNoCommand;
}

void cCommandParser::PushBlock(cBlockCommand* block)
{
    mBlocks.push_back(block);
}

bool cCommandParser::RunBlockCommand(tArgumentList& arguments)
{
    for (auto block = mBlocks.rbegin(); block != mBlocks.rend(); ++block)
    {
        if (!(*block)->HasCommands())
            continue;
        cSimpleCommand* command = (*block)->FindCommand(arguments[0].ToChar());
        if (!command)
            continue;
        // The command may open or close blocks and so invalidate the iterator; nothing touches it
        // after this call. Leftover switches are looked for only once the command has had its
        // chance to take them.
        command->Parse(arguments, this);
        tIndexList unhandled;
        if (FindUnhandledSwitchIndices(unhandled, arguments))
            throw cParseError("Unexpected switch: %s", arguments[unhandled[0]].ToChar());
        return true;
    }
    return false;
}

void cCommandParser::CountLines(int64 count)
{
    // Written as a subtraction so that a huge count cannot overflow a sum. With 999999 lines run
    // and a limit of 1000000, one more passes and the next throws.
    if (count > mLimits.lines - mParsedLines)
        throw cParseError("More than %lld lines run in one parse", static_cast<long long>(mLimits.lines));
    mParsedLines += count;
}

void cCommandParser::CountSubstitutedBytes(size_t count)
{
    if (count > mLimits.substitutedBytes - mSubstitutedBytes)
        throw cParseError("More than %llu bytes of substituted text in one parse",
                          static_cast<unsigned long long>(mLimits.substitutedBytes));
    mSubstitutedBytes += count;
}

void cCommandParser::SubstituteVariables(cJXString& argument)
{
    // The lookup builds qualified names in mVariableKey while the text grows in mSubstitution;
    // with one buffer for both, each name would overwrite the text so far.
    const size_t substituted = SubstituteReferences(
        argument, kVariableStart[0],
        [this](std::string_view name)
        {
            const char* value = FindVariable(name);
            if (!value)
                throw cParseError("Unknown variable: '%s'", std::string(name).c_str());
            return std::string_view(value);
        },
        mSubstitution);
    if (substituted > 0)
        CountSubstitutedBytes(substituted);
}

// Parameters are put in here and variables later in RunArguments, so a parameter can form part of
// a variable's name. Values match parameters by position, so both lists must have the same length,
// which Create checks.
void cCommandParser::RunMacro(const cMacroDefinition& macro, const tArgumentList& values)
{
    const auto lookup = [&macro, &values](std::string_view name)
    {
        for (size_t i = 0; i < macro.parameters.size(); ++i)
            if (name == macro.parameters[i].ToChar())
                return std::string_view(values[i].Data(), values[i].Strlen());
        throw cParseError("Unknown parameter: '%s'", std::string(name).c_str());
    };
    for (size_t n = 0; n < macro.lines.size(); ++n)
    {
        try
        {
            cLentArgumentList line(mLineArguments);
            // A copy, since substitution rewrites the arguments and the macro must replay
            // unchanged next time.
            line.list.assign(macro.lines[n].begin(), macro.lines[n].end());
            for (cJXString& argument : line.list)
                CountSubstitutedBytes(SubstituteReferences(argument, '%', lookup, mSubstitution));
            ParseCommandArguments(line.list);
        }
        catch (const cParseError& error)
        {
            // Lines count from 1. When macros create others, each level adds its own place,
            // innermost first.
            throw cParseError("%s in definition %s:%d", error.What(), macro.name.ToChar(), int(n + 1));
        }
    }
}

void cCommandParser::DeleteMacros()
{
    mMacroNames.clear();
    mMacros.clear();
}

// The block is still open while EndBlock runs, and EndBlock must leave it on top, as the pop
// removes whichever block is last. If EndBlock throws, the block stays open.
void cCommandParser::End(tArgumentList&)
{
    if (mBlocks.empty())
        throw cParseError("Not inside a block!");
    mBlocks.back()->EndBlock(this);
    mBlocks.pop_back();
}

void cCommandParser::SetVersion(tArgumentList& arguments)
{
    if (arguments.size() != 2)
        throw cParseError("wrong number of arguments");
    mVersion = std::atoi(arguments[1].ToChar());
}

void cCommandParser::List(tArgumentList&)
{
    throw cParseError("unimplemented");
}

void cCommandParser::Trace(tArgumentList& arguments)
{
    if (arguments.size() != 2)
        throw cParseError("wrong number of arguments");
}

// Variables in the argument were already replaced when the eval line itself ran. The resulting
// text is split and substituted once more, so it may build both the command name and the
// references to run.
void cCommandParser::Eval(tArgumentList& arguments)
{
    if (arguments.size() != 2)
        throw cParseError("Wrong number of arguments");
    tArgumentList line;
    // A text without arguments is an empty line: nothing to run.
    if (SplitIntoArguments(line, arguments[1]) > 0)
        ParseCommandArguments(line);
}

// Recording starts only once name and parameters are complete, so a throw on the way leaves no
// half-made macro behind. The define line itself is not recorded.
void cCommandParser::Define(tArgumentList& arguments)
{
    if (mpRecording)
        throw cParseError("Can't nest definitions!");
    tIndexList positional;
    FindNonSwitchIndices(positional, arguments, 2);
    auto macro = std::make_unique<cMacroDefinition>();
    macro->name = arguments[positional[0]];
    SplitIntoArguments(macro->parameters, arguments[positional[1]]);
    mpRecording = std::move(macro);
}

// The index is taken before the push. A second macro of the same name takes the name over, while
// the first stays in mMacros, since a create further up may still be running it.
void cCommandParser::Enddef(tArgumentList&)
{
    if (!mpRecording)
        throw cParseError("Found enddef without matching define");
    mMacroNames[mpRecording->name.ToChar()] = mMacros.size();
    mMacros.push_back(std::move(mpRecording));
}

// The third argument holds all values in one text: for the parameters i and n, "0 3" makes i 0 and
// n 3.
void cCommandParser::Create(tArgumentList& arguments)
{
    if (arguments.size() != 3)
        throw cParseError("wrong number of arguments");
    cLentArgumentList lent(mCreateValues);
    tArgumentList& values = lent.list;
    SplitIntoArguments(values, arguments[2]);
    const auto found = mMacroNames.find(arguments[1].ToChar());
    if (found == mMacroNames.end())
        throw cParseError("Unknown definition: '%s'", arguments[1].ToChar());
    // Stays valid through the run even if a line defines more macros: growing mMacros moves its
    // pointers, not the macros they own.
    const cMacroDefinition& macro = *mMacros[found->second];
    if (values.size() != macro.parameters.size())
        throw cParseError("Wrong number of arguments");
    RunMacro(macro, values);
}

// Runs create once per element with the index and the count, so the macro must have exactly two
// parameters. A count of 3 passes "0 3", "1 3" and "2 3".
void cCommandParser::ArrayCreate(tArgumentList& arguments)
{
    if (arguments.size() != 3)
        throw cParseError("Wrong number of arguments");
    // The test that follows repeats the one in CountLines, which therefore throws whenever it is
    // reached and adds nothing. Lines within the limit are counted one by one as they run.
    const int32 count = ParseInt(arguments[2]);
    // Refused at once rather than after the first million lines.
    if (count > mLimits.lines - mParsedLines)
        CountLines(count);
    // A negative count creates nothing, like zero.
    for (int32 i = 0; i < count; ++i)
    {
        cJXString values;
        values.Sprintf("%d %d", i, count);
        tArgumentList line{cJXString("create"), arguments[1], values};
        ParseCommandArguments(line);
    }
}
} // namespace nKZRes
