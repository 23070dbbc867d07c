# Run by cpack while it stages the package (CPACK_INSTALL_SCRIPTS): the changelog that
# cmake/PaketPackzeit.cmake signed for this package goes beside the copyright file.
# file(INSTALL) puts cpack's staging folder (DESTDIR) before the package's prefix itself.
file(INSTALL "${CPACK_VERSKONTOR_PAKETORDNER}/changelog.gz"
     DESTINATION "${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/verskontor")
