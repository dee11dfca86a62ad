#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The models are action broadcasters, which want JUCE's message manager.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::MessageManager::getInstance();
    const int result = RUN_ALL_TESTS();
    juce::MessageManager::deleteInstance();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
