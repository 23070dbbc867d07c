/*
 * Builds the four settings panels "Bibeltext", "Titelzeilen", "Hyperlinks" and "Scrollbar" for one
 * settings record, held by reference as aktuell_, and ties each control to the record field it
 * edits. The panels are stacked in one grid cell, and the tab strip switches which one is shown
 * through RegisterEinrichtenEinst. Every user change writes straight into the record and emits
 * Geaendert: Vorschau for colours, fonts, arrows and the privacy and home page boxes, Abwaehlen
 * for the frameset box, window targets and file names. ControlsAktualisierenZuEinst pushes a
 * record into the controls, whose handlers then write the same values back.
 */
#include "einstellungsregister.h"

#include "cp1252.h"
#include "einstellung.h"
#include "farblisten.h"
#include "qttext.h"
#include "text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace verskontor::ui {

using farben::NetFarben;
using farben::SbFarben;

namespace {

// The text in a field is converted from UTF-8 to CP1252 and trimmed before it is stored in the
// record.
std::string AlsCp1252(const QString& text) {
    return std::string(Getrimmt(Utf8ZuCp1252(text.toStdString()).text));
}

// Bottom alignment keeps each caption directly above the list in the row below it.
QLabel* Beschriftung(const QString& text, QWidget* eltern) {
    auto* label = new QLabel(text, eltern);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// Field of the current record that each NetFarben list edits, by its number 1-8.
using FarbFeld = std::int16_t Einstellung::*;
// Slot 0 is empty so that this table and NetFarbenListe share the numbers 1–8; Verbinden only
// reads slots 1 to 8. For example, list 7 writes Hyperlinkfarbe.
constexpr std::array<FarbFeld, 9> NetFarbenFelder = {nullptr,
                                                     &Einstellung::Schriftfarbe,
                                                     &Einstellung::Hintergrundfarbe,
                                                     &Einstellung::Versnummernfarbe,
                                                     &Einstellung::TitelHintergrund1,
                                                     &Einstellung::TitelHintergrund2,
                                                     &Einstellung::TitelSchriftfarbe,
                                                     &Einstellung::Hyperlinkfarbe,
                                                     &Einstellung::Versmarkierungsfarbe};

// Captions of the SbFarben1 elements; ScrollbarFelder gives their fields in this order.
constexpr std::array<const char*, 8> SbFarbenBeschriftungen = {
    "Grundfarbe:", "Pfeilfarbe:", "Face:",       "Hintergrund:",
    "3D-Linie 3:", "3D-Linie 4:", "3D-Linie 1:", "3D-Linie 2:"};

// Swallows every wheel event on the watched object, so scrolling over the tab bar cannot switch
// panels; all other events pass through.
class Radsperre final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        return ereignis->type() == QEvent::Wheel;
    }
};

} // namespace

// The filter is parented to the bar and is deleted along with it.
void RadSperren(QTabBar* leiste) {
    leiste->installEventFilter(new Radsperre(leiste));
}

// The defaults set while the panels are built raise no Geaendert, because Verbinden connects the
// controls only afterwards.
Einstellungsregister::Einstellungsregister(Einstellung& aktuell, QWidget* eltern)
    : QWidget(eltern), aktuell_(aktuell) {
    setObjectName(QStringLiteral("Einstellungsregister"));
    PanelsAufbauen();
    Verbinden();
}

void Einstellungsregister::PanelsAufbauen() {
    // Tabs 0–3 correspond to KarteE[1] to KarteE[4]; Verbinden adds one to the tab index.
    TabStrip3 = new QTabBar(this);
    TabStrip3->setObjectName(QStringLiteral("TabStrip3"));
    for (const char* titel : {"Bibeltext", "Titelzeilen", "Hyperlinks", "Scrollbar"})
        TabStrip3->addTab(QString::fromUtf8(titel));
    TabStrip3->setExpanding(false);
    RadSperren(TabStrip3);

    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("RahmenEinstellungen"));
    rahmen->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* stapel = new QGridLayout(rahmen);
    stapel->setContentsMargins(8, 8, 8, 8);
    // KarteE uses indices 1 to 4, all in cell (0,0). Every panel starts hidden;
    // RegisterEinrichtenEinst shows one at a time.
    for (std::size_t i = 1; i <= 4; ++i) {
        KarteE[i] = new QWidget(rahmen);
        KarteE[i]->setObjectName(QStringLiteral("KarteE%1").arg(i));
        // Each panel keeps its room while hidden, so switching panels never resizes.
        auto platz = KarteE[i]->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        KarteE[i]->setSizePolicy(platz);
        KarteE[i]->hide();
        stapel->addWidget(KarteE[i], 0, 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TabStrip3);
    layout->addWidget(rahmen, 1);

    // The lists are numbered 1–8 to match NetFarbenFelder and are placed into their panels by
    // farbliste below.
    for (std::size_t n = 1; n <= 8; ++n) {
        NetFarbenListe[n] = new NetFarben(this);
        NetFarbenListe[n]->setObjectName(QStringLiteral("NetFarben%1").arg(n));
    }
    // Wide enough for the longest colour name, tall enough for a dozen entries.
    const int listenbreite =
        fontMetrics().horizontalAdvance(QStringLiteral("000 LightGoldenrodYellow")) + 60;
    const int listenhoehe = fontMetrics().height() * 16;
    for (std::size_t n = 1; n <= 8; ++n)
        NetFarbenListe[n]->setMinimumSize(listenbreite, listenhoehe);
    // The caption goes in row 0 and the list in row 1 of the given column; row 1 is the one each
    // panel stretches.
    auto farbliste = [this](QGridLayout* raster, int spalte, std::size_t n, const char* titel) {
        raster->addWidget(Beschriftung(QString::fromUtf8(titel), this), 0, spalte);
        raster->addWidget(NetFarbenListe[n], 1, spalte);
    };

    // "Bibeltext"
    auto* bibeltext = new QGridLayout(KarteE[1]);
    // Lists 2, 1 and 3 sit on "Bibeltext", 4, 5 and 6 on "Titelzeilen", 7 and 8 on "Hyperlinks",
    // matching their fields in NetFarbenFelder.
    farbliste(bibeltext, 0, 2, "Hintergrundfarbe:");
    farbliste(bibeltext, 1, 1, "Schriftfarbe:");
    farbliste(bibeltext, 2, 3, "Versnummernfarbe:");
    ListSchriftLosung = new QListWidget(KarteE[1]);
    ListSchriftLosung->setObjectName(QStringLiteral("ListSchriftLosung"));
    // With sorting on, the rows do not follow the order of familien; the stored value sits in the
    // item data, which is why ControlsAktualisierenZuEinst searches by data and not by row.
    ListSchriftLosung->setSortingEnabled(true);
    ListSchriftLosung->setFixedHeight(ListSchriftLosung->fontMetrics().height() * 5);
    ListSchriftLosung->setMinimumWidth(
        ListSchriftLosung->fontMetrics().horizontalAdvance(QStringLiteral("Times New Roman")) + 40);
    Check6 = new QCheckBox(QStringLiteral("Schrift groß"), KarteE[1]);
    Check6->setObjectName(QStringLiteral("Check6"));
    auto* schrift = new QVBoxLayout;
    schrift->addWidget(Beschriftung(QStringLiteral("Schriftfamilie:"), KarteE[1]));
    schrift->addWidget(ListSchriftLosung);
    schrift->addSpacing(12);
    schrift->addWidget(Check6);
    schrift->addStretch();
    bibeltext->addLayout(schrift, 1, 3);
    bibeltext->setRowStretch(1, 1);

    // "Titelzeilen"
    auto* titel = new QGridLayout(KarteE[2]);
    farbliste(titel, 0, 4, "Hintergrundfarbe 1. Zeile:");
    farbliste(titel, 1, 5, "Hintergrundfarbe 2. Zeile:");
    farbliste(titel, 2, 6, "Schriftfarbe:");
    // Index 0 is "Schwarz" and 1 is "Weiß"; Verbinden writes Pfeilfarbe 1 or 9 for them.
    Option3[0] = new QRadioButton(QStringLiteral("Schwarz"), KarteE[2]);
    Option3[1] = new QRadioButton(QStringLiteral("Weiß"), KarteE[2]);
    Option3[0]->setObjectName(QStringLiteral("Option3_0"));
    Option3[1]->setObjectName(QStringLiteral("Option3_1"));
    auto* pfeile = new QVBoxLayout;
    pfeile->addWidget(Option3[0]);
    pfeile->addWidget(Option3[1]);
    pfeile->addStretch();
    titel->addWidget(Beschriftung(QStringLiteral("Navigationspfeile:"), KarteE[2]), 0, 3);
    titel->addLayout(pfeile, 1, 3);
    titel->setRowStretch(1, 1);

    // "Hyperlinks"
    auto* links = new QGridLayout(KarteE[3]);
    farbliste(links, 0, 7, "Hyperlinkfarbe:");
    farbliste(links, 1, 8, "Versmarkierungspunkt:");
    auto neuesFeld = [this](QLineEdit*& feld, const char* name) {
        feld = new QLineEdit(KarteE[3]);
        feld->setObjectName(QString::fromUtf8(name));
    };
    neuesFeld(TextDatenschutz, "TextDatenschutz");
    neuesFeld(TextStartseite, "TextStartseite");
    neuesFeld(TextFrameset, "TextFrameset");
    auto neueAuswahl = [this](QComboBox*& auswahl, const char* name) {
        auswahl = new QComboBox(KarteE[3]);
        auswahl->setObjectName(QString::fromUtf8(name));
        // Each box lists Zielfenster in its order, read as Latin-1, so a combo index is also the
        // value stored in the record.
        for (auto ziel : Zielfenster)
            auswahl->addItem(QString::fromLatin1(ziel.data(), static_cast<int>(ziel.size())));
    };
    neueAuswahl(Combo1, "Combo1");
    neueAuswahl(Combo2, "Combo2");
    Check1 = new QCheckBox(QStringLiteral("Hyperlink zur Datenschutzerklärung:"), KarteE[3]);
    Check3 = new QCheckBox(QStringLiteral("Hyperlink zu meiner Startseite einrichten:"), KarteE[3]);
    Check2 = new QCheckBox(QStringLiteral("Mein Frameset ggf. nachladen:"), KarteE[3]);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3->setObjectName(QStringLiteral("Check3"));
    Label14 = new QLabel(QStringLiteral("Dateiname:"), KarteE[3]);
    Label23 = new QLabel(QStringLiteral("Dateiname:"), KarteE[3]);
    Label22 = new QLabel(QStringLiteral("Dateiname:"), KarteE[3]);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label23->setObjectName(QStringLiteral("Label23"));
    Label22->setObjectName(QStringLiteral("Label22"));
    Label19[9] = new QLabel(QStringLiteral("Fensterart:"), KarteE[3]);
    Label19[1] = new QLabel(QStringLiteral("Fensterart:"), KarteE[3]);
    Label19[9]->setObjectName(QStringLiteral("Label19_9"));
    Label19[1]->setObjectName(QStringLiteral("Label19_1"));

    auto* verweise = new QGridLayout;
    verweise->setColumnStretch(1, 1);
    int zeile = 0;
    // The check box spans both columns, the file row follows, then the window row when one is
    // given, then a 10-pixel spacer. Check1 takes rows 0–3, Check3 rows 4–7, Check2 rows 8–10, and
    // row 11 takes the stretch.
    auto gruppe = [&](QCheckBox* kasten, QLabel* dateiLabel, QLineEdit* datei, QLabel* fensterLabel,
                      QComboBox* fenster) {
        verweise->addWidget(kasten, zeile++, 0, 1, 2);
        verweise->addWidget(dateiLabel, zeile, 0);
        verweise->addWidget(datei, zeile++, 1);
        if (fensterLabel) {
            verweise->addWidget(fensterLabel, zeile, 0);
            verweise->addWidget(fenster, zeile++, 1, Qt::AlignLeft);
        }
        verweise->setRowMinimumHeight(zeile++, 10);
    };
    gruppe(Check1, Label14, TextDatenschutz, Label19[9], Combo2);
    gruppe(Check3, Label23, TextStartseite, Label19[1], Combo1);
    gruppe(Check2, Label22, TextFrameset, nullptr, nullptr);
    verweise->setRowStretch(zeile, 1);
    links->addLayout(verweise, 1, 2);
    links->setColumnStretch(2, 1);
    links->setRowStretch(1, 1);

    // "Scrollbar"
    auto* scrollbar = new QGridLayout(KarteE[4]);
    int spalte = 0;
    // Index 2 is built, connected and pushed like the others but never placed, so the columns
    // after it move left by one: seven lists fill columns 0 to 6.
    for (std::size_t i = 0; i < SbFarben1.size(); ++i) {
        SbFarben1[i] = new SbFarben(KarteE[4]);
        SbFarben1[i]->setObjectName(QStringLiteral("SbFarben1_%1").arg(i));
        SbFarben1[i]->setMinimumSize(
            fontMetrics().horizontalAdvance(QStringLiteral("3D-Linie 4:")) + 12,
            fontMetrics().height() * 16);
        if (i == 2) {
            // The face colour is kept in the record but offered to nobody.
            SbFarben1[i]->hide();
            continue;
        }
        scrollbar->addWidget(Beschriftung(QString::fromUtf8(SbFarbenBeschriftungen[i]), this), 0,
                             spalte);
        scrollbar->addWidget(SbFarben1[i], 1, spalte++);
    }
    BefAlleStd = new QPushButton(QStringLiteral("Alle Std"), KarteE[4]);
    BefAlleStd->setObjectName(QStringLiteral("BefAlleStd"));
    BefAlleStd->setToolTip(QStringLiteral("Alle Scrollbar-Farblisten auf Standardwerte setzen"));
    scrollbar->addWidget(BefAlleStd, 2, 0, 1, 2, Qt::AlignLeft);
    scrollbar->setRowStretch(1, 1);

    // These start disabled, matching the unchecked link boxes; the handlers made in Verbinden
    // toggle them later.
    for (auto* abhaengig :
         std::initializer_list<QWidget*>{Label14, TextDatenschutz, Label19[9], Combo2, Label23,
                                         TextStartseite, Label19[1], Combo1, Label22, TextFrameset})
        abhaengig->setEnabled(false);
    // The default file names are set before any connection exists, so they do not reach the record
    // here.
    TextDatenschutz->setText(Cp1252Text(StandardDatenschutz));
    TextStartseite->setText(Cp1252Text(StandardStartseite));
    TextFrameset->setText(Cp1252Text(StandardFrameset));
    // Both window targets start at the third Zielfenster entry.
    Combo1->setCurrentIndex(2);
    Combo2->setCurrentIndex(2);

    // Sorted display; the item data is the Schriftfamilie value.
    const std::array<const char*, 4> familien = {"Arial", "Times New Roman", "Courier New",
                                                 "Verdana"};
    // The index in familien is the Schriftfamilie value: Arial 0, Times New Roman 1, Courier New
    // 2, Verdana 3.
    for (std::size_t wert = 0; wert < familien.size(); ++wert) {
        auto* eintrag = new QListWidgetItem(QString::fromUtf8(familien[wert]));
        eintrag->setData(Qt::UserRole, static_cast<int>(wert));
        ListSchriftLosung->addItem(eintrag);
    }
    // Row 0 of the sorted list is Arial, whose value is 0.
    ListSchriftLosung->setCurrentRow(0);
}

void Einstellungsregister::Verbinden() {
    // The tab index is 0-based and the panel numbers are 1-based.
    connect(TabStrip3, &QTabBar::currentChanged, this,
            [this](int index) { RegisterEinrichtenEinst(index + 1); });

    for (std::size_t n = 1; n <= 8; ++n) {
        connect(NetFarbenListe[n], &NetFarben::ListClick, this, [this, n](int index) {
            // The pointer-to-member picks the field for list n; the clicked index is stored as
            // int16.
            aktuell_.*NetFarbenFelder[n] = static_cast<std::int16_t>(index);
            emit Geaendert(Wirkung::Vorschau);
        });
    }
    for (std::size_t i = 0; i < SbFarben1.size(); ++i) {
        // ScrollbarFelder is called anew on each click and yields pointers into the record in
        // caption order.
        connect(SbFarben1[i], &SbFarben::ListClick, this, [this, i](int index) {
            *ScrollbarFelder(aktuell_)[i] = static_cast<std::int16_t>(index);
            emit Geaendert(Wirkung::Vorschau);
        });
    }
    connect(ListSchriftLosung, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* eintrag) {
                // A null item comes when the list loses its current entry; the record is then left
                // unchanged.
                if (!eintrag) return;
                aktuell_.Schriftfamilie =
                    static_cast<std::int16_t>(eintrag->data(Qt::UserRole).toInt());
                emit Geaendert(Wirkung::Vorschau);
            });
    // The record always has a font family: Ctrl+click or Ctrl+Space must not leave the list
    // without a visible choice, so the current entry is selected again.
    connect(ListSchriftLosung, &QListWidget::itemSelectionChanged, this, [this] {
        if (ListSchriftLosung->selectedItems().isEmpty() && ListSchriftLosung->currentItem())
            ListSchriftLosung->currentItem()->setSelected(true);
    });
    connect(Check6, &QCheckBox::toggled, this, [this](bool an) {
        // Stored as 1 or 0; ControlsAktualisierenZuEinst treats only 1 as checked.
        aktuell_.SchriftGross = an ? 1 : 0;
        emit Geaendert(Wirkung::Vorschau);
    });
    for (std::size_t i = 0; i < Option3.size(); ++i) {
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool an) {
            // Only the button being switched on writes, so a change between the two buttons writes
            // once, not twice.
            if (!an) return;
            // "Schwarz" stores 1 and "Weiß" stores 9; on the way back, 1 selects "Schwarz" and any
            // other value "Weiß".
            aktuell_.Pfeilfarbe = i == 0 ? 1 : 9;
            emit Geaendert(Wirkung::Vorschau);
        });
    }

    // A link box enables exactly its own file name and window target.
    auto linkKasten = [this](QCheckBox* kasten, std::int16_t Einstellung::*feld,
                             std::initializer_list<QWidget*> abhaengig, Wirkung wirkung) {
        // The initializer list is copied into a vector because the connected lambda outlives it.
        std::vector<QWidget*> liste(abhaengig);
        connect(kasten, &QCheckBox::toggled, this, [this, feld, liste, wirkung](bool an) {
            aktuell_.*feld = an ? 1 : 0;
            for (auto* w : liste) w->setEnabled(an);
            emit Geaendert(wirkung);
        });
    };
    linkKasten(Check1, &Einstellung::DatenschutzLink,
               {Label14, TextDatenschutz, Label19[9], Combo2}, Wirkung::Vorschau);
    linkKasten(Check3, &Einstellung::StartseiteLink, {Label23, TextStartseite, Label19[1], Combo1},
               Wirkung::Vorschau);
    // The frameset box emits Abwaehlen, while the privacy and home page boxes emit Vorschau.
    linkKasten(Check2, &Einstellung::FramesetNachladen, {Label22, TextFrameset},
               Wirkung::Abwaehlen);

    auto fenster = [this](QComboBox* auswahl, std::int16_t Einstellung::*feld) {
        connect(auswahl, &QComboBox::currentIndexChanged, this, [this, feld](int index) {
            // Index -1 comes from a cleared box and is ignored.
            if (index < 0) return;
            aktuell_.*feld = static_cast<std::int16_t>(index);
            emit Geaendert(Wirkung::Abwaehlen);
        });
    };
    fenster(Combo1, &Einstellung::StartseiteFenster);
    fenster(Combo2, &Einstellung::DatenschutzFenster);

    auto dateiname = [this](QLineEdit* feld, std::string Einstellung::*ziel) {
        connect(feld, &QLineEdit::textChanged, this, [this, ziel](const QString& text) {
            // Written on every keystroke as trimmed CP1252, so the record never holds leading or
            // trailing blanks.
            aktuell_.*ziel = AlsCp1252(text);
            emit Geaendert(Wirkung::Abwaehlen);
        });
    };
    dateiname(TextStartseite, &Einstellung::StartseiteDatei);
    dateiname(TextFrameset, &Einstellung::FramesetDatei);
    dateiname(TextDatenschutz, &Einstellung::DatenschutzDatei);

    connect(BefAlleStd, &QPushButton::clicked, this, &Einstellungsregister::AlleStdGeklickt);
}

// The same index returns at once. Any index outside 1–4 hides every panel and is recorded without
// touching the tab bar; 0, for example, leaves the frame empty.
void Einstellungsregister::RegisterEinrichtenEinst(int neuindex) {
    if (neuindex == aktuellesRegisterEinst_) return;
    for (std::size_t i = 1; i <= 4; ++i) KarteE[i]->hide();
    if (neuindex >= 1 && neuindex <= 4) KarteE[static_cast<std::size_t>(neuindex)]->show();
    aktuellesRegisterEinst_ = neuindex;
    // Selecting the tab raises currentChanged, which comes back here and stops above.
    if (neuindex >= 1 && neuindex <= 4) TabStrip3->setCurrentIndex(neuindex - 1);
}

void Einstellungsregister::ControlsAktualisierenZuEinst() {
    // Each push may raise the control's change event, which writes the same value back;
    // copy the record first so that no write-back can disturb a later push.
    Einstellung e = aktuell_;
    const auto scrollbar = ScrollbarFelder(e);
    // The pointers come from the copy e, so values written back by a list's handler do not change
    // what the later lists receive.
    for (std::size_t i = 0; i < SbFarben1.size(); ++i) SbFarben1[i]->setColorindex(*scrollbar[i]);
    NetFarbenListe[7]->setColorindex(e.Hyperlinkfarbe);
    Check3->setChecked(e.StartseiteLink == 1);
    Combo1->setCurrentIndex(e.StartseiteFenster);
    TextStartseite->setText(Cp1252Text(e.StartseiteDatei));
    Check2->setChecked(e.FramesetNachladen == 1);
    TextFrameset->setText(Cp1252Text(e.FramesetDatei));
    NetFarbenListe[8]->setColorindex(e.Versmarkierungsfarbe);
    Combo2->setCurrentIndex(e.DatenschutzFenster);
    Check1->setChecked(e.DatenschutzLink == 1);
    TextDatenschutz->setText(Cp1252Text(e.DatenschutzDatei));
    NetFarbenListe[1]->setColorindex(e.Schriftfarbe);
    NetFarbenListe[2]->setColorindex(e.Hintergrundfarbe);
    // A Schriftfamilie with no matching entry leaves the current row, and so the list's choice, as
    // it was.
    for (int zeile = 0; zeile < ListSchriftLosung->count(); ++zeile) {
        if (ListSchriftLosung->item(zeile)->data(Qt::UserRole).toInt() == e.Schriftfamilie) {
            ListSchriftLosung->setCurrentRow(zeile);
            break;
        }
    }
    Check6->setChecked(e.SchriftGross == 1);
    NetFarbenListe[3]->setColorindex(e.Versnummernfarbe);
    NetFarbenListe[6]->setColorindex(e.TitelSchriftfarbe);
    NetFarbenListe[4]->setColorindex(e.TitelHintergrund1);
    NetFarbenListe[5]->setColorindex(e.TitelHintergrund2);
    // A Pfeilfarbe of 1 checks "Schwarz"; any other value checks "Weiß", whose handler then writes
    // 9.
    Option3[e.Pfeilfarbe == 1 ? 0 : 1]->setChecked(true);
}

void Einstellungsregister::ScrollbarlistenAufStandard() {
    // Sets every scrollbar list, including the hidden face list, to colour index 0.
    for (auto* liste : SbFarben1) liste->setColorindex(0);
}

} // namespace verskontor::ui
