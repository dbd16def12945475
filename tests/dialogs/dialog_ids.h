// Ids of the test dialogs and their controls.
#define IDD_LAYOUT 100
#define IDD_EDITS 101
#define IDD_MISSING 199
#define IDC_NAME 10
#define IDC_ALPHA 21
#define IDC_BETA 22
#define IDC_GAMMA 23
#define IDC_CHECK 30
#define IDC_FIXED 40
#define IDC_SCROLLING 41
#define IDD_JAPANESE 102
#define IDC_SIZE_LABEL 50
#define IDC_SIZE 51
#define IDD_BROKEN 103
#define IDD_LISTS 104
#define IDC_LIST 60
