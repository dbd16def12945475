// A batch of profile calls on Windows: the system's profile calls are left as they are.
#include "platform/profile_batch.h"

BOOL BeginProfileBatch(LPCSTR) {
    return TRUE;
}

BOOL EndProfileBatch(void) {
    return TRUE;
}
