// A private Windows directory for each test, with helpers to put bytes into
// and take bytes out of its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "temporary_folder.h"

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path FilePath(const std::string& name = "control.ini") const {
        return dir_ / name;
    }
    void PutFile(const std::string& bytes, const std::string& name = "control.ini") const;
    std::string FileBytes(const std::string& name = "control.ini") const;

    // GetPrivateProfileStringA on control.ini into a buffer of size bytes.
    std::string ReadString(const char* section, const char* key, const char* fallback = "(none)",
                           unsigned size = 256) const;

    std::optional<support::TemporaryFolder> folder_;
    std::filesystem::path dir_;
};
