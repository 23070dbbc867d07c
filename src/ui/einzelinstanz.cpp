#include "einzelinstanz.h"

#include <QDir>
#include <QStandardPaths>

namespace verskontor::ui {

Einzelinstanz::Einzelinstanz() {
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty()) ordner = QDir::tempPath();
    sperre_ = std::make_unique<QLockFile>(ordner + QStringLiteral("/verskontor.lock"));
    // A running copy holds its lock for ever; only a dead one's lock may be taken over.
    sperre_->setStaleLockTime(0);
}

bool Einzelinstanz::Erhalten() {
    return sperre_->tryLock(0);
}

} // namespace verskontor::ui
