#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ze4417
{

/** The editor's zoom, a preference of the user rather than of a project: it
    lives in a settings file in the user's settings folder, shared by every
    instance and every session, and never in the plug-in state, so a project
    opened on another screen keeps that screen's own choice. */
class ZoomPreference final
{
public:
    /** The choices, in percent of the editor's own size. */
    static constexpr int choices[] { 75, 100, 125, 150, 200 };
    static constexpr int numChoices = 5;
    static constexpr int defaultPercent = 100;

    static bool isChoice (int percent) noexcept;

    /** "VantrelZE4417.settings" in "Orvane" under the user's settings folder
        (~/.config on Linux). */
    static juce::File settingsFile();

    /** The stored zoom; 100 % when there is none or the file holds anything
        but one of the choices. */
    static int load();

    /** Stores a zoom (one of the choices; others are ignored) at once, so an
        editor opened next, in this or another instance, starts with it.
        False when it could not be written. */
    static bool save (int percent);

private:
    static juce::PropertiesFile::Options fileOptions();
};

} // namespace ze4417
