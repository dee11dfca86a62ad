#include "OfflineRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <unistd.h>

namespace
{
    /** A one-line progress bar, redrawn in place. */
    void drawProgress (double fraction)
    {
        constexpr int width = 40;
        const int filled = static_cast<int> (fraction * width);
        std::fprintf (stderr, "\r[%.*s%*s] %3d%%", filled, "########################################",
                      width - filled, "", static_cast<int> (fraction * 100.0));
        std::fflush (stderr);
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
        std::fprintf (stderr, "ze4417-render: %s\n\n%s", error.toRawUTF8(), ze4417::RenderOptions::usage().toRawUTF8());
        return ze4417::OfflineRenderer::usageError;
    }

    if (options->showHelp)
    {
        std::fputs (ze4417::RenderOptions::usage().toRawUTF8(), stdout);
        return ze4417::OfflineRenderer::done;
    }

    // The processor's timer wants a message manager; no event loop runs.
    juce::ScopedJuceInitialiser_GUI juce;

    // A bar for renders that take a while, and only on a terminal.
    int lastPercent = -1;
    const bool showBar = isatty (STDERR_FILENO) != 0;
    const auto startTime = juce::Time::getMillisecondCounter();
    auto progress = [&] (double fraction)
    {
        const int percent = static_cast<int> (fraction * 100.0);
        if (showBar && percent != lastPercent && juce::Time::getMillisecondCounter() - startTime > 2000)
        {
            lastPercent = percent;
            drawProgress (fraction);
        }
    };

    ze4417::OfflineRenderer renderer (*options);
    const auto result = renderer.run (error, progress);

    if (lastPercent >= 0)
        std::fputs ("\n", stderr);
    for (const auto& warning : renderer.getWarnings())
        std::fprintf (stderr, "ze4417-render: warning: %s\n", warning.toRawUTF8());
    if (result != ze4417::OfflineRenderer::done)
        std::fprintf (stderr, "ze4417-render: %s\n", error.toRawUTF8());
    return result;
}
