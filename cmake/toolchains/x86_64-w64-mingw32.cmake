# Cross-building for Windows x86-64 on Debian with MinGW-w64's POSIX-threads
# g++ (std::thread and std::mutex need the POSIX flavour).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZE4417_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZE4417_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZE4417_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZE4417_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZE4417_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZE4417_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Target libraries: MinGW's own, and those the Windows build script builds
# into ZE4417_WINDOWS_DEPS (libpng, libjpeg; zlib comes from Debian).
set(CMAKE_FIND_ROOT_PATH /usr/${ZE4417_MINGW_TRIPLE})
if(DEFINED ENV{ZE4417_WINDOWS_DEPS})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{ZE4417_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages may come from the host (JUCE's CMake support and its build tool
# run on the build machine) as well as the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Executables that need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run the Windows executables under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
