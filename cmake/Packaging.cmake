# The Debian package, made by `cpack -G DEB` in a build directory from what
# `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Pelmora authors")
set(CPACK_PACKAGE_CONTACT "${PELMORA_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PELMORA_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${PELMORA_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pelmora authors <${PELMORA_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELMORA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window system plugin at run time, so no linked library shows it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The plugin for Wayland desktops, which the manual page offers, and the
# system information tool the shipped registry export names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, hardinfo")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/data/conffiles)

include(CPack)
