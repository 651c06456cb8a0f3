# Installation (cmake --install, GNUInstallDirs) and the Debian package (cpack -G DEB).
#
#   <bindir>/n4vex                          the program
#   <libexecdir>/n4vex/{netget,elsetget}    its companions (started only by the program)
#   <datadir>/n4vex/workdir/                bundled working files, seeded into the user's folder
#   <datadir>/n4vex/images/                 pictures the windows show
#   <datadir>/n4vex/translations/           compiled catalogues of the languages (en.mo)
#   <datadir>/applications/, icons/hicolor/, metainfo/   desktop menu and software centre
#   <mandir>/man1/n4vex.1.gz                manual page (program and companions)
#   <docdir>/{copyright,changelog.gz}       as Debian packages carry them
#
# The program finds everything from its own folder (src/app/BundleLocation.h), so one
# package works under any prefix.

set(N4VEX_APP_ID org.n4vex.N4Vex)
set(N4VEX_MAINTAINER "N4 VEX developers <maintainers@n4vex.org>" CACHE STRING "Maintainer of the Debian package")

install(TARGETS n4vex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS netget elsetget RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/n4vex)

# From the build tree's copies: the catalogue there carries the date of its data, which the
# update check reads (install keeps the file dates).
install(DIRECTORY ${CMAKE_BINARY_DIR}/workdir ${CMAKE_BINARY_DIR}/images ${CMAKE_BINARY_DIR}/translations
        DESTINATION ${CMAKE_INSTALL_DATADIR}/n4vex
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE)

install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${N4VEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/${N4VEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/${N4VEX_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual page and changelog compressed the way Debian wants them (gzip -9, no name or date
# inside, so the package is the same on every build).
set(n4vex_gz ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${n4vex_gz}/n4vex.1.gz ${n4vex_gz}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${n4vex_gz}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/n4vex.1 > ${n4vex_gz}/n4vex.1.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${n4vex_gz}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/n4vex.1 ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(n4vex_compressed_docs ALL DEPENDS ${n4vex_gz}/n4vex.1.gz ${n4vex_gz}/changelog.gz)
install(FILES ${n4vex_gz}/n4vex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${n4vex_gz}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME n4vex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${N4VEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${N4VEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite-orbit simulator with a world map and a globe")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "N4 VEX reads a catalogue of up to 30000 Earth satellites as two-line element
sets, computes where every one of them is at the clock time, and shows them
on a world map with the day and night boundary, on a tilted wireframe globe
and on its zoomed copy, with a statistics report of the satellite population
and a search for the satellites near a chosen one.
.
The package carries a catalogue of the active satellites and a preset list of
40 Japanese satellites; the program checks for newer element data on start.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Shared-library dependencies are computed from the binaries by dpkg-shlibdeps; what the
# program needs at run time without linking it: the Japanese fonts its windows name, the
# desktop's opener for the help text and the document, and the certificates the companions
# check downloads against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Packaging installs what the last build made and does not build everything (tests and
# benchmarks) first: build the program, its companions and the documents before cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
