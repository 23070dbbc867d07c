#pragma once
// Only one copy of the tool runs at a time: a lock file in the user's runtime folder is
// held for the whole run, and beside it the running copy listens on a local socket, so a
// second start can ask it to bring its window to the front instead of ending unseen. A
// lock left behind by a killed copy is taken over, and so is its socket.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace verskontor::ui {

class Einzelinstanz : public QObject {
    Q_OBJECT
public:
    // `ordner`: where lock and socket lie; empty for the user's runtime folder.
    explicit Einzelinstanz(const QString& ordner = {});
    ~Einzelinstanz() override;

    // True when this copy holds the lock (and listens for later starts); false when another
    // running copy has it.
    bool Erhalten();

    // Asks the running copy to show its window. True when it answered within `wartezeitMs`;
    // false when it could not be reached (it may be busy creating a site).
    bool AnderenWecken(int wartezeitMs = 3000);

signals:
    // A later start asked for the window.
    void Wecken();

private:
    QString ordner_;
    std::unique_ptr<QLockFile> sperre_;
    QLocalServer* server_ = nullptr;
};

// What a second start says when the running copy did not answer.
extern const QString MeldungLaeuftBereits;

} // namespace verskontor::ui
