/*
 * Reads and writes one zoom percentage in an XML settings file, opened afresh on each call so that
 * load sees what another instance saved, and checks it against the choices in both directions.
 */
#include "editor/ZoomPreference.h"

#include <algorithm>
#include <iterator>

namespace ze4417
{

namespace
{
    const juce::Identifier zoomKey { "editorZoomPercent" };
} // namespace

bool ZoomPreference::isChoice (int percent) noexcept
{
    return std::find (std::begin (choices), std::end (choices), percent) != std::end (choices);
}

juce::File ZoomPreference::settingsFile()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Orvane")
        .getChildFile ("VantrelZE4417.settings");
}

juce::PropertiesFile::Options ZoomPreference::fileOptions()
{
    // Two instances (or two hosts) may save at the same moment: the lock
    // keeps each write whole.
    static juce::InterProcessLock lock ("VantrelZE4417Settings");

    juce::PropertiesFile::Options options;
    options.applicationName = "VantrelZE4417";
    options.filenameSuffix = "settings";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Negative means no timed saving: the file is written by the explicit save call, whose result
    // reaches the caller.
    options.millisecondsBeforeSaving = -1;
    options.processLock = &lock;
    return options;
}

int ZoomPreference::load()
{
    const auto file = settingsFile();

    if (! file.existsAsFile())
        return defaultPercent;

    juce::PropertiesFile properties (file, fileOptions());
    // Text that is not a number reads as 0, which is no choice, so it gives 100 just as a stored
    // 110 does.
    const auto percent = properties.getIntValue (zoomKey, defaultPercent);
    return isChoice (percent) ? percent : defaultPercent;
}

bool ZoomPreference::save (int percent)
{
    if (! isChoice (percent))
        return false;

    juce::PropertiesFile properties (settingsFile(), fileOptions());
    properties.setValue (zoomKey, percent);
    return properties.save();
}

} // namespace ze4417
