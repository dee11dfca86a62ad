# Warning flags for the product's own targets (never applied to JUCE's sources).
add_library(ze4417_warnings INTERFACE)
target_compile_options(ze4417_warnings INTERFACE -Wall -Wextra)

option(ZE4417_WERROR "Treat warnings in the product's own code as errors" OFF)
if(ZE4417_WERROR)
    target_compile_options(ze4417_warnings INTERFACE -Werror)
endif()
