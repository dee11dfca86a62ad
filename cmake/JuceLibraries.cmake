# JUCE's modules are compiled once per build configuration, into static
# libraries that the product targets link, so the plug-in, the tests and the
# tools share the same objects.
#
#   ze4417_juce_headers  JUCE's include path and settings, no code: what the
#                        product libraries compile against.
#   ze4417_juce_base     every module below juce_audio_processors (core,
#                        events, graphics, GUI, audio basics, devices and
#                        formats): the part the product and the host tests
#                        have in common.
#   ze4417_juce_full     juce_audio_processors and juce_audio_utils over the
#                        base: what the plug-in, editor and tools link.
#
# The host tests link the same base with their own juce_audio_processors,
# compiled with plug-in hosting switched on (JuceHostLibrary.cmake), so the
# hosting switch costs one module, not a second copy of JUCE.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(ZE4417_JUCE_SETTINGS
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Windows: no FLAC or Ogg Vorbis library is built for the target.
if(WIN32)
    list(APPEND ZE4417_JUCE_SETTINGS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
endif()

# An optimised build that keeps every assert and jassert (the sanitizer
# builds): JUCE then writes a failed jassert to its logger, where the test
# programs count it as a failure.
option(ZE4417_ASSERTIONS "Keep assert and jassert in an optimised build" OFF)
if(ZE4417_ASSERTIONS)
    # JUCE's own libraries too: they hold the logger a failed jassert calls.
    list(APPEND ZE4417_JUCE_SETTINGS JUCE_LOG_ASSERTIONS=1)
    set(ze4417_build_kind)
else()
    set(ze4417_build_kind $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)
endif()

add_library(ze4417_juce_headers INTERFACE)
target_include_directories(ze4417_juce_headers SYSTEM INTERFACE ${JUCE_MODULES_DIR})
target_compile_definitions(ze4417_juce_headers INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    ${ZE4417_JUCE_SETTINGS}
    ${ze4417_build_kind})

# Builds one static library from a set of JUCE modules.
function(ze4417_add_juce_library name)
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARGN}
        PUBLIC juce::juce_recommended_config_flags Threads::Threads ${CMAKE_DL_LIBS})
    target_compile_definitions(${name} PUBLIC ${ZE4417_JUCE_SETTINGS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # Consumers see the modules' settings and include paths (the plug-in
    # wrappers check which modules are available).
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_link_libraries(${name} INTERFACE ze4417_juce_headers)
endfunction()

ze4417_add_juce_library(ze4417_juce_base
    juce::juce_audio_basics
    juce::juce_audio_devices
    juce::juce_audio_formats
    juce::juce_core
    juce::juce_data_structures
    juce::juce_events
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra)

# juce_audio_processors (and, with `UTILS`, juce_audio_utils) compiled over
# the base: its module files directly, since JUCE's module target would bring
# the base's modules along a second time. The sources see every module the
# executable will hold, as they would in one library.
function(ze4417_add_juce_processors name)
    cmake_parse_arguments(arg "UTILS" "" "" ${ARGN})
    set(folder "${JUCE_MODULES_DIR}/juce_audio_processors")
    add_library(${name} STATIC
        "${folder}/juce_audio_processors.cpp"
        "${folder}/juce_audio_processors_ara.cpp"
        "${folder}/juce_audio_processors_lv2_libs.cpp")
    set(modules juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_core
        juce_data_structures juce_events juce_graphics juce_gui_basics juce_gui_extra)
    if(arg_UTILS)
        target_sources(${name} PRIVATE "${JUCE_MODULES_DIR}/juce_audio_utils/juce_audio_utils.cpp")
        list(APPEND modules juce_audio_utils)
    endif()
    list(TRANSFORM modules PREPEND JUCE_MODULE_AVAILABLE_)
    list(TRANSFORM modules APPEND =1)
    # PUBLIC, as for the base: the plug-in wrappers check which modules exist.
    target_compile_definitions(${name} PUBLIC ${modules} $<$<PLATFORM_ID:Linux>:LINUX=1>)
    # The plug-in formats' SDK include paths (no sources), which the plug-in
    # wrappers need as well.
    target_link_libraries(${name}
        PUBLIC ze4417_juce_base juce::juce_vst3_headers juce::juce_lilv_headers juce::juce_ara_headers)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

ze4417_add_juce_processors(ze4417_juce_full UTILS)

# Debian's JUCE uses the system's codecs and image libraries instead of the
# copies upstream bundles.
if(WIN32)
    # Windows: libpng, libjpeg and zlib built for the target (see
    # scripts/windows/build-deps.sh); no FLAC or Ogg Vorbis, so the Windows
    # renderer reads and writes WAV and AIFF.
    pkg_check_modules(ZE4417_SYSTEM_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg zlib)
    target_link_libraries(ze4417_juce_base PUBLIC PkgConfig::ZE4417_SYSTEM_LIBS)
    return()
endif()

pkg_check_modules(ZE4417_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib
    freetype2 fontconfig alsa)

# The standalone program's JACK client is the program, not "JUCEJack": the
# name patchbays and session managers show. Only JUCE's JACK code reads it.
target_compile_definitions(ze4417_juce_base PRIVATE "JUCE_JACK_CLIENT_NAME=\"Vantrel ZE4417\"")
target_link_libraries(ze4417_juce_base PUBLIC PkgConfig::ZE4417_SYSTEM_LIBS)

# The standalone program speaks JACK as well as ALSA (PipeWire serves both).
# JUCE loads libjack when it runs, so only the audio-devices module needs the
# setting, and nothing links against JACK.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    TARGET_DIRECTORY ze4417_juce_base
    PROPERTIES COMPILE_DEFINITIONS JUCE_JACK=1)
