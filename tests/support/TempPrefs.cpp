/*
 * Each instance points the process-wide PlayerPrefs at its own new directory, so two live at once
 * would share one store.
 */
#include "tests/support/TempPrefs.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"

namespace molaris_testing {

TempPrefs::TempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "molaris-prefs-XXXXXX").string();
    // Replaces the X's in place, so pattern names the real folder only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    engine::PlayerPrefs::Open(folder);
}

TempPrefs::~TempPrefs() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ec);
}

void TempPrefs::Reopen() {
    engine::PlayerPrefs::Open(folder);
}

}  // namespace molaris_testing
