// The standalone program's entry point. JUCE's standalone window does the
// rest; this only answers --help and --version from a terminal, and refuses
// to start, with a message, where no display can be opened (a terminal over
// ssh), since the window would otherwise crash on its first draw.

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
// The text as it prints: left as written.
// clang-format off
    const char* const usage =
        "usage: vantrel-ze4417 [--help] [--version]\n"
        "\n"
        "Vantrel ZE4417, the stereo delay, as a program of its own: it plays your\n"
        "audio interface's input through the effect (ALSA or JACK, chosen under\n"
        "Options > Audio Settings). The input starts muted, so that a\n"
        "microphone near the speakers cannot howl: click \"Settings...\" in the\n"
        "window's banner and untick \"Mute audio input\" to hear it.\n"
        "\n"
        "It needs a graphical display. To run audio files through the effect\n"
        "from a terminal, use ze4417-render.\n";
// clang-format on

/** Linux: an X display (or XWayland) that answers. The connection stays
    open for the life of the program: an X server whose last client leaves
    resets itself, and the framework's own connection, opened during that
    reset, would be cut (Xlib then ends the program with status 1). */
bool displayAvailable()
{
    static Display* const probe = XOpenDisplay (nullptr);
    return probe != nullptr;
}
} // namespace

int main (int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--help") == 0 || std::strcmp (argv[i], "-h") == 0)
        {
            std::fputs (usage, stdout);
            return 0;
        }
        if (std::strcmp (argv[i], "--version") == 0)
        {
            std::printf ("%s %s\n", JucePlugin_Name, JucePlugin_VersionString);
            return 0;
        }
    }

    if (! displayAvailable())
    {
        const char* name = std::getenv ("DISPLAY");
        std::fprintf (stderr,
            "vantrel-ze4417: no graphical display could be opened (DISPLAY is %s).\n"
            "Start it from a desktop session; to process audio files from a terminal,\n"
            "use ze4417-render. See vantrel-ze4417 --help.\n",
            name != nullptr && *name != '\0' ? name : "not set");
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
