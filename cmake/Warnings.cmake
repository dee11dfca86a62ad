# Warning flags for the product's own targets (never applied to JUCE's sources).
# Platform: the flags are GCC's (Clang takes the same); MSVC gets its own.
add_library(ze4417_warnings INTERFACE)
if(MSVC)
    target_compile_options(ze4417_warnings INTERFACE /W4)
else()
    target_compile_options(ze4417_warnings INTERFACE -Wall -Wextra)
endif()

# CI turns it on for every build it makes through the environment
# (ZE4417_WERROR=ON), so that the scripts' own configures need no flag.
set(ze4417_werror_default OFF)
if("$ENV{ZE4417_WERROR}")
    set(ze4417_werror_default ON)
endif()
option(ZE4417_WERROR "Treat warnings in the product's own code as errors" ${ze4417_werror_default})
if(ZE4417_WERROR)
    target_compile_options(ze4417_warnings INTERFACE $<IF:$<BOOL:${MSVC}>,/WX,-Werror>)
endif()
