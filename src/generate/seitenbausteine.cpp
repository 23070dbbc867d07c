#include "seitenbausteine.h"

#include <algorithm>

#include "cp1252.h"
#include "farbtabelle.h"
#include "textaufbereitung.h"

namespace verskontor {

std::string_view Hex(int farbindex) {
    return farbindex >= 0 && farbindex <= farben::Anzahl ? farben::Farbcode(farbindex) : "";
}

std::string_view Ziel(int fenster) {
    return fenster >= 0 && fenster < static_cast<int>(Zielfenster.size())
               ? Zielfenster[static_cast<std::size_t>(fenster)]
               : Zielfenster[2];
}

std::string Schriftart(int schriftfamilie) {
    const bool bekannt =
        schriftfamilie >= 0 && schriftfamilie < static_cast<int>(Schriftarten.size());
    return "\"" +
           std::string(Schriftarten[bekannt ? static_cast<std::size_t>(schriftfamilie) : 0]) + "\"";
}

void Zeile(std::string& seite, int tabs, std::initializer_list<std::string_view> teile) {
    seite.append(static_cast<std::size_t>(std::max(tabs, 0)), '\t');
    for (auto teil : teile) seite.append(teil);
    seite += "\r\n";
}

void Leerzeile(std::string& seite) {
    seite += "\r\n";
}

std::string_view Charset(Zeichensatz zeichensatz) {
    return zeichensatz == Zeichensatz::Utf8 ? "<meta http-equiv=\"content-type\" "
                                              "content=\"text/html;charset=utf-8\">"
                                            : "<meta http-equiv=\"content-type\" "
                                              "content=\"text/html;charset=iso-8859-1\">";
}

std::string Eigentext(std::string_view cp1252, Zeichensatz seite) {
    std::string text = EntitaetenErsetzen(cp1252);
    return seite == Zeichensatz::Utf8 ? Cp1252ZuUtf8(text) : text;
}

std::string Eingabetext(std::string_view cp1252, Zeichensatz seite) {
    return seite == Zeichensatz::Utf8 ? Cp1252ZuUtf8(cp1252) : std::string(cp1252);
}

std::string Kopftext(std::string_view text, Zeichensatz seite) {
    return seite == Zeichensatz::Utf8 ? std::string(text) : EntitaetenErsetzen(text);
}

std::string Datenschutzverweis(const Einstellung& e, Zeichensatz seite) {
    if (e.DatenschutzLink != 1) return {};
    return " - Hinweise zum <a href=\"" + Eingabetext(e.DatenschutzDatei, seite) + "\" target=\"" +
           std::string(Ziel(e.DatenschutzFenster)) +
           "\" title=\"Zu den Informationen\">Datenschutz</a>";
}

} // namespace verskontor
