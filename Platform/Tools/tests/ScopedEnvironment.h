#pragma once
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and restores them afterwards, so
// tests that run in one process do not leak settings into each other.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : mSaved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    // A null value removes the variable.
    void Set(const std::string& name, const char* value)
    {
        if (!mSaved.count(name))
        {
            const char* old = std::getenv(name.c_str());
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> mSaved;
};
