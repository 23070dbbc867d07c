# Off for a plain build (packagers, other compiler versions): a new false positive must not
# break it. The presets of the project and the CI turn it on.
option(VERSKONTOR_WERROR "Warnungen als Fehler behandeln" OFF)

# One set of warnings for every target of ours: they stay on and the build stays clean.
add_library(verskontor_warnungen INTERFACE)
target_compile_options(verskontor_warnungen INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
  $<$<BOOL:${VERSKONTOR_WERROR}>:-Werror>)

# Qt-free libraries must not see Qt: this check fails the configure step if one does.
function(verskontor_qtfrei ziel)
  get_target_property(libs ${ziel} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt")
      message(FATAL_ERROR "${ziel} ist Qt-frei und darf ${lib} nicht einbinden")
    endif()
  endforeach()
endfunction()

# Only targets with Qt classes run moc; the Qt-free ones stay untouched by it.
function(verskontor_moc ziel)
  set_target_properties(${ziel} PROPERTIES AUTOMOC ON)
endfunction()
