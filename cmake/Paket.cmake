# The Debian package: `cpack -G DEB` in the build folder makes verskontor_<version>_<arch>.deb,
# which installs below /usr with `apt install ./verskontor_….deb`. The libraries the
# executables link are found by dpkg-shlibdeps; what they load at run time is named here:
# the browser's helper process and its resources, Qt's German texts, and fonts with the
# metrics of the four font families a site may use.
#
# Who builds the package maintains it: its Maintainer field and the changelog's signature come
# from DEBFULLNAME and DEBEMAIL when cpack runs (cmake/PaketPackzeit.cmake), and cpack refuses
# without them. The package names no home page: the maker has none to give.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verskontor)
set(CPACK_PACKAGE_VENDOR Vellmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bibelübersetzungen als statische Websites")
# The summary is the synopsis line; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Verskontor macht aus einer installierten Bibelübersetzung eine statische\nWebsite: eine HTML-Seite je Kapitel, eine Buch- und Kapitelübersicht,\nNavigations- und Versmarkierungsbilder. Farben, Schriften und Verweise werden\nin einer Vorschau eingestellt; verskontor-cli erstellt dieselben Seiten ohne\nFenster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, libqt6webengine6-data, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
# Opening the site folder and the links of the terms of use.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# Read by cpack, not by the configure step: a build needs no packager.
set(CPACK_VERSKONTOR_CHANGELOG ${CMAKE_SOURCE_DIR}/data/paket/changelog.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PaketPackzeit.cmake)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PaketDokumente.cmake)
include(CPack)
