# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack` in the build folder (or `cmake --build build --target package`)
# writes kvadrella_<version>-<release>_<arch>.deb of everything packaging/ installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvadrella)
set(CPACK_PACKAGE_VENDOR "The Kvadrella developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "television-style quiz game in Russian")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kvadrella is a quiz game in the style of a television show, for players who speak
Russian: fifteen multiple-choice questions of rising difficulty, a prize ladder up to
1.000.000 roubles, three lifelines (50:50, phone a friend, ask the audience), a host who
comments on every step, accounts for every player, a rating table and a shop of presents.
.
The package holds the game, its pictures, sounds and question bases, and kvadrella-tool,
which inspects and authors the game's data files.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kvadrella developers <${KV_CONTACT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The data are mostly sound, which xz packs barely smaller than gzip at many times the time.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The shared libraries dpkg-shlibdeps finds in the executables, and what it cannot see: Qt's
# platform plugins and the sound mixer (both loaded at run time) and the fonts the screens are
# laid out in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core")
# Qt's own folder and colour dialogs speak Russian with it, English without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
# Folders in the package are 0755 whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
