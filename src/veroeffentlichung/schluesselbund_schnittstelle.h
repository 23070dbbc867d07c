#pragma once
// The entry of the secret-store module: C functions, so that loader and module share no
// C++ types. Texts in and out are UTF-8; a text given out is freed by the module's
// `freigeben`.

extern "C" {
struct VerskontorSchluesselbund {
    int (*lesen)(const char* kennung, char** passwort);          // 1: found
    int (*speichern)(const char* kennung, const char* passwort); // 1: stored
    int (*loeschen)(const char* kennung);                        // 1: gone
    void (*freigeben)(char* text);
};
const VerskontorSchluesselbund* verskontor_schluesselbund();
}

inline constexpr const char* SchluesselbundEinstieg = "verskontor_schluesselbund";
