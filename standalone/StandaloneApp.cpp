#include "StandaloneApp.h"

namespace ze4417
{

StandaloneApp::StandaloneApp()
{
    // The same file as before the program had a window of its own, so
    // existing device choices and state carry over.
    juce::PropertiesFile::Options options;
    options.applicationName = getApplicationName();
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
#if JUCE_LINUX || JUCE_BSD
    options.folderName = "~/.config";
#endif
    properties.setStorageParameters (options);
}

const juce::String StandaloneApp::getApplicationName()
{
    return juce::CharPointer_UTF8 (JucePlugin_Name);
}

const juce::String StandaloneApp::getApplicationVersion()
{
    return JucePlugin_VersionString;
}

void StandaloneApp::initialise (const juce::String&)
{
    window = std::make_unique<StandaloneWindow> (getApplicationName(), properties.getUserSettings());
    window->show();
}

void StandaloneApp::shutdown()
{
    window = nullptr;
    properties.saveIfNeeded();
}

void StandaloneApp::systemRequestedQuit()
{
    if (window != nullptr)
        window->pluginHolder->savePluginState();

    // An open dialog is closed first; the quit is asked again once it has gone.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, [] {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }

    quit();
}

} // namespace ze4417

JUCE_CREATE_APPLICATION_DEFINE (ze4417::StandaloneApp)
