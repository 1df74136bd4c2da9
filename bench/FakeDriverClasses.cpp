// The fake graphics drivers' classes, which every program that fakes a driver
// defines once: here for all the benchmarks that do.
#include "HBFrame/Graphic/tests/FakeGDriver.h"

std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}
