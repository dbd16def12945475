// Resource and control ids of the gravwell saver, shared by its .rc and its code.
#pragma once

#define IDI_SINK 100
#define IDI_SOURCE 101
#define IDD_CONFIGURE 2003

#define IDC_INTERVAL 1000
#define IDC_NUMBER 1002
#define IDC_SINK_STYLE 1004
#define IDC_SOURCE_STYLE 1005
#define IDC_RANDOM_STYLE 1006
#define IDC_CENTER_LOCATION 1007
#define IDC_RANDOM_LOCATION 1008
#define IDC_SMALL_SIZE 1010
#define IDC_MEDIUM_SIZE 1011
#define IDC_LARGE_SIZE 1012
#define IDC_RANDOM_SIZE 1013
#define IDC_SHOW 1014
#define IDC_CYCLE 1015
#define IDC_CLEAR 1016
#define IDC_CIRCLATION 1017
