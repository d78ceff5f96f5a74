# Installing the program and packaging it for Debian.
#
#   cmake --install build [--prefix DIR]   bin/norvo-utility, share/norvo-utility/
#                                          (the shipped data files), the desktop
#                                          entry and the icon
#   cd build && cpack -G DEB               norvo-utility_<version>_<arch>.deb
#
# The installed program finds its data folder from its own place: the relative
# path from the bin folder to the data folder is built in (NV_INSTALLED_DATA_FROM_BIN),
# so any prefix and DESTDIR work.
include(GNUInstallDirs)

set(NV_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/norvo-utility)
file(RELATIVE_PATH NV_INSTALLED_DATA_FROM_BIN
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${NV_INSTALL_DATA_DIR})

function(nv_add_install_rules)
  install(TARGETS norvo-utility RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The simulated printer's personalities stay in the build tree with the simulator.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${NV_INSTALL_DATA_DIR}
    PATTERN "SimPersonalities.ini" EXCLUDE)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/norvo-utility.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/norvo-utility.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()

# The Debian package: installed under /usr, depending on the Debian 12 runtime
# packages the program uses (Qt 6 widgets with its platform plugins, zlib,
# libpng and libjpeg, the openssl program for certificate conversion, and the fonts the
# language files name).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvo-utility)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configures, maintains and tests thermal label printers")
set(CPACK_PACKAGE_CONTACT "Norvo Utility maintainers <maintainers@norvo.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), zlib1g, libdeflate0, libpng16-16, libjpeg62-turbo, openssl, fonts-noto-core, fonts-noto-cjk")
include(CPack)
