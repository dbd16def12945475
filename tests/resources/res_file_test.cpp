#include <gtest/gtest.h>

#include <string>

#include "res_builder.h"
#include "resources/resource_file.h"

namespace res = plat::resources;
using restest::Ord;
using restest::ResBuilder;
using restest::Str;

namespace {

std::vector<std::uint8_t> Data(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string Text(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Three records whose ids and data have odd lengths, so that every record after the first
// starts only after padding.
std::vector<std::uint8_t> ThreeRecords() {
    return ResBuilder()
        .Add(Ord(10), Ord(300), Data("abc"))
        .Add(Str(u"ODD"), Ord(7), Data("defgh"))
        .Add(Ord(10), Str(u"NAME"), Data("x"), 0x0411)
        .Bytes();
}

}  // namespace

TEST(ResFile, ReadsOrdinalAndStringIdsAcrossPadding) {
    const auto bytes = ThreeRecords();
    const auto entries = res::ParseResFile(bytes);
    ASSERT_EQ(entries.size(), 3u);  // the empty lead record is not an entry

    EXPECT_EQ(entries[0].type, res::ResourceId{WORD{10}});
    EXPECT_EQ(entries[0].name, res::ResourceId{WORD{300}});
    EXPECT_EQ(Text(entries[0].data), "abc");

    EXPECT_EQ(entries[1].type, res::ResourceId{std::u16string(u"ODD")});
    EXPECT_EQ(entries[1].name, res::ResourceId{WORD{7}});
    EXPECT_EQ(Text(entries[1].data), "defgh");

    EXPECT_EQ(entries[2].name, res::ResourceId{std::u16string(u"NAME")});
    EXPECT_EQ(entries[2].language, 0x0411);
    EXPECT_EQ(Text(entries[2].data), "x");
}

TEST(ResFile, FindsByTypeAndNameWithoutCaseForStrings) {
    const auto bytes = ThreeRecords();
    const auto entries = res::ParseResFile(bytes);
    struct Case {
        const char* type;
        const char* name;
        const char* expected;  // null: not found
    };
    const Case cases[] = {
        {MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(300), "abc"},
        {MAKEINTRESOURCEA(10), "#300", "abc"},
        {"odd", MAKEINTRESOURCEA(7), "defgh"},
        {"#10", "Name", "x"},
        {MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(7), nullptr},  // right name, wrong type
        {"ODD", MAKEINTRESOURCEA(300), nullptr},
        {MAKEINTRESOURCEA(10), "NAM", nullptr},
        {MAKEINTRESOURCEA(10), "NAMES", nullptr},
    };
    for (const auto& c : cases) {
        const auto found =
            res::FindIn(entries, *res::IdFromWin32(c.type), *res::IdFromWin32(c.name));
        if (c.expected == nullptr) {
            EXPECT_FALSE(found.has_value());
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(Text(*found), c.expected);
        }
    }
}

TEST(ResFile, IdFromWin32TakesOrdinalsHashNumbersAndNames) {
    EXPECT_FALSE(res::IdFromWin32(nullptr).has_value());
    EXPECT_EQ(*res::IdFromWin32(MAKEINTRESOURCEA(2003)), res::ResourceId{WORD{2003}});
    EXPECT_EQ(*res::IdFromWin32("#2003"), res::ResourceId{WORD{2003}});
    EXPECT_EQ(*res::IdFromWin32("Dlg"), res::ResourceId{std::u16string(u"Dlg")});
}

TEST(ResFile, CutShortKeepsTheWholeRecordsBeforeTheCut) {
    const auto bytes = ThreeRecords();
    // Offsets of the records: the lead record is 32 bytes; "abc" with ordinal ids has a
    // 32-byte header and 4 bytes of data; "ODD"/7 has 8 + 8 + 4 + 16 = 36 and 8 bytes.
    const std::size_t second = 32 + 32 + 4;
    const std::size_t third = second + 36 + 8;
    struct Case {
        std::size_t length;
        std::size_t entries;
    };
    const Case cases[] = {
        {0, 0},
        {3, 0},
        {31, 0},
        {32, 0},
        {32 + 8, 0},
        {32 + 34, 0},  // "abc" ends at 67
        {32 + 35, 1},  // the last record needs no padding
        {second, 1},
        {second + 20, 1},
        {second + 36 + 4, 1},  // "defgh" ends at 109
        {second + 36 + 5, 2},
        {third, 2},
        {third + 10, 2},
        {bytes.size() - 4, 2},
        {bytes.size() - 3, 3},
        {bytes.size(), 3},
    };
    for (const auto& c : cases) {
        const std::span<const std::uint8_t> cut(bytes.data(), c.length);
        EXPECT_EQ(res::ParseResFile(cut).size(), c.entries) << "cut at " << c.length;
    }
}

TEST(ResFile, RecordsThatDoNotFitEndTheParse) {
    auto huge = ResBuilder().Add(Ord(10), Ord(1), Data("abcd")).Bytes();
    huge[32] = 0xFF;  // DataSize of the record after the lead one: far past the end
    huge[33] = 0xFF;
    huge[34] = 0xFF;
    huge[35] = 0x7F;
    EXPECT_TRUE(res::ParseResFile(huge).empty());

    auto smallHeader = ResBuilder().Add(Ord(10), Ord(1), Data("abcd")).Bytes();
    smallHeader[36] = 20;  // HeaderSize holds the ids but not the fixed fields after them
    EXPECT_TRUE(res::ParseResFile(smallHeader).empty());

    auto zeroHeader = ResBuilder().Bytes();
    zeroHeader[4] = 0;  // HeaderSize 0 would never move on: it must stop, not loop
    EXPECT_TRUE(res::ParseResFile(zeroHeader).empty());

    auto unterminated = ResBuilder().Add(Str(u"AB"), Ord(1), {}).Bytes();
    // The type string runs to the end of its header without a terminating zero.
    for (std::size_t at = 32 + 8; at < unterminated.size(); at += 2) {
        unterminated[at] = 'A';
        unterminated[at + 1] = 0;
    }
    EXPECT_TRUE(res::ParseResFile(unterminated).empty());
}
