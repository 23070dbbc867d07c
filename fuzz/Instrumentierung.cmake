# Fuzzing needs clang's libFuzzer. Every library is built with coverage feedback and with
# AddressSanitizer and UndefinedBehaviorSanitizer, so that a fault anywhere below a fuzz
# target stops the run with the input that caused it.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VERSKONTOR_FUZZ_AKTIV ON)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
else()
  set(VERSKONTOR_FUZZ_AKTIV OFF)
  message(WARNING "VERSKONTOR_FUZZ braucht clang (CMAKE_CXX_COMPILER=clang++): "
                  "die Fuzz-Ziele werden nicht gebaut")
endif()
