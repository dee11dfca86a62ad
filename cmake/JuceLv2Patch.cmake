# JUCE's LV2 wrapper, compiled from a copy of Debian's source patched in the
# build folder.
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
# JUCE itself stays Debian's; a patch fails the configure step loudly if
# the source no longer matches it.

set(_ze4417_lv2_source_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set(_ze4417_lv2_patches
    "${CMAKE_CURRENT_LIST_DIR}/patches/juce-lv2-client-realtime.patch"
    "${CMAKE_CURRENT_LIST_DIR}/patches/juce-lv2-client-zoom-resize.patch"
    "${CMAKE_CURRENT_LIST_DIR}/patches/juce-lv2-client-control-ports.patch")
set(_ze4417_lv2_patched_dir "${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client")
set(_ze4417_lv2_stamp "${_ze4417_lv2_patched_dir}/.patched")

find_program(ZE4417_PATCH_PROGRAM patch REQUIRED)

file(SHA256 "${_ze4417_lv2_source_dir}/LV2/juce_LV2_Client.cpp" _ze4417_lv2_key)
foreach(_ze4417_lv2_patch IN LISTS _ze4417_lv2_patches)
    file(SHA256 "${_ze4417_lv2_patch}" _ze4417_lv2_patch_hash)
    string(APPEND _ze4417_lv2_key " ${_ze4417_lv2_patch_hash}")
endforeach()

set(_ze4417_lv2_done "")
if(EXISTS "${_ze4417_lv2_stamp}")
    file(READ "${_ze4417_lv2_stamp}" _ze4417_lv2_done)
endif()

if(NOT _ze4417_lv2_done STREQUAL _ze4417_lv2_key)
    file(REMOVE_RECURSE "${_ze4417_lv2_patched_dir}")
    file(MAKE_DIRECTORY "${_ze4417_lv2_patched_dir}/LV2")
    file(COPY "${_ze4417_lv2_source_dir}/juce_audio_plugin_client_LV2.cpp" DESTINATION "${_ze4417_lv2_patched_dir}")
    file(COPY "${_ze4417_lv2_source_dir}/LV2/juce_LV2_Client.cpp" DESTINATION "${_ze4417_lv2_patched_dir}/LV2")
    foreach(_ze4417_lv2_patch IN LISTS _ze4417_lv2_patches)
        execute_process(
            COMMAND "${ZE4417_PATCH_PROGRAM}" --batch --forward --silent -p1 --input "${_ze4417_lv2_patch}"
            WORKING_DIRECTORY "${_ze4417_lv2_patched_dir}"
            RESULT_VARIABLE _ze4417_lv2_result
            OUTPUT_VARIABLE _ze4417_lv2_output
            ERROR_VARIABLE _ze4417_lv2_output)
        if(NOT _ze4417_lv2_result EQUAL 0)
            message(FATAL_ERROR "JUCE's LV2 wrapper (${_ze4417_lv2_source_dir}) no longer matches "
                                "${_ze4417_lv2_patch}: update the patch for this JUCE.\n${_ze4417_lv2_output}")
        endif()
    endforeach()
    file(WRITE "${_ze4417_lv2_stamp}" "${_ze4417_lv2_key}")
endif()

# The LV2 wrapper target compiles the patched copy instead of the original.
set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY
    INTERFACE_SOURCES "${_ze4417_lv2_patched_dir}/juce_audio_plugin_client_LV2.cpp")
