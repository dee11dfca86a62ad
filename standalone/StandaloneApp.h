#pragma once

#include "StandaloneWindow.h"

namespace ze4417
{

/** The standalone program: one window holding the effect, its settings
    (devices, window position, the effect's state) kept in the user's
    settings folder between runs. */
class StandaloneApp final : public juce::JUCEApplication
{
public:
    StandaloneApp();

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<StandaloneWindow> window;
};

} // namespace ze4417
