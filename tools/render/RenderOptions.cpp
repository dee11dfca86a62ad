#include "RenderOptions.h"

#include "AutomationScript.h"

#include "processor/ParameterTable.h"

namespace ze4417
{

namespace
{
    /** A whole text that is a decimal number (no trailing junk). */
    std::optional<double> parseNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
            return std::nullopt;

        const auto* start = trimmed.toRawUTF8();
        char* end = nullptr;
        const double value = std::strtod (start, &end);
        if (end == start || *end != '\0' || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    std::optional<int> parseWhole (const juce::String& text)
    {
        const auto value = parseNumber (text);
        if (! value || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
            return std::nullopt;
        return static_cast<int> (*value);
    }

    bool parseSet (const juce::String& assignment, RenderOptions& options, juce::String& error)
    {
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = assignment.fromFirstOccurrenceOf ("=", false, false);

        const int index = parameters::indexOf (id.toRawUTF8());
        if (index < 0 || ! assignment.contains ("="))
        {
            error = "unknown parameter '" + id + "' in --set " + assignment
                    + " (one of: onBypass, delayType, pingpongOn, delaySyncOn, delay, delaySync, feedback, "
                      "stereoModOn, rateSyncOn, rate, rateSync, depth, wetLevel, dryLevel)";
            return false;
        }

        const auto value = parseNumber (valueText);
        if (! value)
        {
            error = "the value of --set " + id + " is not a number: '" + valueText + "'";
            return false;
        }

        options.parameterValues.emplace_back (index, static_cast<float> (*value));
        return true;
    }
} // namespace

juce::String RenderOptions::usage()
{
    return juce::String ("usage: ze4417-render [options] INPUT OUTPUT\n"
           "\n"
           "Runs an audio file (WAV, AIFF or FLAC, mono or stereo) through Vantrel ZE4417\n"
           "and writes a 32-bit float WAV at the input's sample rate.\n"
           "\n"
           "options:\n"
           "  --set ID=VALUE     set a parameter to a normalised VALUE (0..1) before\n"
           "                     processing; repeatable. IDs: onBypass, delayType,\n"
           "                     pingpongOn, delaySyncOn, delay, delaySync, feedback,\n"
           "                     stereoModOn, rateSyncOn, rate, rateSync, depth,\n"
           "                     wetLevel, dryLevel\n"
           "  --tempo BPM        host tempo for synced times (default 120)\n"
           "  --block N          samples per processing block (default 512)\n"
           "  --channels 1|2     output channels (default: as the input)\n"
           "  --tail SECONDS     silence appended so the echoes ring out (default 0)\n"
           "  --state FILE       restore a saved host state first\n"
           "  --program N        select program N (0..11) of the state\n"
           "  --preset FILE      apply a preset file (.vzep); a relative name that is not\n"
           "                     found here is looked up in the preset folder\n"
           "  --save-state FILE  write the host state (as used for the render) to FILE\n"
           "  --automate FILE    change parameters at given times during the render\n"
           "                     (format below)\n"
           "  --help             show this text\n"
           "\n"
           "The state comes first, then the program, then the preset, then every --set;\n"
           "the automation runs from there.\n"
           "\n")
           + AutomationScript::describe()
           + "\n"
             "exit status: 0 done, 1 unreadable input or unwritable output, 2 bad arguments\n"
             "(an automation file that cannot be read or has an error among them)\n";
}

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    RenderOptions options;
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto next = [&] () -> std::optional<juce::String>
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };

        if (argument == "--help" || argument == "-h")
        {
            options.showHelp = true;
        }
        else if (argument == "--set")
        {
            const auto value = next();
            if (! value || ! parseSet (*value, options, error))
                return std::nullopt;
        }
        else if (argument == "--tempo" || argument == "--tail")
        {
            const auto text = next();
            if (! text)
                return std::nullopt;
            const auto value = parseNumber (*text);
            const bool isTempo = argument == "--tempo";
            if (! value || (isTempo ? *value <= 0.0 || *value > 999.0 : *value < 0.0 || *value > 3600.0))
            {
                error = argument + (isTempo ? " takes a tempo above 0 and up to 999 bpm, not '"
                                            : " takes seconds from 0 to 3600, not '") + *text + "'";
                return std::nullopt;
            }
            (isTempo ? options.tempo : options.tailSeconds) = *value;
        }
        else if (argument == "--block" || argument == "--channels")
        {
            const auto text = next();
            if (! text)
                return std::nullopt;
            const auto value = parseWhole (*text);
            const bool isBlock = argument == "--block";
            if (! value || (isBlock ? *value < 1 || *value > 65536 : *value != 1 && *value != 2))
            {
                error = argument + (isBlock ? " takes a whole number of samples from 1 to 65536, not '"
                                            : " takes 1 or 2, not '") + *text + "'";
                return std::nullopt;
            }
            (isBlock ? options.blockSize : options.outputChannels) = *value;
        }
        else if (argument == "--preset" || argument == "--state" || argument == "--save-state" || argument == "--automate")
        {
            const auto text = next();
            if (! text)
                return std::nullopt;
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (*text);
            (argument == "--preset"   ? options.presetFile
             : argument == "--state"  ? options.stateFile
             : argument == "--automate" ? options.automationFile
                                      : options.saveStateFile) = file;
            if (argument == "--preset")
                options.presetName = *text;
        }
        else if (argument == "--program")
        {
            const auto text = next();
            if (! text)
                return std::nullopt;
            const auto value = parseWhole (*text);
            if (! value || *value < 0 || *value > 11)
            {
                error = "--program takes a program number from 0 to 11, not '" + *text + "'";
                return std::nullopt;
            }
            options.program = *value;
        }
        else if (argument.startsWith ("--"))
        {
            error = "unknown option " + argument;
            return std::nullopt;
        }
        else
        {
            positional.add (argument);
        }
    }

    if (options.showHelp)
        return options;

    if (positional.size() != 2)
    {
        error = positional.size() < 2 ? "INPUT and OUTPUT files are needed" : "too many files: " + positional.joinIntoString (" ");
        return std::nullopt;
    }

    options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
    options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
    return options;
}

} // namespace ze4417
