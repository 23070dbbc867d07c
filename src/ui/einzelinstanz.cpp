#include "einzelinstanz.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace verskontor::ui {

const QString MeldungLaeuftBereits =
    QStringLiteral("Verskontor läuft bereits.\r\n\r\nDas Fenster des laufenden Programms konnte "
                   "nicht nach vorn geholt werden. Sie finden es in der Fensterliste Ihrer "
                   "Arbeitsoberfläche.");

namespace {
// One line each way: the request and the answer once the window was raised.
constexpr char Anfrage[] = "zeigen\n";
constexpr char Antwort[] = "gezeigt\n";
} // namespace

Einzelinstanz::Einzelinstanz(const QString& ordner) : ordner_(ordner) {
    if (ordner_.isEmpty())
        ordner_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner_.isEmpty()) ordner_ = QDir::tempPath();
    sperre_ = std::make_unique<QLockFile>(ordner_ + QStringLiteral("/verskontor.lock"));
    // A running copy holds its lock for ever; only a dead one's lock may be taken over.
    sperre_->setStaleLockTime(0);
}

Einzelinstanz::~Einzelinstanz() = default;

bool Einzelinstanz::Erhalten() {
    if (!sperre_->tryLock(0)) return false;
    // Holding the lock, any socket found is a dead copy's and would block listening.
    const QString name = ordner_ + QStringLiteral("/verskontor.socket");
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket the tool still runs; a second start then says it is running.
    if (!server_->listen(name)) return true;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* verbindung = server_->nextPendingConnection()) {
            connect(verbindung, &QLocalSocket::disconnected, verbindung,
                    &QLocalSocket::deleteLater);
            connect(verbindung, &QLocalSocket::readyRead, this, [this, verbindung] {
                if (!verbindung->canReadLine()) return;
                if (verbindung->readLine() != QByteArray(Anfrage)) {
                    verbindung->disconnectFromServer();
                    return;
                }
                emit Wecken();
                verbindung->write(Antwort);
                verbindung->flush();
                verbindung->disconnectFromServer();
            });
        }
    });
    return true;
}

bool Einzelinstanz::AnderenWecken(int wartezeitMs) {
    QLocalSocket verbindung;
    verbindung.connectToServer(ordner_ + QStringLiteral("/verskontor.socket"));
    if (!verbindung.waitForConnected(wartezeitMs)) return false;
    verbindung.write(Anfrage);
    if (!verbindung.waitForBytesWritten(wartezeitMs)) return false;
    while (!verbindung.canReadLine())
        if (!verbindung.waitForReadyRead(wartezeitMs)) return false;
    return verbindung.readLine() == QByteArray(Antwort);
}

} // namespace verskontor::ui
