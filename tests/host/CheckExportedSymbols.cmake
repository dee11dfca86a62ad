# Fails unless every shared library in BUNDLE exports only the plug-in entry
# points (and the linker's own markers). Anything else would let two plug-ins
# in one host bind to each other's code, and keep the host from unloading us.
#
#   cmake -DBUNDLE=<folder> -DNM=<nm> -P CheckExportedSymbols.cmake

cmake_minimum_required(VERSION 3.22)

set(allowed
    GetPluginFactory ModuleEntry ModuleExit  # VST3
    lv2_descriptor lv2ui_descriptor          # LV2
    _init _fini __bss_start _edata _end)     # the linker's

file(GLOB_RECURSE libraries "${BUNDLE}/*.so")
if(NOT libraries)
    message(FATAL_ERROR "no shared library in ${BUNDLE}")
endif()

foreach(library IN LISTS libraries)
    execute_process(COMMAND "${NM}" -D --defined-only --format=posix "${library}"
        OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${library}")
    endif()

    string(REPLACE "\n" ";" lines "${listing}")
    set(unexpected "")
    set(count 0)
    foreach(line IN LISTS lines)
        if(line STREQUAL "")
            continue()
        endif()
        string(REGEX REPLACE " .*" "" symbol "${line}")
        string(REGEX REPLACE "@.*" "" symbol "${symbol}")
        math(EXPR count "${count} + 1")
        if(NOT symbol IN_LIST allowed)
            list(APPEND unexpected "${symbol}")
        endif()
    endforeach()

    list(LENGTH unexpected unexpectedCount)
    if(unexpectedCount GREATER 0)
        list(SUBLIST unexpected 0 20 shown)
        message(FATAL_ERROR "${library} exports ${unexpectedCount} symbols besides its entry points, such as: ${shown}")
    endif()
    message(STATUS "${library}: ${count} exported symbols, all entry points")
endforeach()
