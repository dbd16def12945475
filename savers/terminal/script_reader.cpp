#include "script_engine.h"

namespace {

constexpr CHAR kLineFeed = 10;
constexpr CHAR kCarriageReturn = 13;
constexpr CHAR kEndOfFile = 26;
// The most bytes of the file that one line can take: its text up to the cut, its end and the
// byte that a CR drops.
constexpr UINT kMostLineBytes = kLineBufferSize + 1;

}  // namespace

// One read takes what the longest line could use; the bytes read beyond the line are given
// back by moving the file's position to where the next line starts, so that the position is
// where the byte-by-byte reading would leave it (the saver rewinds with _llseek). A read error
// ends the file like its end.
INT ReadScriptLine(HFILE file, LPSTR buffer) {
    CHAR bytes[kMostLineBytes];
    const UINT got = _lread(file, bytes, kMostLineBytes);
    const UINT count = got == static_cast<UINT>(HFILE_ERROR) ? 0 : got;
    UINT used = 0;
    int length = 0;
    INT result = 0;
    for (;;) {
        if (used == count) {
            break;  // the file's end
        }
        const CHAR byte = bytes[used++];
        if (byte == kEndOfFile) {
            break;
        }
        if (byte == kLineFeed) {
            result = 1;
            break;
        }
        if (byte == kCarriageReturn) {
            used += used < count ? 1 : 0;  // the byte after it is dropped, when there is one
            result = 1;
            break;
        }
        if (length == kLineBufferSize - 1) {
            // The buffer is full: the line is cut here and this byte starts the next one.
            --used;
            result = 1;
            break;
        }
        buffer[length++] = byte;
    }
    buffer[length] = '\0';
    if (used < count && _llseek(file, static_cast<LONG>(used) - static_cast<LONG>(count),
                                FILE_CURRENT) == HFILE_ERROR) {
        return 0;
    }
    return result;
}
