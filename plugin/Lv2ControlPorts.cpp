/*
 * Describes the parameter table as LV2 control ports and converts values between the two. The
 * turtle text takes its ranges, names and step labels from the table, and the conversions go
 * through the same table, so the limits a host reads belong to the values it later sends. Port
 * order is table order.
 */
#include "plugin/Lv2ControlPorts.h"
#include "plugin/TurtleText.h"

#include "processor/ParameterTable.h"
#include "processor/ParameterText.h"
#include "processor/ParameterUnits.h"

#include <sstream>

namespace ze4417::lv2
{

namespace
{
    // Null means the port has no unit, and writePort then leaves the units:unit line out.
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
           << "\t\tlv2:symbol " << turtleString (identifier (parameter)) << " ;\n"
           << "\t\tlv2:name " << turtleString (name (parameter)) << " ;\n"
           << "\t\tlv2:default " << turtleNumber (range.defaultValue) << " ;\n"
           << "\t\tlv2:minimum " << turtleNumber (range.minimum) << " ;\n"
           << "\t\tlv2:maximum " << turtleNumber (range.maximum) << " ;\n";

        if (const char* unit = unitOf (kind))
            os << "\t\tunits:unit " << unit << " ;\n";

        // Tested by parameter before any test by kind, so tap gets the trigger property whatever
        // its kind is.
        if (parameter == tap)
            // Momentary: the host returns it to 0 after each run, so each press is one tap.
            os << "\t\tlv2:portProperty lv2:toggled , lv2:integer , pprop:trigger ;\n";
        else if (kind == Kind::toggle)
            os << "\t\tlv2:portProperty lv2:toggled , lv2:integer ;\n";
        else if (range.integer)
            os << "\t\tlv2:portProperty lv2:enumeration , lv2:integer ;\n";
        else if (kind == Kind::delayTime)
            // Pedalboard hosts offer a tap on this port (its unit is ms).
            os << "\t\tlv2:portProperty <http://moddevices.com/ns/mod#tapTempo> ;\n";

        // A stepped parameter names each step from 0 to numSteps - 1. Two steps give two bracketed
        // entries with the values 0.0 and 1.0, and a comma goes before each entry but the first.
        if (range.integer && kind != Kind::toggle)
        {
            os << "\t\tlv2:scalePoint ";
            for (int step = 0; step < numSteps (parameter); ++step)
                os << (step > 0 ? " , " : "") << "[ rdfs:label " << turtleString (stepLabel (parameter, step).toStdString())
                   << " ; rdf:value " << turtleNumber ((float) step) << " ]";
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

// The port here counts from 0 in table order and is not the lv2:index: with a firstIndex of 5, the
// port written as index 7 is passed as 2.
float parameterValueForPort (int port, float plain) noexcept
{
    return parameters::normalisedValue (port, plain);
}

float portValueForParameter (int port, float normalised) noexcept
{
    return parameters::plainValue (port, normalised);
}

} // namespace ze4417::lv2
