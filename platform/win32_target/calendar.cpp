// Calendar time on Windows: the C library's.
#include "platform/calendar.h"

#include <ctime>

DWORD CalendarSeconds(void) {
    return static_cast<DWORD>(std::time(nullptr));
}
