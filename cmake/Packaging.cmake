# The Debian package: `make package`, or `cpack -G DEB` in the build folder.
# It holds what `cmake --install` installs, under /usr.

set(TANSYWICK_MAINTAINER "" CACHE STRING
  "The package's maintainer, as Name <address> (default: Brackenfold at TANSYWICK_CONTACT_EMAIL)")
if(NOT TANSYWICK_MAINTAINER)
  set(TANSYWICK_MAINTAINER "Brackenfold <${TANSYWICK_CONTACT_EMAIL}>")
elseif(NOT TANSYWICK_MAINTAINER MATCHES "^[^<>\n]+ <[^<> \t\n]+@[^<> \t\n]+>$")
  message(FATAL_ERROR "TANSYWICK_MAINTAINER must read Name <address>, not '${TANSYWICK_MAINTAINER}'")
endif()
set(TANSYWICK_PACKAGE tansywick)

# Debian wants a copyright file and a changelog beside every package's files.
set(doc_dir share/doc/${TANSYWICK_PACKAGE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
  VERBATIM)
add_custom_target(tansywick-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TANSYWICK_PACKAGE})
set(CPACK_PACKAGE_VENDOR Brackenfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TANSYWICK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TANSYWICK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pattern designer for oval wooden name key chains")
# CPack puts the summary above it and indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tansywick designs the patterns for oval wooden key chains with a name cut
through them, for woodworkers who cut with a scroll saw, a laser or a CNC
router. Type a name and the window shows the oval with the name in hollow
stencil letters; sliders set the oval's length, the letter size, the text
position and the letter spacing.

The middles of closed letters such as O, A and B are held by bridges of
wood, and walls too thin to hold, letters over the rim and cuts narrower
than the blade are marked before anything is cut. Patterns print at true
size, or are saved as BMP and PNG pictures or as SVG and PDF at true size
with a one-inch calibration bar. Lasers and CNC routers get the cuts alone,
as a DXF or in their own group of an SVG, in inches or millimetres.

The command tansywick-pattern draws the same patterns without a window, one
name or a whole batch of them.")

# The libraries come from what the binaries link (dpkg-shlibdeps); these are
# the packages no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# fonts-allerta is the stencil face: without it every pattern silently falls
# back to a face whose letters lose their middles when cut. The window's
# classic captions only fit in Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-allerta, fonts-liberation")
# The window's links and e-mail address open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
