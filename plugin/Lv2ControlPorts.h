#pragma once

#include <string>

namespace ze4417::lv2
{

/** The plug-in's parameters as LV2 control input ports, one per parameter in
    the table's order, each named by its identifier (the port symbols are a
    contract with saved sessions: never change them). Hosts set and show the
    ports in the unit the pedal shows: milliseconds, hertz, 0..10, the step
    number of a type or note, 0/1 for a switch. */
int numControlPorts() noexcept;

/** The turtle of the ports, numbered from `firstIndex`, each written as
    " , [ ... ]" to follow the wrapper's last port in its lv2:port list. */
std::string controlPortsTurtle (int firstIndex);

/** The parameter value (0..1) of a port's plain value. Real-time safe. */
float parameterValueForPort (int port, float plain) noexcept;

/** The plain value a port stands at for a parameter value. Real-time safe. */
float portValueForParameter (int port, float normalised) noexcept;

} // namespace ze4417::lv2
