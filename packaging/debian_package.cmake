# CPack: one Debian package with everything that is installed. Included after the
# install rules, since include(CPack) takes them as they stand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keilfeld)
set(CPACK_PACKAGE_VENDOR "Keilfeld developers")
set(CPACK_PACKAGE_CONTACT "${KEILFELD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation of two-beam interference of electron waves")
# One string: CPack indents every line for the control file. No semicolons, which CMake
# would take as list separators.
set(CPACK_PACKAGE_DESCRIPTION "\
Wave fronts leave a point source, are bent towards the middle by a charged
wire between two plates, cross, and show the regions of maximal and minimal
intensity above an observation screen. The user sets the deflection voltage
and the speed and chooses which halves of the wave fronts are drawn, and an
info screen explains the experiment. All texts of the program are German.
.
The package also holds keilfeld-trace, which runs the simulation without a
window and can save the scene as an image.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; the fonts are loaded at run time by
# name, so no linker can see that the program needs them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")

include(CPack)
