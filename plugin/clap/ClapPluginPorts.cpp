#include "plugin/clap/ClapPlugin.h"

#include <cstring>

namespace ze4417::clap
{

// One stereo main port each way, done in place. Mono tracks reach a stereo
// plug-in through the host's own channel mapping: CLAP 1.1's port
// configurations (the choice of a mono layout) are not among the headers
// this client is built from.
const clap_plugin_audio_ports_t* ClapPlugin::audioPortsExtension() noexcept
{
    static const clap_plugin_audio_ports_t ports {
        [] (const clap_plugin_t*, bool) -> std::uint32_t { return 1; },
        [] (const clap_plugin_t*, std::uint32_t index, bool isInput, clap_audio_port_info_t* info) {
            if (index != 0 || info == nullptr)
                return false;
            *info = {};
            info->id = isInput ? 0 : 1;
            std::strncpy (info->name, isInput ? "Input" : "Output", sizeof (info->name) - 1);
            info->flags = CLAP_AUDIO_PORT_IS_MAIN;
            info->channel_count = 2;
            info->port_type = CLAP_PORT_STEREO;
            info->in_place_pair = isInput ? 1 : 0;
            return true;
        },
    };
    return &ports;
}

// The pedal adds no latency: every delay type is heard at its own time.
const clap_plugin_latency_t* ClapPlugin::latencyExtension() noexcept
{
    static const clap_plugin_latency_t latency { [] (const clap_plugin_t*) -> std::uint32_t { return 0; } };
    return &latency;
}

} // namespace ze4417::clap
