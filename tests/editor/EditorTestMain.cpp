#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Controls need the message manager and the desktop's mouse sources; nothing
// here opens a window, so the tests run without a display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
