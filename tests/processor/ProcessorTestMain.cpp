#include "support/FailedAssertions.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The processor owns a timer and parameter objects, which want JUCE's
// message manager; no window is ever opened.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ze4417::test::ScratchHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const ze4417::test::FailedAssertions assertions;
    return assertions.exitStatus (RUN_ALL_TESTS());
}
