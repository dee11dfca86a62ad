#pragma once

#include <juce_core/juce_core.h>

namespace ze4417
{

/** The progress bar and the closing summary line on a terminal: the bar
    fits the terminal's width and shows the time left; nothing at all is
    drawn when standard error is not a terminal, so logs stay clean.

    Linux/POSIX only (isatty, TIOCGWINSZ); it lives in ProgressDisplay.cpp. */
class ProgressDisplay final
{
public:
    ProgressDisplay();

    bool isTerminal() const noexcept { return terminal; }

    /** Redraws the bar now and then; only once a render has run a moment. */
    void update (double fraction);

    /** Clears the bar and prints one line: what was rendered, how long it
        is, how long it took. */
    void finish (const juce::String& summary);

    /** The line drawn for a fraction at a width, with the seconds left
        (negative: not known yet). */
    static juce::String barLine (double fraction, int columns, double secondsLeft);

private:
    static int terminalColumns();

    bool terminal;
    bool drawn = false;
    juce::uint32 startTime;
    juce::uint32 lastDraw = 0;
};

} // namespace ze4417
