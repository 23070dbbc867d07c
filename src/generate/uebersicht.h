#pragma once
// The overview page "uebersicht.html", made from the installed template, and the frameset
// reload script "framesetnachladen.js" beside it.

#include <filesystem>
#include <string>
#include <string_view>

#include "bibeldatei.h"
#include "einstellung.h"
#include "websitezusaetze.h"

namespace verskontor {

namespace fs = std::filesystem;

inline constexpr std::string_view UebersichtDateiname = "uebersicht.html";
inline constexpr std::string_view FramesetScriptDateiname = "framesetnachladen.js";
// An older name of the script: only ever deleted, never written.
inline constexpr std::string_view FramesetScriptAlterName = "framesetnachladenx.js";

// The template in SeitenPfad for a translation's Umfang (UTF-8 file names):
// "übersichtatnt01.dat" for the whole Bible, "übersichtnt01.dat" otherwise.
fs::path UebersichtsvorlageName(std::int32_t umfang);

// The overview page text made from the template's bytes. The link and frameset steps run
// one after the other; then the template's own markers (Info texts, colours, font list,
// font sizes, image names) are replaced in one pass, so that nothing one replacement
// puts in (a colour, an Info text) is taken for a marker of a later one. The site options
// add to the head only, before the first "</head>".
std::string UebersichtBauen(std::string vorlage, const Bibeltextdaten& bibel, const Einstellung& e,
                            const Websitezusaetze& zusaetze = {});

// The overview page made from the template file. An unreadable template still gives a
// page, an empty one, but counts as a failure: the site then has no usable overview.
struct Uebersichtsseite {
    std::string text;
    bool ausVorlage = false; // the template could be read
};
Uebersichtsseite UebersichtAusVorlage(const fs::path& vorlagendatei, const Bibeltextdaten& bibel,
                                      const Einstellung& e, const Websitezusaetze& zusaetze = {});

// Replaces bibelordner/"uebersicht.html" with the page. True when the page was made from the
// template and written.
bool UebersichtSchreiben(const fs::path& bibelordner, const Uebersichtsseite& seite);

// The three lines of the script, or an empty text when no script belongs to the site
// (reload off, or a blank FramesetDatei).
std::string FramesetScriptText(const Einstellung& e);

enum class Scriptausgang { Geschrieben, KeinScript, NichtGeschrieben };

// Deletes both script names in pfad, then writes "framesetnachladen.js" when the settings
// ask for it.
Scriptausgang hScriptFramesetNachladen(const fs::path& pfad, const Einstellung& e);

} // namespace verskontor
