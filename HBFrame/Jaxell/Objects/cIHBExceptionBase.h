#pragma once

// The base of the few exception types the system throws. They are thrown and
// caught inside one component; none crosses an interface.
class cIHBExceptionBase
{
public:
    virtual ~cIHBExceptionBase() = default;

    virtual const char* What() const = 0;
};
