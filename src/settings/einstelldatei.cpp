/*
 * Turns an Einstelldateiinhalt into the bytes of the settings file and back again: the new record
 * layout for both directions, and the old one for reading only. SatzSchreiben and SatzLesen walk
 * the fields in the same order. Lesen checks the length field, bounds the record count against the
 * remaining bytes, skips record 0 and reads the rest. EinstelldateiBauen writes a zero length
 * first and fills it in once the size is known.
 */
#include "einstelldatei.h"

#include "binaer.h"

namespace verskontor {

namespace {

enum class Satzart { Neu, Alt };

void TextSchreiben(binaer::Schreiber& s, std::string_view text) {
    // The byte count is 16-bit, so a longer text is cut to its first TextHoechstlaenge bytes.
    s.Text(text.substr(0, einstelldatei::TextHoechstlaenge));
}

void SatzSchreiben(binaer::Schreiber& s, const Einstellung& e) {
    TextSchreiben(s, e.Bezeichnung);
    // The order must match SatzLesen field for field. The 21 integers here, 4 more below and 4
    // texts give 25 × 2 + 4 × 2 = 58 bytes when every text is empty.
    for (auto wert :
         {e.Reserviert,        e.SbGrundfarbe,     e.Sb3DLinie1,        e.SbPfeilfarbe,
          e.Sb3DLinie4,        e.SbFace,           e.Sb3DLinie2,        e.Sb3DLinie3,
          e.SbHintergrund,     e.Schriftfamilie,   e.Schriftfarbe,      e.SchriftGross,
          e.Hintergrundfarbe,  e.Versnummernfarbe, e.TitelSchriftfarbe, e.TitelHintergrund1,
          e.TitelHintergrund2, e.Pfeilfarbe,       e.Hyperlinkfarbe,    e.Versmarkierungsfarbe,
          e.StartseiteLink})
        s.I16(wert);
    TextSchreiben(s, e.StartseiteDatei);
    s.I16(e.StartseiteFenster);
    s.I16(e.FramesetNachladen);
    TextSchreiben(s, e.FramesetDatei);
    s.I16(e.DatenschutzLink);
    TextSchreiben(s, e.DatenschutzDatei);
    s.I16(e.DatenschutzFenster);
}

// A failed read leaves the reader failed; the caller looks at it once per record.
Einstellung SatzLesen(binaer::Leser& l, Satzart art) {
    Einstellung e;
    e.Bezeichnung = l.Text();
    for (auto* feld :
         {&e.Reserviert,        &e.SbGrundfarbe,     &e.Sb3DLinie1,        &e.SbPfeilfarbe,
          &e.Sb3DLinie4,        &e.SbFace,           &e.Sb3DLinie2,        &e.Sb3DLinie3,
          &e.SbHintergrund,     &e.Schriftfamilie,   &e.Schriftfarbe,      &e.SchriftGross,
          &e.Hintergrundfarbe,  &e.Versnummernfarbe, &e.TitelSchriftfarbe, &e.TitelHintergrund1,
          &e.TitelHintergrund2, &e.Pfeilfarbe,       &e.Hyperlinkfarbe,    &e.Versmarkierungsfarbe,
          &e.StartseiteLink})
        *feld = l.I16();
    e.StartseiteDatei = l.Text();
    e.StartseiteFenster = l.I16();
    e.FramesetNachladen = l.I16();
    e.FramesetDatei = l.Text();
    // An old record ends here, at 23 integers and 3 texts (52 bytes when empty);
    // AusAlterEinstellung supplies the rest.
    if (art == Satzart::Alt) return AusAlterEinstellung(EinstellungAlt{std::move(e)});
    e.DatenschutzLink = l.I16();
    e.DatenschutzDatei = l.Text();
    e.DatenschutzFenster = l.I16();
    return e;
}

std::optional<Einstelldateiinhalt> Lesen(std::string_view bytes, Satzart art) {
    binaer::Leser l(bytes);
    auto laenge = l.I32();
    if (!l.Ok() || laenge < 0 || static_cast<std::size_t>(laenge) != bytes.size())
        return std::nullopt;

    Einstelldateiinhalt inhalt;
    inhalt.aktuell = SatzLesen(l, art);
    inhalt.listenposition = l.I32();
    auto n = l.I32();
    if (!l.Ok() || n < 0) return std::nullopt;

    // Every record takes at least its blank size: a count that the remaining bytes cannot
    // hold is refused before anything is reserved.
    auto mindestens =
        art == Satzart::Neu ? einstelldatei::LeererSatz : einstelldatei::LeererAlterSatz;
    auto saetze = static_cast<std::size_t>(n) + 1;
    // Dividing instead of multiplying means a huge n cannot overflow. For example, n = 3 needs 4 ×
    // 58 = 232 bytes, so with 200 bytes left, 200 / 58 = 3 < 4 and the file is refused.
    if (saetze > l.Rest() / mindestens) return std::nullopt;

    SatzLesen(l, art); // record 0: its content means nothing
    inhalt.einstellungen.reserve(saetze - 1);
    // The loop stops at the first failed read, and the check below then refuses the whole file.
    for (std::size_t i = 1; i < saetze && l.Ok(); ++i)
        inhalt.einstellungen.push_back(SatzLesen(l, art));
    if (!l.Ok()) return std::nullopt;
    return inhalt;
}

} // namespace

std::string EinstelldateiBauen(const Einstelldateiinhalt& inhalt) {
    binaer::Schreiber s;
    s.I32(0); // the length, filled in at the end
    SatzSchreiben(s, inhalt.aktuell);
    s.I32(inhalt.listenposition);
    s.I32(static_cast<std::int32_t>(inhalt.einstellungen.size()));
    // 58 zero bytes read back as a blank record, since each text has a count of 0 and each integer
    // is 0.
    s.Bytes(std::string(einstelldatei::LeererSatz, '\0')); // record 0: empty texts, integers 0
    for (const auto& e : inhalt.einstellungen) SatzSchreiben(s, e);
    // The total length, this field included, replaces the placeholder at offset 0.
    s.I32An(0, static_cast<std::int32_t>(s.Groesse()));
    return s.Abgeben();
}

std::optional<Einstelldateiinhalt> EinstelldateiLesen(std::string_view bytes) {
    return Lesen(bytes, Satzart::Neu);
}

std::optional<Einstelldateiinhalt> AlteEinstelldateiLesen(std::string_view bytes) {
    return Lesen(bytes, Satzart::Alt);
}

} // namespace verskontor
