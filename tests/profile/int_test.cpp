// GetPrivateProfileIntA on texts of every shape.
#include <string>

#include "profile_fixture.h"
#include "w32/profile.h"

namespace {

using IntTest = ProfileTest;

struct IntCase {
    const char* text;
    UINT value;
};

TEST_F(IntTest, TextsConvertBySignDigitsAndWrap) {
    const IntCase cases[] = {
        {"0", 0u},
        {"1", 1u},
        {"60000", 60000u},
        {"4294967295", 4294967295u},
        {"-1", 4294967295u},
        {"4294967296", 0u},
        {"4294967297", 1u},
        {"99999999999", 1215752191u},
        {"2147483648", 2147483648u},
        {"-2147483648", 2147483648u},
        {"+7", 7u},
        {"007", 7u},
        {"42A9", 42u},
        {"12 34", 12u},
        {"1e3", 1u},
        {"0x10", 16u},
        {"0X1f", 0u},
        {"0x7fffffff", 2147483647u},
        {"0xFFFFFFFF1", 0xFFFFFFF1u},
        {"-0x10", 0xFFFFFFF0u},
        {"0x", 0u},
        {"0xg", 0u},
        {"x10", 0u},
        {"--1", 0u},
        {"+-1", 0u},
        {"- 1", 0u},
        {"abc", 0u},
        {"", 0u},
        {"  12  ", 12u},
        {"\"33\"", 33u},
        {"'-2'", 4294967294u},
    };
    for (const IntCase& c : cases) {
        PutFile(std::string("[]\r\nValue=") + c.text + "\r\n");
        EXPECT_EQ(GetPrivateProfileIntA("", "Value", 555, "control.ini"), c.value)
            << "\"" << c.text << "\"";
    }
}

TEST_F(IntTest, ValueWithNoDigitGivesZeroNotTheDefault) {
    PutFile("[]\r\nValue=\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("", "Value", 555, "control.ini"), 0u);
}

TEST_F(IntTest, NullSectionOrKeyGivesTheDefault) {
    PutFile("[]\r\nValue=3\r\n");
    EXPECT_EQ(GetPrivateProfileIntA(nullptr, "Value", 9, "control.ini"), 9u);
    EXPECT_EQ(GetPrivateProfileIntA("", nullptr, 9, "control.ini"), 9u);
}

}  // namespace
