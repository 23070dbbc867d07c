# Included by cpack (CPACK_PROJECT_CONFIG_FILE): the packager from DEBFULLNAME and DEBEMAIL
# becomes the Maintainer, and the changelog is signed with the same name.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(paketierer_name "$ENV{DEBFULLNAME}")
set(paketierer_mail "$ENV{DEBEMAIL}")
# DEBEMAIL may carry the name as well: "Name <adresse>".
if(paketierer_mail MATCHES "^(.*[^ ]) *<([^>]*)>$")
  if(paketierer_name STREQUAL "")
    set(paketierer_name "${CMAKE_MATCH_1}")
  endif()
  set(paketierer_mail "${CMAKE_MATCH_2}")
endif()
if(paketierer_name STREQUAL "" OR NOT paketierer_mail MATCHES "^[^@ <>]+@[^@ <>]+\\.[^@ <>]+$")
  message(FATAL_ERROR
    "Das Debian-Paket braucht Namen und E-Mail-Adresse dessen, der es baut (Feld Maintainer):\n"
    "  DEBFULLNAME=\"Ihr Name\" DEBEMAIL=ihre@adresse cpack -G DEB\n"
    "Gesetzt sind DEBFULLNAME=\"$ENV{DEBFULLNAME}\" und DEBEMAIL=\"$ENV{DEBEMAIL}\".")
endif()
if(paketierer_mail MATCHES "@(.*\\.)?example\\.(org|com|net)$")
  message(FATAL_ERROR "DEBEMAIL nennt eine Platzhalteradresse (${paketierer_mail}); das Paket "
                      "braucht eine erreichbare Adresse.")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${paketierer_name} <${paketierer_mail}>")

# changelog.gz, signed by the packager, dated by SOURCE_DATE_EPOCH where set (reproducible).
set(VERSKONTOR_PAKETIERER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
string(TIMESTAMP VERSKONTOR_PAKETDATUM "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
# Beside the package cpack makes (its -B folder), so that nothing else is written.
set(CPACK_VERSKONTOR_PAKETORDNER "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/verskontor-dokumente")
file(MAKE_DIRECTORY "${CPACK_VERSKONTOR_PAKETORDNER}")
configure_file("${CPACK_VERSKONTOR_CHANGELOG}" "${CPACK_VERSKONTOR_PAKETORDNER}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${CPACK_VERSKONTOR_PAKETORDNER}/changelog"
                RESULT_VARIABLE gzip_ergebnis)
if(NOT gzip_ergebnis EQUAL 0)
  message(FATAL_ERROR "gzip für ${CPACK_VERSKONTOR_PAKETORDNER}/changelog: ${gzip_ergebnis}")
endif()
