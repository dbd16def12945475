// GetDlgItemInt's conversion of odd texts: blanks before the number, a sign (a minus only
// when signed), the digits up to the first other character, 32-bit range checks.
#include <gtest/gtest.h>

#include <string>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "dialogs/dialog_int.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

struct IntCase {
    std::string text;
    UINT unsignedValue;
    bool unsignedOk;
    int signedValue;
    bool signedOk;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c) {
    return out << '"' << c.text << '"';
}

class DialogIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(DialogIntTest, ConvertsTheLeadingNumber) {
    const IntCase& c = GetParam();
    const plat::dialogs::DialogInt u = plat::dialogs::ParseDialogInt(c.text, false);
    EXPECT_EQ(u.value, c.unsignedValue);
    EXPECT_EQ(u.translated, c.unsignedOk);
    const plat::dialogs::DialogInt s = plat::dialogs::ParseDialogInt(c.text, true);
    EXPECT_EQ(static_cast<int>(s.value), c.signedValue);
    EXPECT_EQ(s.translated, c.signedOk);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DialogIntTest,
    ::testing::Values(IntCase{"", 0, false, 0, false}, IntCase{" ", 0, false, 0, false},
                      IntCase{"\t", 0, false, 0, false}, IntCase{"42", 42, true, 42, true},
                      IntCase{"  42", 42, true, 42, true}, IntCase{"\t42", 42, true, 42, true},
                      IntCase{"42 ", 42, true, 42, true}, IntCase{"42abc", 42, true, 42, true},
                      IntCase{"12a3", 12, true, 12, true}, IntCase{"1 2", 1, true, 1, true},
                      IntCase{"abc", 0, false, 0, false}, IntCase{"+42", 42, true, 42, true},
                      // A minus fails an unsigned read: such a text is no unsigned number.
                      IntCase{"-42", 0, false, -42, true}, IntCase{" -42", 0, false, -42, true},
                      IntCase{"-5", 0, false, -5, true}, IntCase{"- 42", 0, false, 0, false},
                      IntCase{"+-1", 0, false, 0, false}, IntCase{"0", 0, true, 0, true},
                      IntCase{"-0", 0, false, 0, true}, IntCase{"007", 7, true, 7, true},
                      IntCase{"0x10", 0, true, 0, true},
                      // Overflow fails; a signed value must lie strictly inside the range.
                      IntCase{"4294967295", 4294967295u, true, 0, false},
                      IntCase{"4294967295 ", 4294967295u, true, 0, false},
                      IntCase{"4294967296", 0, false, 0, false},
                      IntCase{"99999999999", 0, false, 0, false},
                      IntCase{"2147483646", 2147483646u, true, 2147483646, true},
                      IntCase{"2147483647", 2147483647u, true, 0, false},
                      IntCase{"2147483648", 2147483648u, true, 0, false},
                      IntCase{"-2147483647", 0, false, -2147483647, true},
                      IntCase{"-2147483648", 0, false, 0, false},
                      IntCase{"-2147483649", 0, false, 0, false}));

TEST(GetDlgItemInt, ReadsTheControlAndReportsTheFlag) {
    plat::test::Reset();
    UINT value = 7;
    BOOL ok = 7;
    UINT bad = 7;
    BOOL badOk = 7;
    BOOL missingOk = 7;
    UINT missing = 7;
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  SetDlgItemTextA(dialog, IDC_NAME, " 15x");
                  value = GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
                  SetDlgItemTextA(dialog, IDC_NAME, "x15");
                  bad = GetDlgItemInt(dialog, IDC_NAME, &badOk, FALSE);
                  missing = GetDlgItemInt(dialog, 999, &missingOk, TRUE);
                  EndDialog(dialog, 0);
              }});
    EXPECT_EQ(value, 15u);
    EXPECT_EQ(ok, TRUE);
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(badOk, FALSE);
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(missingOk, FALSE);
}

TEST(SetDlgItemInt, WritesSignedAndUnsignedDecimal) {
    plat::test::Reset();
    char asUnsigned[16] = {};
    char asSigned[16] = {};
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-5), FALSE);
                  GetDlgItemTextA(dialog, IDC_NAME, asUnsigned, sizeof asUnsigned);
                  SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-5), TRUE);
                  GetDlgItemTextA(dialog, IDC_NAME, asSigned, sizeof asSigned);
                  EndDialog(dialog, 0);
              }});
    EXPECT_STREQ(asUnsigned, "4294967291");
    EXPECT_STREQ(asSigned, "-5");
}

}  // namespace
}  // namespace dialog_test
