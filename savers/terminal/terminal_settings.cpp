#include "terminal_settings.h"

#include "settings/settings_store.h"

TerminalSettings terminalSettings;

namespace {

UINT ReadUnsigned(TerminalKey key) {
    return ReadIntSetting(terminalKeys[key]);
}

// Only the low byte is stored, into that one field of the font record.
BYTE ReadByte(TerminalKey key) {
    return static_cast<BYTE>(ReadUnsigned(key) & 0xFF);
}

void ReadText(TerminalKey key, LPSTR buffer) {
    ReadTextSetting(terminalKeys[key], buffer);
}

COLORREF ReadColour(TerminalKey key) {
    CHAR text[signedSettingBufferSize];
    ReadText(key, text);
    return static_cast<COLORREF>(ParseSignedSetting(text));
}

void ReadSetting(TerminalKey key) {
    TerminalSettings& s = terminalSettings;
    switch (key) {
        case TERMINAL_FILE_NAME:
            ReadText(key, s.fileName);
            break;
        case TERMINAL_SCROLL_SPEED:
            s.scrollSpeed = ReadUnsigned(key);
            break;
        case TERMINAL_TYPE_SPEED:
            s.typeSpeed = ReadUnsigned(key);
            break;
        case TERMINAL_PROMPT_WAIT:
            s.promptWait = ReadUnsigned(key);
            break;
        case TERMINAL_FONT_NAME:
            ReadText(key, s.font.lfFaceName);
            break;
        case TERMINAL_FONT_HEIGHT:
            // The key holds the character height; the font record asks for it negated.
            s.font.lfHeight = static_cast<LONG>(0u - ReadUnsigned(key));
            break;
        case TERMINAL_FONT_WIDTH:
            s.font.lfWidth = static_cast<LONG>(ReadUnsigned(key));
            break;
        case TERMINAL_FONT_ESCAPEMENT:
            s.font.lfEscapement = static_cast<LONG>(ReadUnsigned(key));
            break;
        case TERMINAL_FONT_ORIENTATION:
            s.font.lfOrientation = static_cast<LONG>(ReadUnsigned(key));
            break;
        case TERMINAL_FONT_WEIGHT:
            s.font.lfWeight = static_cast<LONG>(ReadUnsigned(key));
            break;
        case TERMINAL_ITALIC_FONT:
            s.font.lfItalic = ReadByte(key);
            break;
        case TERMINAL_FONT_CHARSET:
            s.font.lfCharSet = ReadByte(key);
            break;
        case TERMINAL_FONT_OUT_PRECIS:
            s.font.lfOutPrecision = ReadByte(key);
            break;
        case TERMINAL_FONT_CLIP_PRECIS:
            s.font.lfClipPrecision = ReadByte(key);
            break;
        case TERMINAL_FONT_QUALITY:
            s.font.lfQuality = ReadByte(key);
            break;
        case TERMINAL_FONT_FAMILY:
            s.font.lfPitchAndFamily = ReadByte(key);
            break;
        case TERMINAL_FOREGROUND:
            s.foreground = ReadColour(key);
            break;
        case TERMINAL_BACKGROUND:
            s.background = ReadColour(key);
            break;
        case TERMINAL_CLEAR_SCREEN:
            s.clearScreen = static_cast<INT>(ReadUnsigned(key));
            break;
        case TERMINAL_CARET_STYLE:
            s.caretStyle = static_cast<INT>(ReadUnsigned(key));
            break;
        case TERMINAL_KEY_COUNT:
            break;
    }
}

void WriteUnsigned(TerminalKey key, DWORD value) {
    WriteIntSetting(settingsSection, terminalKeys[key].name, static_cast<INT>(value));
}

void WriteText(TerminalKey key, LPCSTR text) {
    WritePrivateProfileStringA(settingsSection, terminalKeys[key].name, text, settingsFile);
}

void WriteColour(TerminalKey key, COLORREF colour) {
    CHAR text[signedSettingBufferSize];
    wsprintfA(text, "%ld", static_cast<LONG>(colour));
    WriteText(key, text);
}

}  // namespace

LONG ParseSignedSetting(LPCSTR text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    DWORD value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10u + static_cast<DWORD>(*p - '0');
    }
    return static_cast<LONG>(negative ? 0u - value : value);
}

void LoadTerminalSettings() {
    for (int key = 0; key < TERMINAL_KEY_COUNT; ++key) {
        ReadSetting(static_cast<TerminalKey>(key));
    }
}

void SaveTerminalSetting(TerminalKey key) {
    const TerminalSettings& s = terminalSettings;
    switch (key) {
        case TERMINAL_FILE_NAME:
            WriteText(key, s.fileName);
            break;
        case TERMINAL_SCROLL_SPEED:
            WriteUnsigned(key, s.scrollSpeed);
            break;
        case TERMINAL_TYPE_SPEED:
            WriteUnsigned(key, s.typeSpeed);
            break;
        case TERMINAL_PROMPT_WAIT:
            WriteUnsigned(key, s.promptWait);
            break;
        case TERMINAL_FONT_NAME:
            WriteText(key, s.font.lfFaceName);
            break;
        case TERMINAL_FONT_HEIGHT:
            WriteUnsigned(key, 0u - static_cast<DWORD>(s.font.lfHeight));
            break;
        case TERMINAL_FONT_WIDTH:
            WriteUnsigned(key, static_cast<DWORD>(s.font.lfWidth));
            break;
        case TERMINAL_FONT_ESCAPEMENT:
            WriteUnsigned(key, static_cast<DWORD>(s.font.lfEscapement));
            break;
        case TERMINAL_FONT_ORIENTATION:
            WriteUnsigned(key, static_cast<DWORD>(s.font.lfOrientation));
            break;
        case TERMINAL_FONT_WEIGHT:
            WriteUnsigned(key, static_cast<DWORD>(s.font.lfWeight));
            break;
        case TERMINAL_ITALIC_FONT:
            WriteUnsigned(key, s.font.lfItalic);
            break;
        case TERMINAL_FONT_CHARSET:
            WriteUnsigned(key, s.font.lfCharSet);
            break;
        case TERMINAL_FONT_OUT_PRECIS:
            WriteUnsigned(key, s.font.lfOutPrecision);
            break;
        case TERMINAL_FONT_CLIP_PRECIS:
            WriteUnsigned(key, s.font.lfClipPrecision);
            break;
        case TERMINAL_FONT_QUALITY:
            WriteUnsigned(key, s.font.lfQuality);
            break;
        case TERMINAL_FONT_FAMILY:
            WriteUnsigned(key, s.font.lfPitchAndFamily);
            break;
        case TERMINAL_FOREGROUND:
            WriteColour(key, s.foreground);
            break;
        case TERMINAL_BACKGROUND:
            WriteColour(key, s.background);
            break;
        case TERMINAL_CLEAR_SCREEN:
            WriteUnsigned(key, static_cast<DWORD>(s.clearScreen));
            break;
        case TERMINAL_CARET_STYLE:
            WriteUnsigned(key, static_cast<DWORD>(s.caretStyle));
            break;
        case TERMINAL_KEY_COUNT:
            break;
    }
}

void SaveTerminalSettings() {
    for (TerminalKey key : terminalWriteOrder) {
        SaveTerminalSetting(key);
    }
}
