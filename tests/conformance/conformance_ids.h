// Resource ids of the conformance program.
#pragma once

#define IDI_SINK 100
#define IDI_SOURCE 101
#define IDD_KEYS 200
#define IDD_UNITS 201
#define IDC_NAME 101
#define IDC_ONE 102
#define IDC_TWO 103
#define IDC_THREE 104
#define IDC_CHECK 105
#define IDC_NUMBER 106
