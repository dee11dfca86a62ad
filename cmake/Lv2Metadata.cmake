# Completes the LV2 bundle's data after JUCE's generator has written it:
#   - the plug-in is filed as a delay (lv2:DelayPlugin) and names its licence,
#     the brand and the short label pedalboard hosts show (at most 11 and 16
#     characters there), in metadata.ttl, which the manifest points to; it is
#     typed doap:Project too, which the generator's doap terms ask for;
#   - the maintainer's address becomes a mailto: URI (the generator writes
#     the bare address, which is not one);
#   - the manifest itself says that the editor has no user resize. The
#     generator says so only in ui.ttl, which hosts such as jalv do not read
#     before they make their window: they made it resizable, and GTK never
#     shrinks a resizable window, so a zoom from 200 % back to 100 % left the
#     pedal in a window twice its size.
# Run after every link of the LV2 target:
#   cmake -DBUNDLE=<folder> -DURI=<plugin URI> -P Lv2Metadata.cmake

cmake_minimum_required(VERSION 3.22)

set(manifest "${BUNDLE}/manifest.ttl")
set(dsp "${BUNDLE}/dsp.ttl")
foreach(file IN ITEMS "${manifest}" "${dsp}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: JUCE's LV2 generator did not run")
    endif()
endforeach()

file(WRITE "${BUNDLE}/metadata.ttl"
"@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .
@prefix mod:  <http://moddevices.com/ns/mod#> .

<${URI}>
\ta lv2:DelayPlugin , doap:Project ;
\tdoap:license <http://spdx.org/licenses/GPL-3.0-or-later> ;
\tmod:brand \"Orvane\" ;
\tmod:label \"Vantrel ZE4417\" .
")

file(READ "${manifest}" text)
if(NOT text MATCHES "metadata\\.ttl")
    file(APPEND "${manifest}" "\n<${URI}>\n\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <metadata.ttl> .\n")
endif()

file(READ "${manifest}" text)
if(NOT text MATCHES "UI>\n\t<http://lv2plug.in/ns/lv2core#optionalFeature>")
    file(APPEND "${manifest}" "\n<${URI}:UI>\n\t<http://lv2plug.in/ns/lv2core#optionalFeature> "
                              "<http://lv2plug.in/ns/extensions/ui#noUserResize> .\n")
endif()

file(READ "${dsp}" text)
string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" fixed "${text}")
if(NOT fixed STREQUAL text)
    file(WRITE "${dsp}" "${fixed}")
endif()
