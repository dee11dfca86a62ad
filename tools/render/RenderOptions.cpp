/*
 * Turns the argument list into a RenderOptions or an error message, and builds the help and
 * version texts. One left-to-right pass sorts each argument into an option with a value, a flag or
 * a file name, and the helpers in the unnamed namespace store what they accept in the one
 * RenderOptions that parse fills. Helpers that check a value return false and leave the message in
 * a shared error string, which has to be empty when the pass starts. The file names are checked
 * last, and not at all once a help, version or preset list flag was given.
 */
#include "RenderOptions.h"

#include "AutomationScript.h"
#include "OutputFormat.h"
#include "ParameterValueText.h"

#include "processor/ParameterTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace ze4417
{

namespace
{
    /** A whole text that is a decimal number (no trailing junk). */
    std::optional<double> parseNumber (const juce::String& text)
    {
        return parameterText::plainNumber (text.trim());
    }

    std::optional<int> parseWhole (const juce::String& text)
    {
        const auto value = parseNumber (text);
        // 512.5 differs from its floor and is refused. The bound of 1e9 has to come before the
        // cast, since converting a double outside the range of int is undefined; it also stops
        // infinity, which equals its own floor.
        if (! value || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
            return std::nullopt;
        return static_cast<int> (*value);
    }

    // Splits at the first "=", so a later one stays part of the value. The ID is resolved first
    // because parsing the value needs the parameter's index.
    bool parseSet (const juce::String& assignment, RenderOptions& options, juce::String& error)
    {
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = assignment.fromFirstOccurrenceOf ("=", false, false);

        const int index = parameters::indexOf (id.toRawUTF8());
        // Without an "=" the whole text is taken as the ID, so a bare but valid ID would get past
        // the index test; the second test refuses it.
        if (index < 0 || ! assignment.contains ("="))
        {
            error = "unknown parameter '" + id + "' in --set " + assignment + " (one of: " + parameterText::identifierList() + ")";
            return false;
        }

        const auto value = parameterText::parse (index, valueText, error);
        if (! value)
        {
            // Whatever parse left in the error string is kept behind the prefix, so the user sees
            // which --set it belongs to.
            error = "--set " + id + ": " + error;
            return false;
        }

        // Pairs pile up in command line order, and the same ID given twice is stored twice. The
        // other options with a value overwrite a single field, so there the last one wins.
        options.parameterValues.emplace_back (index, *value);
        return true;
    }

    // Stores either the autoTail marker or a length in seconds. The marker is negative and
    // negative numbers are refused below, so a typed number can't be mistaken for it.
    bool parseTail (const juce::String& text, RenderOptions& options, juce::String& error)
    {
        if (text.trim().equalsIgnoreCase ("auto"))
        {
            options.tailSeconds = RenderOptions::autoTail;
            return true;
        }
        const auto value = parseNumber (text);
        if (! value || *value < 0.0 || *value > 3600.0)
        {
            error = "--tail takes auto or seconds from 0 to 3600, not '" + text + "'";
            return false;
        }
        options.tailSeconds = *value;
        return true;
    }

    // The three options share one number parser and differ in range. An empty optional covers text
    // that is no number as well as a fraction, so both get the same message as a value out of
    // range.
    bool parseWholeOption (const juce::String& option, const juce::String& text, RenderOptions& options, juce::String& error)
    {
        const auto value = parseWhole (text);
        if (option == "--block")
        {
            if (! value || *value < 1 || *value > 65536)
                error = "--block takes a whole number of samples from 1 to 65536, not '" + text + "'";
            else
                options.blockSize = *value;
        }
        else if (option == "--channels")
        {
            if (! value || (*value != 1 && *value != 2))
                error = "--channels takes 1 or 2, not '" + text + "'";
            else
                options.outputChannels = *value;
        }
        else
        {
            // This branch serves --program, the one name left of the three that applyValue sends
            // here. Zero is the lowest value accepted, which keeps the default of -1 free to mean
            // that no program was chosen.
            if (! value || *value < 0 || *value > 11)
                error = "--program takes a program number from 0 to 11, not '" + text + "'";
            else
                options.program = *value;
        }
        // No branch returns a result of its own: an empty error string is the sign of success.
        // This relies on parse clearing the string before its loop.
        return error.isEmpty();
    }

    bool parseFileOption (const juce::String& option, const juce::String& text, RenderOptions& options)
    {
        // A relative path is resolved against the working directory, while an absolute one is
        // taken as it is. Whether the file exists is not checked here.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (text);
        if (option == "--preset")
        {
            options.presetFile = file;
            // The text is kept beside the resolved file because a preset may also be given by
            // name, and the file alone no longer shows what was typed.
            options.presetName = text;
        }
        else
        {
            // The last arm stands for --save-state without testing for it. A new option listed in
            // takesValue but given no branch in applyValue would end up here and overwrite
            // saveStateFile.
            auto& target = option == "--state" ? options.stateFile
                : option == "--automate"       ? options.automationFile
                                               : options.saveStateFile;
            target = file;
        }
        return true;
    }

    /** Applies one option that takes a value. */
    bool applyValue (const juce::String& option, const juce::String& text, RenderOptions& options, juce::String& error)
    {
        if (option == "--set")
            return parseSet (text, options, error);
        if (option == "--tail")
            return parseTail (text, options, error);
        if (option == "--tempo")
        {
            const auto value = parseNumber (text);
            if (! value || *value <= 0.0 || *value > 999.0)
            {
                error = "--tempo takes a tempo above 0 and up to 999 bpm, not '" + text + "'";
                return false;
            }
            options.tempo = *value;
            return true;
        }
        if (option == "--block" || option == "--channels" || option == "--program")
            return parseWholeOption (option, text, options, error);
        return parseFileOption (option, text, options);
    }

    // Decides whether parse consumes the following argument, so a name missing here would never
    // reach applyValue and its value would be read as a file name.
    bool takesValue (const juce::String& option)
    {
        return juce::StringArray { "--set", "--tempo", "--block", "--channels", "--tail", "--state", "--program",
            "--preset", "--save-state", "--automate" }
            .contains (option);
    }

    /** Sets a flag; false for an unknown option. */
    bool applyFlag (const juce::String& option, RenderOptions& options)
    {
        if (option == "--help" || option == "-h")
            options.showHelp = true;
        else if (option == "--version")
            options.showVersion = true;
        else if (option == "--list-presets")
            options.listPresets = true;
        else
            return false;
        return true;
    }

    bool checkFiles (const juce::StringArray& positional, RenderOptions& options, juce::String& error)
    {
        if (positional.size() != 2)
        {
            error = positional.size() < 2 ? "INPUT and OUTPUT files are needed" : "too many files: " + positional.joinIntoString (" ");
            return false;
        }

        // The order on the command line decides the roles: the first name is the input, the second
        // the output, wherever options stand between them.
        options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
        if (! OutputFormat::forOutput (options.output))
        {
            error = "unknown output format '" + options.output.getFileName() + "': " + OutputFormat::describeChoices();
            return false;
        }
        return true;
    }
    /** What this build of the renderer leaves out, if anything. */
    juce::String platformNote()
    {
#if JUCE_USE_FLAC
        return {};
#else
        return "\nThis build reads and writes " + OutputFormat::inputFormats()
            + " files only (no FLAC), and\nOUTPUT is always a file.\n";
#endif
    }

    /** "IDs: onBypass, delayType, ..." from the parameter table, so a new
        parameter is never missing from the help, wrapped under --set. */
    juce::String identifierList()
    {
        const juce::String indent ("                     ");
        juce::String text, line = indent + "IDs:";
        for (int i = 0; i < parameters::count; ++i)
        {
            const juce::String word = juce::String (" ") + parameters::identifier (i) + (i + 1 < parameters::count ? "," : "");
            // The word's leading space and trailing comma count towards the 79 columns, so a line
            // filled up to the limit still fits with its comma.
            if (line.length() + word.length() > 79)
            {
                text << line << "\n";
                // The indent already separates the word from the margin, so its leading space is
                // dropped.
                line = indent + word.substring (1);
            }
            else
                line << word;
        }
        // The loop only stores a line when the next word overflows it, so the last one is still
        // pending here.
        return text + line + "\n";
    }
} // namespace

juce::String RenderOptions::version()
{
    return juce::String ("ze4417-render (Vantrel ZE4417) ") + ZE4417_VERSION + "\n";
}

// The text as it prints: left as written.
// clang-format off
juce::String RenderOptions::usage()
{
    // The defaults and limits in this text (120 bpm, 512 samples, 4 s, 60 s, 0..11) are typed by
    // hand and must be changed together with RenderOptions.h and the checks above. The ID list,
    // the automation format and the platform note are generated.
    return juce::String ("usage: ze4417-render [options] INPUT OUTPUT\n"
                         "       ze4417-render --list-presets | --help | --version\n"
                         "\n"
                         "Runs an audio file (WAV, AIFF or FLAC, mono or stereo) through Vantrel ZE4417\n"
                         "at the input's sample rate. OUTPUT's extension sets the format: .wav (32-bit\n"
                         "float), .aif or .aiff (24-bit), .flac (24-bit). OUTPUT may be a pipe or\n"
                         "/dev/null; an existing file is replaced only once the render is complete.\n"
                         "Options take their value as --option VALUE or --option=VALUE.\n"
                         "\n"
                         "sound:\n"
                         "  --preset NAME      apply a preset (.vzep): a file, a path below the preset\n"
                         "                     folder, or a preset's name alone (extension optional)\n"
                         "  --set ID=VALUE     set a parameter before processing; repeatable. VALUE is\n"
                         "                     normalised (0..1) or what the parameter shows: On/Off,\n"
                         "                     a type (Tape), a note (1/8D), ms or Hz (350, 350ms, 2Hz).\n"
)
        + identifierList()
        + juce::String ("  --automate FILE    change parameters at given times during the render\n"
                         "                     (format below)\n"
                         "  --tempo BPM        host tempo for synced times (default 120)\n"
                         "  --tail auto|SECONDS\n"
                         "                     how long the render runs on after the input. auto (the\n"
                         "                     default) runs until the echoes stay below -90 dBFS for\n"
                         "                     4 s and ends the file at the last echo above it; at\n"
                         "                     most 60 s. 0 ends with the input.\n"
                         "\n"
                         "state:\n"
                         "  --state FILE       restore a saved host state first\n"
                         "  --program N        select program N (0..11) of the state\n"
                         "  --save-state FILE  write the host state (as used for the render) to FILE\n"
                         "\n"
                         "rendering:\n"
                         "  --channels 1|2     output channels (default: as the input)\n"
                         "  --block N          samples per processing block (default 512)\n"
                         "\n"
                         "  --list-presets     list the presets in the preset folder\n"
                         "  --help             show this text\n"
                         "  --version          show the version\n"
                         "\n"
                         "The state comes first, then the program, then the preset, then every --set;\n"
                         "the automation runs from there.\n"
                         "\n")
        + AutomationScript::describe()
        + "\n"
          "exit status: 0 done, 1 unreadable input or unwritable output, 2 bad arguments\n"
          "(an automation file that cannot be read or has an error among them, OUTPUT\n"
          "the same file as INPUT). Interrupted (Ctrl-C), it removes its partial output\n"
          "and ends by the signal.\n"
        + platformNote();
}
// clang-format on

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    RenderOptions options;
    juce::StringArray positional;
    error.clear();

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        // Only arguments starting with "--" are split, so a file called a=b.wav stays whole.
        // Cutting at the first "=" turns --set=ID=VALUE into the option --set and the value
        // ID=VALUE.
        const bool joined = argument.startsWith ("--") && argument.containsChar ('=');
        const auto option = joined ? argument.upToFirstOccurrenceOf ("=", false, false) : argument;

        if (takesValue (option))
        {
            if (! joined && i + 1 >= arguments.size())
            {
                error = option + " needs a value";
                return std::nullopt;
            }
            // The separate form takes the next argument whatever it looks like, so "--tail -5"
            // reaches parseTail and is refused there rather than read as an option. Advancing i
            // keeps the loop from seeing the value again.
            const auto value = joined ? argument.fromFirstOccurrenceOf ("=", false, false) : arguments[++i];
            if (! applyValue (option, value, options, error))
                return std::nullopt;
        }
        else if (argument.startsWith ("--") || argument == "-h")
        {
            // Flags take no value, so --help=yes is refused before applyFlag can set anything.
            if (joined || ! applyFlag (option, options))
            {
                error = "unknown option " + argument;
                return std::nullopt;
            }
        }
        else
        {
            // Anything else counts as a file name, including a single dash with other letters.
            positional.add (argument);
        }
    }

    // Leaves before the file check so that --help works on its own. The whole list has been read
    // by now, so a bad option after --help is still an error.
    if (options.showHelp || options.showVersion || options.listPresets)
        return options;
    if (! checkFiles (positional, options, error))
        return std::nullopt;
    return options;
}

} // namespace ze4417
