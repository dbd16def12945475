// What a backend keeps on a window record: it goes with the window, at its replacement and
// at the reset, is there while the window's destruction messages run, and a foreign window
// takes none.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "message_log.h"
#include "platform/test_api.h"
#include "windowing/backend_view.h"

namespace {

using namespace support;
using plat::windowing::BackendData;
using plat::windowing::BackendDataOf;
using plat::windowing::SetBackendData;

// Counts its own destruction.
struct Counted : BackendData {
    // The counter is held by reference, so the test's int must outlive the record that owns this
    // object. The counters are therefore declared before Give is called.
    explicit Counted(int& gone) : gone(gone) {}
    ~Counted() override { ++gone; }
    int& gone;
};

class BackendDataTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLayer(); }

    // Ownership moves into SetBackendData. The raw pointer that comes back serves only for
    // comparison, and it is null where the window takes no data. Either way the counter tells when
    // the object was destroyed.
    BackendData* Give(HWND window, int& gone) {
        return SetBackendData(window, std::make_unique<Counted>(gone));
    }
};

TEST_F(BackendDataTest, GoesWithTheWindowAndItsChildren) {
    HWND top = MakePopup(0, 0, 40, 30, WS_VISIBLE);
    HWND child = MakeChild(top, 5, 5, 10, 10);
    int topGone = 0;
    int childGone = 0;
    BackendData* kept = Give(top, topGone);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(Give(child, childGone), nullptr);
    EXPECT_EQ(BackendDataOf(top), kept);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_EQ(topGone, 1);
    EXPECT_EQ(childGone, 1);
    EXPECT_EQ(BackendDataOf(top), nullptr);
    EXPECT_EQ(BackendDataOf(child), nullptr);
}

TEST_F(BackendDataTest, IsThereWhileTheDestructionMessagesRun) {
    HWND top = MakePopup(0, 0, 40, 30, WS_VISIBLE);
    int gone = 0;
    BackendData* kept = Give(top, gone);
    BackendData* seenAtDestroy = nullptr;
    BackendData* seenAtNcDestroy = nullptr;
    // The lambda writes to this test's locals by reference. That works because both messages
    // arrive inside the DestroyWindow call below, while the locals are alive.
    SetAnswer([&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY) {
            seenAtDestroy = BackendDataOf(window);
        } else if (message == WM_NCDESTROY) {
            seenAtNcDestroy = BackendDataOf(window);
        }
        return false;
    });
    DestroyWindow(top);
    EXPECT_EQ(seenAtDestroy, kept);
    EXPECT_EQ(seenAtNcDestroy, kept);
    EXPECT_EQ(gone, 1);
}

TEST_F(BackendDataTest, AReplacementOrNullDropsWhatWasKept) {
    HWND top = MakePopup(0, 0, 40, 30);
    int first = 0;
    int second = 0;
    Give(top, first);
    BackendData* now = Give(top, second);
    // Only the first object is gone here. The second stays until the null below replaces it, which
    // is why each has its own counter.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(BackendDataOf(top), now);
    EXPECT_EQ(SetBackendData(top, nullptr), nullptr);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(BackendDataOf(top), nullptr);
}

TEST_F(BackendDataTest, TheResetDropsWhatLiveWindowsKept) {
    HWND top = MakePopup(0, 0, 40, 30, WS_VISIBLE);
    int gone = 0;
    Give(top, gone);
    // The window is still alive at this point, so the count can only come from the reset and not
    // from a DestroyWindow.
    plat::test::Reset();
    EXPECT_EQ(gone, 1);
}

TEST_F(BackendDataTest, AForeignOrUnknownWindowTakesNoneAndTheDataGoesAtOnce) {
    HWND foreign = plat::test::CreateForeignWindow("Host", "Host", RECT{0, 0, 50, 50});
    HWND unknown = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFFFFF0));
    for (HWND window : {foreign, unknown, static_cast<HWND>(nullptr)}) {
        // A fresh counter on each pass, so a count of 1 shows that this very refusal destroyed the
        // object, and did so exactly once.
        int gone = 0;
        EXPECT_EQ(Give(window, gone), nullptr);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(BackendDataOf(window), nullptr);
    }
}

}  // namespace
