// The CLAP entry point: one factory with one plug-in, the pedal.

#ifdef _WIN32
    #define WIN32_LEAN_AND_MEAN
    #define NOMINMAX
    #include <windows.h>
#endif

#include "plugin/clap/ClapPlugin.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <cstring>

#ifndef ZE4417_VERSION
    #error "ZE4417_VERSION names the product's version"
#endif

namespace ze4417::clap
{
namespace
{
    // Hosts keep sessions by this id: it never changes.
    constexpr const char* pluginId = "invalid.orvane.vantrel-ze4417";

    // Hosts read this list until the null pointer, so nullptr must stay last.
    const char* features[] = { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_DELAY, CLAP_PLUGIN_FEATURE_STEREO,
        CLAP_PLUGIN_FEATURE_MONO, nullptr };

    // The fields follow the order of clap_plugin_descriptor_t. Both the factory and each
    // ClapPlugin hand out this object's address, so it needs static storage that outlives the
    // instances.
    const clap_plugin_descriptor_t descriptor {
        CLAP_VERSION_INIT,
        pluginId,
        "Vantrel ZE4417",
        "Orvane",
        "https://orvane.invalid",
        "",
        "https://orvane.invalid",
        ZE4417_VERSION,
        "A stereo delay with five characters: digital, analog, tape, lo-fi and reverse",
        features,
    };

    std::uint32_t pluginCount (const clap_plugin_factory_t*)
    {
        return 1;
    }

    const clap_plugin_descriptor_t* pluginDescriptor (const clap_plugin_factory_t*, std::uint32_t index)
    {
        // With a count of 1, index 0 is the one valid index; 1 and above give null.
        return index == 0 ? &descriptor : nullptr;
    }

    const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* id)
    {
        // The null tests come first because strcmp and the version check read through these
        // pointers.
        if (host == nullptr || id == nullptr || std::strcmp (id, pluginId) != 0
            || ! clap_version_is_compatible (host->clap_version))
            return nullptr;
        // The new object is held by no smart pointer here: the host owns it through the returned
        // clap_plugin_t, whose destroy call deletes it.
        return (new ClapPlugin (host, &descriptor))->clapPlugin();
    }

    const clap_plugin_factory_t factory { pluginCount, pluginDescriptor, createPlugin };

    bool entryInit (const char*)
    {
#ifdef _WIN32
        // Platform: JUCE registers its window classes with the module that
        // holds them, this library rather than the host's program.
        HMODULE module = nullptr;
        // The address of a function in this library identifies the module to look up. The
        // unchanged-refcount flag leaves the library's load count alone, so no matching
        // FreeLibrary is needed.
        if (GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                reinterpret_cast<LPCWSTR> (&entryInit), &module))
            juce::Process::setCurrentModuleInstanceHandle (module);
#endif
        return true;
    }

    void entryDeinit() {}

    const void* entryFactory (const char* id)
    {
        // Ids are compared as text, since the host's string has an address of its own.
        return id != nullptr && std::strcmp (id, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr;
    }
} // namespace
} // namespace ze4417::clap

// The name and the C linkage are part of the CLAP interface: hosts look up the symbol clap_entry.
extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    ze4417::clap::entryInit,
    ze4417::clap::entryDeinit,
    ze4417::clap::entryFactory,
};
