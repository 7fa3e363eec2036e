# The Debian package: `cpack` in the build directory (make package) writes
# tolvane_<version>_<arch>.deb there, holding everything `cmake --install` puts in place,
# under /usr. Version, maintainer, home page and description come from the version block
# (res/package/package_info.cmake, generated at build time and read when cpack runs).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/res/package/package_info.cmake)
set(CPACK_STRIP_FILES ON)                      # the program without its debug sections
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)        # tolvane_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)         # library packages from the binary's needs
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)  # the X11 platform plugin
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)   # the Wayland one: a native window there
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
