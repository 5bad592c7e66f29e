#pragma once
// A preferences store in a fresh temporary folder for one test or benchmark run, closed and removed
// afterwards.

#include <filesystem>

namespace molaris_testing {

class TempPrefs {
public:
    TempPrefs();
    ~TempPrefs();
    TempPrefs(const TempPrefs&) = delete;
    TempPrefs& operator=(const TempPrefs&) = delete;

    // Forgets what is in memory and reads the folder again: what a new run of the program would see.
    void Reopen();

    std::filesystem::path folder;
};

}  // namespace molaris_testing
