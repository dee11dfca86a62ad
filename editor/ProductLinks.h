#pragma once

#include <juce_core/juce_core.h>

namespace ze4417
{

/** Where the editor sends the user outside the plug-in. */
namespace links
{
    /** The maker's web site and download page. Placeholders until the site
        exists: an address in the reserved ".invalid" domain is never opened. */
    inline constexpr const char* website = "https://orvane.invalid";
    inline constexpr const char* downloadPage = "https://orvane.invalid/downloads";

    /** True for an address that can actually be opened. */
    inline bool isReachable (const juce::String& address)
    {
        const auto host = juce::URL (address).getDomain();
        return host.isNotEmpty() && ! host.endsWithIgnoreCase (".invalid") && ! host.equalsIgnoreCase ("invalid");
    }

    /** Documents/Orvane/User Manuals. */
    inline juce::File manualFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
            .getChildFile ("Orvane")
            .getChildFile ("User Manuals");
    }

    inline juce::File manualPdf() { return manualFolder().getChildFile ("VantrelZE4417 Manual.pdf"); }
    inline juce::File manualHtml() { return manualFolder().getChildFile ("VantrelZE4417 Manual.html"); }
} // namespace links

} // namespace ze4417
