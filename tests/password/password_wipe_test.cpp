// No copy of a typed password is left behind in memory that the program frees: this
// program's operator delete looks at each block, while the scan is on, for the typed
// texts as bytes and as the edit's 32-bit characters.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "password/password_file.h"
#include "password_driver.h"
#include "platform/test_api.h"
#include "typing.h"

namespace {

constexpr const char* kRight = "Qz7Wipe9xK";
constexpr const char* kWrong = "Jv4Wrong8mT";
constexpr const char* kNew = "Hn2Fresh5pL";

// The patterns looked for, set before the scan starts; a fixed array, so that the scan
// itself allocates nothing.
constexpr int kMaxPatterns = 8;
struct Pattern {
    std::size_t size = 0;
    unsigned char bytes[64] = {};
};
Pattern patterns[kMaxPatterns];
int patternCount = 0;
std::atomic<bool> scanning{false};
std::atomic<int> found{0};

void AddPattern(const char* text) {
    const std::size_t n = std::strlen(text);
    Pattern& narrow = patterns[patternCount++];
    narrow.size = n;
    std::memcpy(narrow.bytes, text, n);
    Pattern& wide = patterns[patternCount++];
    wide.size = n * sizeof(char32_t);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = static_cast<unsigned char>(text[i]);
        std::memcpy(wide.bytes + i * sizeof c, &c, sizeof c);
    }
}

void Scan(const void* block, std::size_t size) {
    if (block == nullptr || !scanning.load(std::memory_order_relaxed)) {
        return;
    }
    for (int p = 0; p < patternCount; ++p) {
        if (memmem(block, size, patterns[p].bytes, patterns[p].size) != nullptr) {
            found.fetch_add(1);
        }
    }
}

void StartScanning() {
    found = 0;
    scanning = true;
}

int StopScanning() {
    scanning = false;
    return found;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size != 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

namespace {

void Release(void* block) {
    Scan(block, block != nullptr ? malloc_usable_size(block) : 0);
    std::free(block);
}

}  // namespace

void operator delete(void* block) noexcept {
    Release(block);
}

void operator delete[](void* block) noexcept {
    Release(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace password_test {
namespace {

class Wipe : public PasswordTest {
  protected:
    void SetUp() override {
        PasswordTest::SetUp();
        patternCount = 0;
        for (const char* text : {kRight, kWrong, kNew}) {
            AddPattern(text);
        }
    }
};

TEST_F(Wipe, TheScanFindsATextFreedWithoutWiping) {
    StartScanning();
    {
        std::string copy(kRight);
        copy += "padding past the short-string buffer";
    }
    EXPECT_EQ(StopScanning(), 1);
}

TEST_F(Wipe, NoFreedBlockHoldsATypedPassword) {
    ASSERT_TRUE(plat::password::StorePassword(kRight));
    StartScanning();
    const BOOL refused = Verify(nullptr, {[](HWND) { support::TypeText(kWrong); },
                                          [](HWND) { plat::test::PressKey(VK_RETURN); },
                                          [](HWND) { plat::test::PressKey(VK_RETURN); }});
    const BOOL accepted = Verify(nullptr, {[](HWND) { support::TypeText(kRight); },
                                           // Moved over and partly erased, as users do.
                                           [](HWND) {
                                               plat::test::PressKey(VK_HOME);
                                               plat::test::PressKey(VK_DELETE);
                                               support::TypeText("Q");
                                               plat::test::PressKey(VK_RETURN);
                                           }});
    const DWORD changed = Change({[](HWND) {
        support::TypeText(kRight);
        plat::test::PressKey(VK_TAB);
        support::TypeText(kNew);
        plat::test::PressKey(VK_TAB);
        support::TypeText(kNew);
        plat::test::PressKey(VK_RETURN);
    }});
    EXPECT_EQ(StopScanning(), 0);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(changed, static_cast<DWORD>(ERROR_SUCCESS));
}

}  // namespace
}  // namespace password_test
