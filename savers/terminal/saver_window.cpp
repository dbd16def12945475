#include "saver_module.h"
#include "script_engine.h"
#include "settings/settings_store.h"
#include "terminal_settings.h"

HFILE scriptFile;
CHAR lineBuffer[kLineBufferSize];
const CHAR* typingCursor;
INT typingState;
HFONT textFont;
INT textX;
INT textY;
INT caretOffset;

namespace {

constexpr CHAR kOutputLine = '!';
constexpr CHAR kPromptLine = '?';

struct CaretShape {
    INT width;
    INT height;
    INT offset;
};

// The caret follows the font's height, which the font record holds negated. Computed in 64 bits
// so that no height read from the file overflows.
CaretShape CaretShapeFor(INT style, LONG height) {
    const LONGLONG h = height;
    const INT magnitude = ClampToInt(h < 0 ? -h : h);
    const INT crossWidth = ClampToInt((-3 * h) / 4);
    switch (style) {
        case kVerticalLineCaret:
            return {1, magnitude, 0};
        case kHorizontalLineCaret:
            return {crossWidth, 1, ClampToInt(-h - 1)};
        case kBlockCaret:
            return {crossWidth, magnitude, 0};
        default:
            return {0, 0, 0};
    }
}

void CreateTerminal(HWND window) {
    LoadTerminalSettings();
    textX = 0;
    textY = 0;
    typingState = kIdle;
    scriptFile = 0;
    const CaretShape caret =
        CaretShapeFor(terminalSettings.caretStyle, terminalSettings.font.lfHeight);
    caretOffset = caret.offset;
    CreateCaret(window, nullptr, caret.width, caret.height);
    SetCaretPos(textX, CaretTop());
    ShowCaret(window);
    textFont = CreateFontIndirectA(&terminalSettings.font);
    if (terminalSettings.fileName[0] == '\0') {
        return;
    }
    scriptFile = _lopen(terminalSettings.fileName, OF_READ);
    if (scriptFile == HFILE_ERROR) {
        return;
    }
    SetTimer(window, kLineTimer, terminalSettings.scrollSpeed, nullptr);
    SetTimer(window, kTypeTimer, terminalSettings.typeSpeed, nullptr);
    SetTimer(window, kPromptTimer, terminalSettings.promptWait, nullptr);
    typingState = kAwaitLine;
}

// At the end of the file the next tick starts again with its first line, on a cleared window
// when asked: the erase of the next paint fills it with the background.
void StartOver(HWND window) {
    _llseek(scriptFile, 0, FILE_BEGIN);
    if (terminalSettings.clearScreen != 0) {
        textY = 0;
        textX = 0;
        SetCaretPos(0, caretOffset);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void TakeLine(HWND window) {
    if (ReadScriptLine(scriptFile, lineBuffer) == 0) {
        StartOver(window);
        return;
    }
    typingCursor = lineBuffer;
    switch (lineBuffer[0]) {
        case '\0':
            StartNewLine(window);
            break;
        case kOutputLine:
            ShowText(window, lineBuffer + 1, TRUE);
            break;
        case kPromptLine:
            ShowText(window, lineBuffer + 1, FALSE);
            typingState = kPromptWait;
            break;
        default:
            typingState = kTyping;
            break;
    }
}

void TypeNext(HWND window) {
    const CHAR byte = *typingCursor++;
    TypeCharacter(window, byte);
    if (*typingCursor == '\0') {
        StartNewLine(window);
        typingState = kAwaitLine;
    }
}

void Tick(HWND window, WPARAM timer) {
    if (timer == kLineTimer && typingState == kAwaitLine) {
        TakeLine(window);
    } else if (timer == kTypeTimer && typingState == kTyping) {
        TypeNext(window);
    } else if (timer == kPromptTimer && typingState == kPromptWait) {
        typingState = kAwaitLine;
    }
}

void EraseBackground(HWND window, HDC dc) {
    HBRUSH brush = CreateSolidBrush(terminalSettings.background);
    RECT client = {};
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
}

// The handles are cleared once released, so that a later window of the process starts afresh.
void DestroyTerminal(HWND window) {
    if (scriptFile != 0 && scriptFile != HFILE_ERROR) {
        _lclose(scriptFile);
    }
    scriptFile = 0;
    KillTimer(window, kLineTimer);
    KillTimer(window, kTypeTimer);
    KillTimer(window, kPromptTimer);
    DeleteObject(textFont);
    textFont = nullptr;
    DestroyCaret();
    WriteBackMissingSettings(terminalKeys, terminalWriteOrder, SaveTerminalSetting);
}

}  // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateTerminal(window);
            break;
        case WM_TIMER:
            Tick(window, wParam);
            break;
        case WM_ERASEBKGND:
            EraseBackground(window, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DESTROY:
            DestroyTerminal(window);
            break;
        default:
            break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
