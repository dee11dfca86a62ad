#pragma once

#include <charconv>
#include <string>

// Values in the LV2 bundle's turtle, shared by the control ports the plug-in
// writes and the presets the build writes beside them.

namespace ze4417::lv2
{

/** The shortest text that reads back as the same float, whatever the
    reader's locale: the port defaults and preset values must give the
    processor's values exactly, or a host's first run would move them. */
inline std::string turtleNumber (float value)
{
    char text[32];
    const auto result = std::to_chars (text, text + sizeof (text), value);
    std::string written (text, result.ptr);
    if (written.find_first_of (".e") == std::string::npos)
        written += ".0";
    return written;
}

/** A quoted turtle string (UTF-8), its quotes and backslashes escaped. */
inline std::string turtleString (const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace ze4417::lv2
