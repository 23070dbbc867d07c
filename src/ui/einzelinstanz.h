#pragma once
// Only one copy of the tool runs at a time: a lock file in the user's runtime folder is
// held for the whole run. A lock left behind by a killed copy is taken over.

#include <QLockFile>

#include <memory>

namespace verskontor::ui {

class Einzelinstanz {
public:
    Einzelinstanz();
    // True when this copy holds the lock; false when another running copy has it.
    bool Erhalten();

private:
    std::unique_ptr<QLockFile> sperre_;
};

} // namespace verskontor::ui
