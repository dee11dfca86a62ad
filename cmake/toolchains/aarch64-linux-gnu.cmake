# Cross-building for 64-bit ARM Linux (a Raspberry Pi 4 or 5, ARM laptops) on
# Debian with crossbuild-essential-arm64, taking target libraries from
# Debian's multiarch :arm64 packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZE4417_ARM64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZE4417_ARM64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZE4417_ARM64_TRIPLE}-g++)
# Multiarch: find_library and find_package look in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${ZE4417_ARM64_TRIPLE})
set(PKG_CONFIG_EXECUTABLE ${ZE4417_ARM64_TRIPLE}-pkg-config CACHE FILEPATH "")

# The tests run the ARM executables under Debian's qemu-user, with the cross
# toolchain's C and C++ libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${ZE4417_ARM64_TRIPLE})
