#include "support/ScratchHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Hosting wants JUCE's message manager, as in any host. No window is ever
// opened: the tests run without a display. HOME is a scratch folder, so the
// LV2 search of ~/.lv2 and anything the plug-ins do stay out of the user's files.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ze4417::test::ScratchHome home;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
