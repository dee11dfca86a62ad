/*
 * Runs one render from the command line: arguments become options, the renderer does the work, and
 * its result becomes the exit code. Requests for information end early. During the render, a
 * caught signal only sets a flag that the renderer polls through a callback, so it can return
 * normally and release its files before the program ends by that signal.
 */
#include "Interruption.h"
#include "OfflineRenderer.h"
#include "PresetLookup.h"
#include "ProgressDisplay.h"

#include "processor/PresetFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
using ze4417::OfflineRenderer;

/** --help, --version and --list-presets: print and end. */
int showInformation (const ze4417::RenderOptions& options)
{
    // With several of these given, help wins over version, and version over the preset list.
    if (options.showHelp)
        std::fputs (ze4417::RenderOptions::usage().toRawUTF8(), stdout);
    else if (options.showVersion)
        std::fputs (ze4417::RenderOptions::version().toRawUTF8(), stdout);
    else
        std::fputs (ze4417::PresetLookup (ze4417::presets::presetFolder()).listTree().toRawUTF8(), stdout);
    return OfflineRenderer::done;
}

juce::String summaryOf (const ze4417::RenderOptions& options, const OfflineRenderer& renderer)
{
    // Both durations are set near the end of a render, so this holds only after a result of done.
    return "rendered " + options.input.getFileName() + " to " + options.output.getFileName() + ": "
        + juce::String (renderer.getInputSeconds(), 1) + " s of input and a "
        + juce::String (renderer.getTailSeconds(), 1) + " s tail";
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    juce::String error;
    const auto options = ze4417::RenderOptions::parse (arguments, error);
    if (! options)
    {
        std::fprintf (stderr, "ze4417-render: %s\n(ze4417-render --help shows the options)\n", error.toRawUTF8());
        return OfflineRenderer::usageError;
    }
    if (options->showHelp || options->showVersion)
        return showInformation (*options);

    // Before any preset is looked up or listed: a system-wide install's
    // factory presets join the user's.
    ze4417::presets::adoptSharedFactoryPresets();
    if (options->listPresets)
        return showInformation (*options);

    // The processor's timer wants a message manager; no event loop runs.
    juce::ScopedJuceInitialiser_GUI juce;
    // Signals must be caught before the renderer opens its output, or an early Ctrl-C would end
    // the program with the temporary file left behind.
    ze4417::Interruption::catchSignals();

    ze4417::ProgressDisplay display;
    OfflineRenderer renderer (*options);
    const auto result = renderer.run (
        error, [&] (double fraction) { display.update (fraction); }, [] { return ze4417::Interruption::requested(); });

    // On failure, the unfinished progress line is cleared on a terminal so that the messages below
    // start on an empty one.
    if (result == OfflineRenderer::done)
        display.finish (summaryOf (*options, renderer));
    else if (display.isTerminal())
        std::fputs ("\r\033[K", stderr);

    for (const auto& warning : renderer.getWarnings())
        std::fprintf (stderr, "ze4417-render: warning: %s\n", warning.toRawUTF8());
    if (result != OfflineRenderer::done)
        std::fprintf (stderr, "ze4417-render: %s\n", error.toRawUTF8());

    // The partial output is gone by now: end as the signal asked.
    if (result == OfflineRenderer::interrupted)
        ze4417::Interruption::endBySignal();
    return result;
}
