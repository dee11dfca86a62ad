# JUCE's plug-in wrappers, compiled from copies of Debian's source patched in
# the build folder. JUCE itself stays Debian's; a patch fails the configure
# step loudly if the source no longer matches it.

find_program(ZE4417_PATCH_PROGRAM patch REQUIRED)

# ze4417_patch_juce_client(<format> FILES <file>... PATCHES <patch>...)
#
# Copies FILES (paths inside juce_audio_plugin_client, keeping their folders
# so the wrapper's relative includes still resolve), applies PATCHES to the
# copy, and has the format's wrapper target compile the copy instead of the
# original. The copy is made again only when the source or a patch changes.
function(ze4417_patch_juce_client format)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;PATCHES")
    string(TOLOWER "${format}" folder)
    set(source_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
    set(patched_dir "${CMAKE_BINARY_DIR}/juce-patched/${folder}/juce_audio_plugin_client")
    set(stamp "${patched_dir}/.patched")

    set(key "")
    foreach(file IN LISTS arg_FILES)
        file(SHA256 "${source_dir}/${file}" hash)
        string(APPEND key " ${hash}")
    endforeach()
    foreach(patch IN LISTS arg_PATCHES)
        file(SHA256 "${patch}" hash)
        string(APPEND key " ${hash}")
    endforeach()

    set(done "")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" done)
    endif()

    if(NOT done STREQUAL key)
        file(REMOVE_RECURSE "${patched_dir}")
        foreach(file IN LISTS arg_FILES)
            get_filename_component(subfolder "${file}" DIRECTORY)
            file(COPY "${source_dir}/${file}" DESTINATION "${patched_dir}/${subfolder}")
        endforeach()
        foreach(patch IN LISTS arg_PATCHES)
            execute_process(
                COMMAND "${ZE4417_PATCH_PROGRAM}" --batch --forward --silent -p1 --input "${patch}"
                WORKING_DIRECTORY "${patched_dir}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "JUCE's ${format} wrapper (${source_dir}) no longer matches "
                                    "${patch}: update the patch for this JUCE.\n${output}")
            endif()
        endforeach()
        file(WRITE "${stamp}" "${key}")
    endif()

    set_property(TARGET juce_audio_plugin_client_${format} PROPERTY
        INTERFACE_SOURCES "${patched_dir}/juce_audio_plugin_client_${format}.cpp")
endfunction()

set(_ze4417_patches "${CMAKE_CURRENT_LIST_DIR}/patches")

# juce-vst3-client-timed-changes.patch: a processor that times parameter
# changes within the block (processor/TimedParameterChanges) hears every
# point of a host's parameter queue at its sample offset. JUCE applies only
# the last point of each queue, at the block's start, so a tap pressed and
# released inside one block was lost and any other was up to a block late.
# The wrapper includes its utility headers by relative path: they are copied
# along unchanged.
file(GLOB _ze4417_client_utilities RELATIVE "${JUCE_MODULES_DIR}/juce_audio_plugin_client"
    "${JUCE_MODULES_DIR}/juce_audio_plugin_client/utility/*.h")
ze4417_patch_juce_client(VST3
    FILES juce_audio_plugin_client_VST3.cpp VST3/juce_VST3_Wrapper.cpp ${_ze4417_client_utilities}
    PATCHES "${_ze4417_patches}/juce-vst3-client-timed-changes.patch")

if(WIN32)
    return()
endif()

# juce-lv2-client-realtime.patch: its run() neither allocates nor locks on
# the audio thread:
#   - it resized its buffer keeping the old content, which reallocates
#     whenever a host's run() is longer than the one before (hosts split
#     their cycles at automation points, so lengths vary);
#   - it took the processor's callback lock, which guards only
#     suspendProcessing, and nothing in this plug-in suspends processing.
# juce-lv2-client-zoom-resize.patch: the editor's zoom asks the host to
# resize its window, as a resize of the editor does (JUCE heard only the
# latter, so a zoomed pedal was cropped in jalv and Ardour).
# juce-lv2-client-control-ports.patch: every parameter is a control input
# port in the unit the pedal shows (plugin/Lv2ControlPorts), instead of a
# patch property on the event port that only full DAW hosts reach:
# pedalboard hosts build their knobs from ports, and command-line hosts
# (lv2apply) set ports by symbol. A port the host changes applies at the
# start of that run; the event ports become optional for hosts without them.
ze4417_patch_juce_client(LV2
    FILES juce_audio_plugin_client_LV2.cpp LV2/juce_LV2_Client.cpp
    PATCHES
        "${_ze4417_patches}/juce-lv2-client-realtime.patch"
        "${_ze4417_patches}/juce-lv2-client-zoom-resize.patch"
        "${_ze4417_patches}/juce-lv2-client-control-ports.patch")
