# A module the programs load at run time (dlopen): beside the executables in the build
# folder, installed to <libdir>/verskontor, exporting only what its version script names.
# `laeder`, the library that loads it, learns the module's file name and, relative to
# <prefix>/bin, its installed folder (as `name` and `name`_INSTALLIERT), and gets it built
# beside it.
include(GNUInstallDirs)
function(verskontor_modul ziel versionsskript laeder name)
  set_target_properties(${ziel} PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${VERSKONTOR_PROGRAMMORDNER}
    LINK_DEPENDS ${versionsskript})
  target_link_options(${ziel} PRIVATE -Wl,--version-script=${versionsskript})
  install(TARGETS ${ziel} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/verskontor)
  file(RELATIVE_PATH installiert ${CMAKE_INSTALL_PREFIX}/bin
       ${CMAKE_INSTALL_FULL_LIBDIR}/verskontor)
  target_compile_definitions(${laeder} PRIVATE
    ${name}="$<TARGET_FILE_NAME:${ziel}>"
    ${name}_INSTALLIERT="${installiert}")
  add_dependencies(${laeder} ${ziel})
endfunction()
