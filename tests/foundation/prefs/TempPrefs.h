#pragma once
// A preferences store in a fresh temporary folder for one test, closed and removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace molaris_testing {

class TempPrefs {
public:
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "molaris-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        engine::PlayerPrefs::Open(folder);
    }
    ~TempPrefs() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    // Forgets what is in memory and reads the folder again: what a new run of the program would see.
    void Reopen() { engine::PlayerPrefs::Open(folder); }

    std::filesystem::path folder;
};

}  // namespace molaris_testing
