#include "script_engine.h"

namespace {

constexpr CHAR kLineFeed = 10;
constexpr CHAR kCarriageReturn = 13;
constexpr CHAR kEndOfFile = 26;

enum class ByteRead { kByte, kEnd };

// One byte per call, as the file is read; a read error ends the file like its end.
ByteRead ReadByte(HFILE file, CHAR& byte) {
    return _lread(file, &byte, 1) == 1 ? ByteRead::kByte : ByteRead::kEnd;
}

}  // namespace

INT ReadScriptLine(HFILE file, LPSTR buffer) {
    int length = 0;
    for (;;) {
        CHAR byte = 0;
        if (ReadByte(file, byte) == ByteRead::kEnd || byte == kEndOfFile) {
            buffer[length] = '\0';
            return 0;
        }
        if (byte == kLineFeed) {
            buffer[length] = '\0';
            return 1;
        }
        if (byte == kCarriageReturn) {
            buffer[length] = '\0';
            CHAR dropped = 0;
            ReadByte(file, dropped);
            return 1;
        }
        if (length == kLineBufferSize - 1) {
            // The buffer is full: the line is cut here and this byte starts the next one.
            buffer[length] = '\0';
            return _llseek(file, -1, FILE_CURRENT) != HFILE_ERROR ? 1 : 0;
        }
        buffer[length++] = byte;
    }
}
