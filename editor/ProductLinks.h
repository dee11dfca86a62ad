#pragma once

#include "processor/SharedDataFolders.h"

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

    /** The manual file called `name`: the user's own copy in manualFolder()
        when there is one (the build command and the Windows installer put
        it there), else a system-wide install's, else where the user's copy
        would be, for the message that it is missing. */
    inline juce::File manualFile (const juce::String& name)
    {
        const auto own = manualFolder().getChildFile (name);
        if (own.existsAsFile())
            return own;
        if (const auto installed = shared::findData ("manual/" + name); installed.existsAsFile())
            return installed;
        return own;
    }

    inline juce::File manualPdf() { return manualFile ("VantrelZE4417 Manual.pdf"); }
    inline juce::File manualHtml() { return manualFile ("VantrelZE4417 Manual.html"); }
} // namespace links

} // namespace ze4417
