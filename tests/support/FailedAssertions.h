#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdio>
#include <initializer_list>

namespace ze4417::test
{

/** In a build that keeps JUCE's assertions (ZE4417_ASSERTIONS=ON), a failed
    jassert only writes a line to the log and carries on. While one of these
    is installed, that line is a failure of the run instead: printed at once
    and counted, so the test binary exits with an error even when the
    assertion fired on a thread of its own or after the last test.
    In an ordinary Release build jassert compiles to nothing and this never
    hears from it. */
class FailedAssertions : private juce::Logger
{
public:
    /** `tolerated`: places ("file.cpp:line") whose failure is expected of the
        input the run feeds, and only counted. */
    explicit FailedAssertions (std::initializer_list<const char*> toleratedPlaces = {})
    {
        for (const auto* place : toleratedPlaces)
            tolerated.add (place);
        juce::Logger::setCurrentLogger (this);
    }
    ~FailedAssertions() override { juce::Logger::setCurrentLogger (previous); }

    int count() const { return failures.load(); }

    /** The exit status of the run: the tests' own, or 1 if an assertion failed. */
    int exitStatus (int testsStatus) const
    {
        if (toleratedCount.load() > 0)
            std::fprintf (stderr, "%d expected JUCE assertion(s) failed during the run\n", toleratedCount.load());
        if (count() > 0)
            std::fprintf (stderr, "%d JUCE assertion(s) failed during the run\n", count());
        return count() > 0 ? 1 : testsStatus;
    }

private:
    void logMessage (const juce::String& message) override
    {
        static const juce::String prefix ("JUCE Assertion failure in ");
        if (! message.startsWith (prefix))
        {
            std::fprintf (stderr, "%s\n", message.toRawUTF8());
            return;
        }
        if (tolerated.contains (message.substring (prefix.length())))
        {
            toleratedCount.fetch_add (1);
            return;
        }
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        failures.fetch_add (1);
    }

    juce::Logger* const previous = juce::Logger::getCurrentLogger();
    juce::StringArray tolerated;
    std::atomic<int> failures { 0 }, toleratedCount { 0 };
};

} // namespace ze4417::test
