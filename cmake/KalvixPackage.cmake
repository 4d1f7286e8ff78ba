# The Debian package: cmake --build BUILD --target package writes kalvix_<version>_<arch>.deb
# into BUILD, from what the install rules put under /usr.
set(KALVIX_MAINTAINER "The Kalvix developers <kalvix@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvix)
set(CPACK_PACKAGE_VENDOR "The Kalvix developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interactive demonstration of 3D computer graphics with flying polyhedra")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvix shows any number of rooms drawn in perspective, with blue side walls, a
blue-green ceiling, a black glossy floor and a picture on the back wall.
Polyhedra of six kinds (cube, icosahedron, star, cross, intersecting plates
and crystal) fly through each room, spin about their centres, exchange
velocities when they collide, turn back at the walls and are mirrored in the
floor; the farther a figure is, the smaller and slower it looks.

Figures are added with the right mouse button and changed or deleted with a
click; each room's depth, glass transparency and brightness can be changed.
The program's texts are in Russian.

A room can also fill the screen, or serve as a display mode of xscreensaver,
with a picture of the user's on its back wall.

The package also holds kalvix-snapshot, which runs a room without a display
and writes its frames as pictures.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALVIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs are laid out for Liberation's metrics; Qt's own texts in Russian are welcome.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver) # it runs the room as one of its modes

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
