#pragma once

// The arithmetic behind every numeric value of the command language,
// evaluated in double precision: + - * / % (floored) ^ (right-associative),
// signs, parentheses, decimal and 0x numbers, the constants pi and e, and the
// functions of a fixed table. Errors throw nKZRes::cParseError.
namespace nKZRes
{
// Parentheses, function arguments, signs and powers nested deeper than this
// are refused rather than run the stack out.
constexpr int kMaxExpressionDepth = 256;

// Evaluates the expression that is the whole C text; end, when given, is set
// to where the evaluation stopped (the text's NUL).
double ParseExpression(const char* text, const char** end = nullptr);
} // namespace nKZRes
