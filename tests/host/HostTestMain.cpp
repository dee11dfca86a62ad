#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Hosting wants JUCE's message manager, as in any host. No window is ever
// opened: the tests run without a display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
