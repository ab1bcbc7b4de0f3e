# Cross build for ARM64 with Debian's aarch64 cross compiler against the arm64 libraries
# installed beside the native ones (multiarch: /usr/lib/aarch64-linux-gnu). Qt's own build
# tools (moc, rcc, uic) come from the native Qt. The programs and tests run under qemu's
# user-mode emulator, which finds the arm64 loader and libraries on their multiarch paths.
# scripts/install-arm64-deps.sh installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)

# The arm64 Qt finds its tool packages (Qt6CoreTools and the like) in the native Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
