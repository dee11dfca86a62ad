# Checks the built LV2 bundle from outside, as the system's LV2 tools and a
# host's scan see it. Run with cmake -P:
#
#   -DCHECK=listing   lv2ls and lv2info (LV2_PATH holding only the bundle's
#                     folder) list the plug-in under its absolute URI, and
#                     lv2info reports the features a host must provide.
#   -DCHECK=manifest  the generated manifest.ttl names the plug-in by its
#                     absolute URI.
#
#   -DBUNDLE=<path to the .lv2 folder>  -DURI=<expected plug-in URI>
#   -DLV2LS=<lv2ls>  -DLV2INFO=<lv2info>  (listing only)

cmake_minimum_required(VERSION 3.22)

foreach(required CHECK BUNDLE URI)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} is not set")
    endif()
endforeach()

if(NOT IS_DIRECTORY "${BUNDLE}")
    message(FATAL_ERROR "No bundle at ${BUNDLE}: build the VantrelZE4417_LV2 target")
endif()

# An absolute URI starts with a scheme; a relative one would be resolved
# against the bundle's file location by every host.
set(absolute_uri "^[A-Za-z][A-Za-z0-9+.-]*:")
if(NOT URI MATCHES "${absolute_uri}" OR URI MATCHES "^file:")
    message(FATAL_ERROR "The expected URI '${URI}' is not an absolute, location-free URI")
endif()

if(CHECK STREQUAL "listing")
    foreach(tool LV2LS LV2INFO)
        if(NOT ${tool} OR NOT EXISTS "${${tool}}")
            message(FATAL_ERROR "${tool} not found: install lilv-utils (scripts/setup.sh)")
        endif()
    endforeach()

    get_filename_component(lv2_folder "${BUNDLE}" DIRECTORY)
    set(ENV{LV2_PATH} "${lv2_folder}")

    execute_process(COMMAND "${LV2LS}"
        RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lv2ls failed (${result}): ${errors}")
    endif()

    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" uris "${listing}")
    if(NOT uris)
        message(FATAL_ERROR "lv2ls lists no plug-in in ${lv2_folder}")
    endif()
    foreach(listed IN LISTS uris)
        if(NOT listed MATCHES "${absolute_uri}" OR listed MATCHES "^file:")
            message(FATAL_ERROR "lv2ls lists a URI that is not absolute: '${listed}'")
        endif()
    endforeach()
    if(NOT URI IN_LIST uris)
        message(FATAL_ERROR "lv2ls does not list ${URI}; it lists: ${listing}")
    endif()

    execute_process(COMMAND "${LV2INFO}" "${URI}"
        RESULT_VARIABLE result OUTPUT_VARIABLE info ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT info MATCHES "^${URI}\n")
        message(FATAL_ERROR "lv2info does not describe ${URI} (${result}): ${errors}\n${info}")
    endif()
    if(NOT info MATCHES "Name: +Vantrel ZE4417\n")
        message(FATAL_ERROR "lv2info shows another name:\n${info}")
    endif()

    # Hosts refuse a plug-in that requires a feature they lack, and some
    # (lv2apply) offer none: the plug-in requires nothing.
    if(info MATCHES "Required Features:[ \t]+http")
        message(FATAL_ERROR "lv2info lists required features:\n${info}")
    endif()

    # The parameters as command-line and pedalboard hosts see them: a
    # control port by symbol, ranged in the pedal's units, with the labels
    # of every step.
    foreach(expected
            "Symbol: +delay\n\t+Name: +Time\n\t+Minimum: +0\\.0+\n\t+Maximum: +2000\\.0+\n\t+Default: +500\\.0+"
            "Symbol: +feedback\n\t+Name: +Feedback\n\t+Minimum: +0\\.0+\n\t+Maximum: +10\\.0+\n\t+Default: +5\\.0+"
            "4\\.0 = \"Reverse\""
            "8\\.0 = \"1/8D\""
            "Symbol: +pingpongOn\n\t+Name: +Ping-pong")
        if(NOT info MATCHES "${expected}")
            message(FATAL_ERROR "lv2info does not show '${expected}':\n${info}")
        endif()
    endforeach()

    message(STATUS "lv2ls and lv2info list ${URI}")
elseif(CHECK STREQUAL "schema")
    # The bundle's data against the LV2 schemas Debian ships (lv2-dev). The
    # pedalboard terms (mod:brand, mod:label, mod:tapTempo) have no schema
    # there: the only errors allowed are theirs.
    file(GLOB_RECURSE schemas "${SCHEMAS}/*.ttl")
    file(GLOB bundle_data "${BUNDLE}/*.ttl")
    execute_process(COMMAND "${SORD_VALIDATE}" ${schemas} ${bundle_data}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    # One list entry per report: each starts with "error: " on a new line.
    string(REPLACE ";" "," marked "\n${out}")
    string(REPLACE "\nerror: " ";error: " reports "${marked}")
    set(unexpected "")
    foreach(report IN LISTS reports)
        if(report MATCHES "^error: " AND NOT report MATCHES "moddevices\\.com/ns/mod#")
            string(APPEND unexpected "${report}")
        endif()
    endforeach()
    if(unexpected)
        message(FATAL_ERROR "sord_validate finds errors in the bundle's data:\n${unexpected}")
    endif()
    if(NOT out MATCHES "checked [1-9][0-9]* restrictions")
        message(FATAL_ERROR "sord_validate did not run:\n${out}")
    endif()
    message(STATUS "The bundle's data follows the LV2 schemas")
elseif(CHECK STREQUAL "manifest")
    set(manifest "${BUNDLE}/manifest.ttl")
    if(NOT EXISTS "${manifest}")
        message(FATAL_ERROR "The bundle has no manifest.ttl")
    endif()
    file(READ "${manifest}" text)

    # Every subject typed lv2:Plugin: there must be exactly one, ours.
    string(REGEX MATCHALL "\n<[^>\n]*>[ \t\n]+a lv2:Plugin" plugins "${text}")
    list(LENGTH plugins count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "manifest.ttl declares ${count} plug-ins:\n${text}")
    endif()
    string(REGEX REPLACE "^\n<([^>]*)>.*" "\\1" declared "${plugins}")
    if(NOT declared STREQUAL URI)
        message(FATAL_ERROR "manifest.ttl names the plug-in <${declared}>, expected <${URI}>")
    endif()
    if(NOT text MATCHES "<${URI}>[ \t\n]+a lv2:Plugin[ \t\n]*;[ \t\n]+lv2:binary <[^>]+\\.so>")
        message(FATAL_ERROR "manifest.ttl gives the plug-in no binary:\n${text}")
    endif()

    message(STATUS "manifest.ttl declares <${URI}>")
else()
    message(FATAL_ERROR "Unknown CHECK '${CHECK}'")
endif()
