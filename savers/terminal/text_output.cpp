#include "script_engine.h"
#include "terminal_settings.h"

namespace {

// Draws count bytes at the text position in the text colour over what is there, and moves the
// text position and the caret past them.
void DrawAndAdvance(HWND window, LPCSTR text, int count) {
    HDC dc = GetDC(window);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, terminalSettings.foreground);
    HGDIOBJ previous = SelectObject(dc, textFont);
    HideCaret(window);
    TextOutA(dc, textX, textY, text, count);
    ShowCaret(window);
    SIZE extent = {};
    GetTextExtentPointA(dc, text, count, &extent);
    textX += extent.cx;
    SetCaretPos(textX, CaretTop());
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
}

}  // namespace

INT CaretTop() {
    return ClampToInt(static_cast<LONGLONG>(textY) + caretOffset);
}

void StartNewLine(HWND window) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, textFont);
    SIZE blank = {};
    GetTextExtentPointA(dc, " ", 1, &blank);
    const INT lineHeight = blank.cy;
    textX = 0;
    textY += lineHeight;
    SetCaretPos(0, CaretTop());
    RECT client = {};
    GetClientRect(window, &client);
    const INT bottom = client.bottom - lineHeight;
    if (textY >= bottom) {
        ScrollWindow(window, 0, -lineHeight, nullptr, nullptr);
        textY = bottom;
    }
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
}

void TypeCharacter(HWND window, CHAR byte) {
    DrawAndAdvance(window, &byte, 1);
}

void ShowText(HWND window, LPCSTR text, BOOL endLine) {
    DrawAndAdvance(window, text, lstrlenA(text));
    if (endLine) {
        StartNewLine(window);
    }
}
