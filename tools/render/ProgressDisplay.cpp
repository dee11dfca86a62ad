// Platform: whether stderr is a terminal and how wide it is (isatty and the
// TIOCGWINSZ ioctl on POSIX, the console's buffer info on Windows).
#include "ProgressDisplay.h"

#include <cstdio>

#ifdef _WIN32
    #include <io.h>
    #include <windows.h>
#else
    #include <sys/ioctl.h>
    #include <unistd.h>
#endif

namespace ze4417
{

namespace
{
    bool stderrIsTerminal()
    {
#ifdef _WIN32
        return _isatty (_fileno (stderr)) != 0;
#else
        return isatty (STDERR_FILENO) != 0;
#endif
    }

    // Rounds to the nearest second before splitting, so 59.6 gives "1:00" and never "0:60".
    juce::String clockText (double seconds)
    {
        const auto whole = static_cast<int> (seconds + 0.5);
        return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
    }
} // namespace

ProgressDisplay::ProgressDisplay()
    : terminal (stderrIsTerminal())
    , startTime (juce::Time::getMillisecondCounter())
{
}

int ProgressDisplay::terminalColumns()
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info {};
    // The visible window is measured, not the scroll buffer; Right and Left are both inclusive,
    // hence the + 1.
    if (GetConsoleScreenBufferInfo (GetStdHandle (STD_ERROR_HANDLE), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
#else
    struct winsize size
    {
    };
    // A terminal may report a width of 0 when it does not know its size; that falls through to 80.
    if (ioctl (STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    return 80;
}

// A negative `secondsLeft` means no estimate yet and shows as "--:--". At fraction 0.5, 80 columns
// and 12 seconds left, the percentage takes 4 characters and the time 11, which leaves a bar of 61
// with 30 filled: 79 characters in all.
juce::String ProgressDisplay::barLine (double fraction, int columns, double secondsLeft)
{
    fraction = juce::jlimit (0.0, 1.0, fraction);
    const auto percent = juce::String (static_cast<int> (fraction * 100.0)).paddedLeft (' ', 3) + "%";
    const auto eta = secondsLeft < 0.0 ? juce::String ("  --:--") : "  " + clockText (secondsLeft) + " left";

    // "[###   ] 42%  0:12 left", one column short of the edge so the
    // terminal never wraps.
    const int barWidth = juce::jmax (0, columns - 1 - 3 - percent.length() - eta.length());
    // With no room for a useful bar, only the numbers are shown, cut to the width.
    if (barWidth < 4)
        return (percent + eta).substring (0, juce::jmax (0, columns - 1));

    const int filled = static_cast<int> (fraction * barWidth);
    return "[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString (" ", barWidth - filled) + "] "
        + percent + eta;
}

void ProgressDisplay::update (double fraction)
{
    const auto now = juce::Time::getMillisecondCounter();
    // Nothing is drawn in the first second, so a quick render shows no bar; after that, redraws
    // are at least 100 ms apart.
    if (! terminal || now - startTime < 1000 || (drawn && now - lastDraw < 100))
        return;

    const double elapsed = (now - startTime) / 1000.0;
    // Assumes the rest runs at the average speed so far: 10 s for a quarter leaves 10 * 0.75 /
    // 0.25 = 30 s. Up to 1% done there is no estimate, which also avoids dividing by zero.
    const double left = fraction > 0.01 ? elapsed * (1.0 - fraction) / fraction : -1.0;
    std::fprintf (stderr, "\r%s", barLine (fraction, terminalColumns(), left).toRawUTF8());
    std::fflush (stderr);
    drawn = true;
    lastDraw = now;
}

void ProgressDisplay::finish (const juce::String& summary)
{
    if (! terminal)
        return;
    // Returns to the line's start and erases it, so no part of the bar remains behind a shorter
    // summary.
    if (drawn)
        std::fputs ("\r\033[K", stderr);
    const double elapsed = (juce::Time::getMillisecondCounter() - startTime) / 1000.0;
    std::fprintf (stderr, "%s in %.1f s\n", summary.toRawUTF8(), elapsed);
}

} // namespace ze4417
