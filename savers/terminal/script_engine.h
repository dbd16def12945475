// The script reader and typing engine of the terminal saver: its state, one per process, and
// the routines that read a line and put text onto the saver window.
#pragma once

#include <cstdint>

#include "win32.h"

enum TypingState {
    kIdle = 0,        // no file: nothing runs
    kAwaitLine = 1,   // the line timer takes the next line
    kTyping = 2,      // the type timer types the next byte of the line
    kPromptWait = 3,  // the prompt timer ends the pause after a prompt line
};

// Timer ids of the saver window.
constexpr UINT_PTR kLineTimer = 1;
constexpr UINT_PTR kTypeTimer = 2;
constexpr UINT_PTR kPromptTimer = 3;

// A line holds at most this many bytes of text and its terminating zero.
constexpr int kLineBufferSize = 256;

extern HFILE scriptFile;  // 0 until an open is tried, HFILE_ERROR after a failed one
extern CHAR lineBuffer[kLineBufferSize];
extern const CHAR* typingCursor;
extern INT typingState;
extern HFONT textFont;
extern INT textX;
extern INT textY;
extern INT caretOffset;

// Reads the next line into buffer (kLineBufferSize bytes), zero-terminated: 1 for a line
// ended by LF or CR or cut at kLineBufferSize - 1 bytes, whose rest is the next line; 0 at the
// end of the file (its end, byte 26 or a read error), buffer then holding what was read.
INT ReadScriptLine(HFILE file, LPSTR buffer);
void StartNewLine(HWND window);
// The caret's top for the text position: textY + caretOffset.
INT CaretTop();
void TypeCharacter(HWND window, CHAR byte);
void ShowText(HWND window, LPCSTR text, BOOL endLine);

// Positions and sizes from a font height that the file may set to any value stay within int.
inline INT ClampToInt(LONGLONG value) {
    return static_cast<INT>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}
