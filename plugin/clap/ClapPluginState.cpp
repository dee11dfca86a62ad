#include "plugin/clap/ClapPlugin.h"

namespace ze4417::clap
{

// The host state is the processor's own, byte for byte: a CLAP session and
// a VST3 session hold the same XML.
const clap_plugin_state_t* ClapPlugin::stateExtension() noexcept
{
    static const clap_plugin_state_t state {
        [] (const clap_plugin_t* p, const clap_ostream_t* stream) { return stream != nullptr && from (p).saveState (*stream); },
        [] (const clap_plugin_t* p, const clap_istream_t* stream) { return stream != nullptr && from (p).loadState (*stream); },
    };
    return &state;
}

bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    jassert (isMainThread());
    juce::MemoryBlock data;
    processor->getStateInformation (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    std::size_t written = 0;
    while (written < data.getSize())
    {
        // A stream may take less than it is given at a time.
        const auto took = stream.write (&stream, bytes + written, data.getSize() - written);
        if (took <= 0)
            return false;
        written += static_cast<std::size_t> (took);
    }
    return true;
}

bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    jassert (isMainThread());
    constexpr std::size_t largestState = 64u << 20;
    juce::MemoryBlock data;
    char buffer[4096];
    for (;;)
    {
        const auto got = stream.read (&stream, buffer, sizeof (buffer));
        if (got < 0)
            return false;
        if (got == 0)
            break;
        data.append (buffer, static_cast<std::size_t> (got));
        if (data.getSize() > largestState)
            return false;
    }
    if (data.getSize() == 0)
        return false;

    processor->setStateInformation (data.getData(), static_cast<int> (data.getSize()));
    if (hostParams != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_VALUES);
    return true;
}

} // namespace ze4417::clap
