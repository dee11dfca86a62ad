#include "plugin/Lv2ControlPorts.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/ParameterUnits.h"

#include <charconv>
#include <sstream>

namespace ze4417::lv2
{

namespace
{
    /** The shortest text that reads back as the same float, whatever the
        host's locale: the port defaults must give the processor's defaults
        exactly, or a host's first run would move them. */
    std::string number (float value)
    {
        char text[32];
        const auto result = std::to_chars (text, text + sizeof (text), value);
        std::string written (text, result.ptr);
        if (written.find_first_of (".e") == std::string::npos)
            written += ".0";
        return written;
    }

    std::string quoted (const std::string& text)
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

    const char* unitOf (parameters::Kind kind)
    {
        switch (kind)
        {
            case parameters::Kind::delayTime: return "units:ms";
            case parameters::Kind::rateFreq: return "units:hz";
            case parameters::Kind::toggle:
            case parameters::Kind::type:
            case parameters::Kind::delayNote:
            case parameters::Kind::rateNote:
            case parameters::Kind::level: break;
        }
        return nullptr;
    }

    void writePort (std::ostream& os, int parameter, int portIndex)
    {
        using namespace parameters;
        const auto range = plainRange (parameter);
        const auto kind = kindOf (parameter);

        os << " , [\n"
           << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
           << "\t\tlv2:index " << portIndex << " ;\n"
           << "\t\tlv2:symbol " << quoted (identifier (parameter)) << " ;\n"
           << "\t\tlv2:name " << quoted (name (parameter)) << " ;\n"
           << "\t\tlv2:default " << number (range.defaultValue) << " ;\n"
           << "\t\tlv2:minimum " << number (range.minimum) << " ;\n"
           << "\t\tlv2:maximum " << number (range.maximum) << " ;\n";

        if (const char* unit = unitOf (kind))
            os << "\t\tunits:unit " << unit << " ;\n";

        if (kind == Kind::toggle)
            os << "\t\tlv2:portProperty lv2:toggled , lv2:integer ;\n";
        else if (range.integer)
            os << "\t\tlv2:portProperty lv2:enumeration , lv2:integer ;\n";
        else if (kind == Kind::delayTime)
            // Pedalboard hosts offer a tap on this port (its unit is ms).
            os << "\t\tlv2:portProperty <http://moddevices.com/ns/mod#tapTempo> ;\n";

        if (range.integer && kind != Kind::toggle)
        {
            os << "\t\tlv2:scalePoint ";
            for (int step = 0; step < numSteps (parameter); ++step)
                os << (step > 0 ? " , " : "") << "[ rdfs:label " << quoted (stepLabel (parameter, step).toStdString())
                   << " ; rdf:value " << number ((float) step) << " ]";
            os << " ;\n";
        }

        os << "\t]";
    }
} // namespace

int numControlPorts() noexcept
{
    return parameters::count;
}

std::string controlPortsTurtle (int firstIndex)
{
    std::ostringstream os;
    for (int parameter = 0; parameter < parameters::count; ++parameter)
        writePort (os, parameter, firstIndex + parameter);
    return os.str();
}

float parameterValueForPort (int port, float plain) noexcept
{
    return parameters::normalisedValue (port, plain);
}

float portValueForParameter (int port, float normalised) noexcept
{
    return parameters::plainValue (port, normalised);
}

} // namespace ze4417::lv2
