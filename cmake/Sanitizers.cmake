# -DZE4417_SANITIZE=address   → AddressSanitizer + UndefinedBehaviourSanitizer
# -DZE4417_SANITIZE=thread    → ThreadSanitizer
# Platform: GCC's and Clang's flags; sanitizer builds are made on Linux.
set(ZE4417_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")

if(ZE4417_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(ZE4417_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT ZE4417_SANITIZE STREQUAL "")
    message(FATAL_ERROR "ZE4417_SANITIZE must be empty, 'address' or 'thread'")
endif()
