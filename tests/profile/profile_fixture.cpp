#include "profile_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "w32/profile.h"

void ProfileTest::SetUp() {
    folder_.emplace("profile-test");
    dir_ = folder_->Path();
    setenv("SAVER_WINDIR", dir_.c_str(), 1);
    unsetenv("SAVER_CODEPAGE");
}

void ProfileTest::TearDown() {
    folder_.reset();
    unsetenv("SAVER_WINDIR");
    unsetenv("SAVER_CODEPAGE");
}

void ProfileTest::PutFile(const std::string& bytes, const std::string& name) const {
    std::ofstream out(FilePath(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
}

std::string ProfileTest::FileBytes(const std::string& name) const {
    std::ifstream in(FilePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ProfileTest::ReadString(const char* section, const char* key, const char* fallback,
                                    unsigned size) const {
    std::vector<char> buffer(size + 1, '#');
    const DWORD length =
        GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, "control.ini");
    EXPECT_LT(length, size);
    return std::string(buffer.data(), length);
}
