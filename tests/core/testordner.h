#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it when
// the object goes. Header-only, for the tests of every layer.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace verskontor::test {

class TestOrdner {
public:
    TestOrdner() {
        std::string muster =
            (std::filesystem::temp_directory_path() / "verskontor-test-XXXXXX").string();
        if (char* name = ::mkdtemp(muster.data())) pfad_ = name;
    }
    ~TestOrdner() {
        std::error_code fehler;
        if (!pfad_.empty()) std::filesystem::remove_all(pfad_, fehler);
    }
    TestOrdner(const TestOrdner&) = delete;
    TestOrdner& operator=(const TestOrdner&) = delete;

    const std::filesystem::path& Pfad() const { return pfad_; }
    std::filesystem::path operator/(const std::filesystem::path& teil) const {
        return pfad_ / teil;
    }

    // Writes a file below the folder, creating the folders on the way; returns its path.
    std::filesystem::path Datei(const std::filesystem::path& name, std::string_view inhalt) const {
        auto datei = pfad_ / name;
        std::filesystem::create_directories(datei.parent_path());
        std::ofstream(datei, std::ios::binary)
            .write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
        return datei;
    }

private:
    std::filesystem::path pfad_;
};

} // namespace verskontor::test
