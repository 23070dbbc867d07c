#pragma once
// "Veröffentlichen": the created site of one translation uploaded to the user's web space
// (SFTP, FTPS, FTP) or a local folder, only what changed. The target is kept per translation
// in the per-user settings store, the password only in the desktop's secret store when the
// user asks for it. Connections run in a worker; the questions about an unknown server come
// back to this thread as boxes. Everything the run decides lies in the Qt-free library
// (veroeffentlichung.h).

#include <QDialog>
#include <QString>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "veroeffentlichung.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace verskontor::ui {

class Hintergrund;
class Plattform;

class DlgVeroeffentlichen : public QDialog {
    Q_OBJECT
public:
    // `site`: the created site's folder; `kuerzel` names the stored target; `ablage`: where
    // the lists of uploaded files and accepted certificates are kept.
    DlgVeroeffentlichen(Plattform& plattform, const QString& kuerzel, std::filesystem::path site,
                        std::filesystem::path ablage, QWidget* eltern = nullptr);
    ~DlgVeroeffentlichen() override;

    bool Laeuft() const;

    QComboBox* ComboArt; // SFTP, FTPS, FTP, Ordner
    QLineEdit* TextServer;
    QSpinBox* SpinPort; // 0: the protocol's own
    QLineEdit* TextBenutzer;
    QLineEdit* TextPfad; // remote folder, or the local folder
    QPushButton* BefOrdner;
    QLineEdit* TextSchluessel; // SFTP: private key file (optional)
    QLineEdit* TextPasswort;
    QCheckBox* CheckMerken; // the password in the secret store
    QSpinBox* SpinVerbindungen;
    QLineEdit* TextAdresse; // the site's address on the web, for the report
    QPushButton* BefPruefen;
    QProgressBar* ProgressDateien;
    QLabel* BezStand;
    QPushButton* BefVeroeffentlichen;
    QPushButton* BefAbbrechen;
    QPushButton* BefSchliessen;

protected:
    void reject() override; // a run is cancelled first

private:
    void ArtGewaehlt();
    void ZielLaden();
    void ZielSpeichern() const;
    std::optional<veroeff::Ziel> ZielAusFeldern();
    void Starten(bool nurPruefen);
    void Fertig(const veroeff::Bericht& bericht, bool nurPruefen, const veroeff::Ziel& ziel,
                const std::string& passwort);
    void StandZeigen();
    void Bereit(bool bereit);

    Plattform& plattform_;
    QString kuerzel_;
    std::filesystem::path site_, ablage_;
    Hintergrund* lauf_;
    struct Zaehler {
        std::atomic<std::size_t> dateienFertig{0}, dateienGesamt{0};
        std::atomic<std::uint64_t> bytesFertig{0}, bytesGesamt{0};
    };
    std::shared_ptr<Zaehler> zaehler_;
    veroeff::Rueckfragen fragen_;
    std::string ftpBestaetigt_; // the FTP target the user was warned about and went on with
};

} // namespace verskontor::ui
