#include "dialogs/dialog_template.h"

#include "resources/byte_reader.h"

namespace plat::dialogs {
namespace {

constexpr DWORD kSetFont = 0x0040;  // DS_SETFONT
constexpr WORD kOrdinalMark = 0xFFFF;

class Cursor {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

    bool ok() const { return ok_; }
    void AlignTo4() { offset_ = (offset_ + 3) & ~static_cast<std::size_t>(3); }
    WORD Word() { return Take(reader_.U16(offset_), 2); }
    DWORD Dword() { return Take(reader_.U32(offset_), 4); }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte() { return static_cast<BYTE>(Take(reader_.U8(offset_), 1)); }

    std::u16string String() {
        std::u16string text;
        while (ok_) {
            const WORD unit = Word();
            if (!ok_ || unit == 0) {
                break;
            }
            text.push_back(static_cast<char16_t>(unit));
        }
        return text;
    }

    NameOrOrdinal Field() {
        NameOrOrdinal field;
        const auto first = reader_.U16(offset_);
        if (first == kOrdinalMark) {
            Word();
            field.ordinal = Word();
        } else {
            field.name = String();
        }
        return field;
    }

    std::vector<std::uint8_t> Bytes(std::size_t count) {
        const auto span = reader_.Sub(offset_, count);
        if (!span) {
            ok_ = false;
            return {};
        }
        offset_ += count;
        return {span->begin(), span->end()};
    }

  private:
    template <typename T>
    T Take(const std::optional<T>& value, std::size_t size) {
        if (!value) {
            ok_ = false;
            return T{};
        }
        offset_ += size;
        return *value;
    }

    resources::ByteReader reader_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

void ReadHeaderTail(Cursor& in, DialogTemplate& t, bool extended) {
    t.x = in.Short();
    t.y = in.Short();
    t.cx = in.Short();
    t.cy = in.Short();
    t.menu = in.Field();
    t.windowClass = in.Field();
    t.title = in.String();
    if ((t.style & kSetFont) != 0) {
        t.hasFont = true;
        t.pointSize = in.Word();
        if (extended) {
            t.weight = in.Word();
            t.italic = in.Byte() != 0;
            t.charset = in.Byte();
        }
        t.faceName = in.String();
    }
}

void ReadItemTail(Cursor& in, DialogItemTemplate& item) {
    item.windowClass = in.Field();
    item.text = in.Field();
    const WORD extra = in.Word();
    item.creationData = in.Bytes(extra);
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
    Cursor in(bytes);
    DialogTemplate t;
    const WORD version = in.Word();
    const WORD signature = in.Word();
    const bool extended = in.ok() && version == 1 && signature == kOrdinalMark;
    Cursor header(bytes);
    WORD count = 0;
    if (extended) {
        in.Dword();  // help id
        t.exStyle = in.Dword();
        t.style = in.Dword();
        count = in.Word();
        ReadHeaderTail(in, t, true);
    } else {
        t.style = header.Dword();
        t.exStyle = header.Dword();
        count = header.Word();
        ReadHeaderTail(header, t, false);
    }
    Cursor& body = extended ? in : header;
    for (WORD i = 0; i < count && body.ok(); ++i) {
        body.AlignTo4();
        DialogItemTemplate item;
        if (extended) {
            body.Dword();  // help id
            item.exStyle = body.Dword();
            item.style = body.Dword();
        } else {
            item.style = body.Dword();
            item.exStyle = body.Dword();
        }
        item.x = body.Short();
        item.y = body.Short();
        item.cx = body.Short();
        item.cy = body.Short();
        item.id = extended ? body.Dword() : body.Word();
        ReadItemTail(body, item);
        t.items.push_back(std::move(item));
    }
    if (!body.ok()) {
        return std::nullopt;
    }
    return t;
}

}  // namespace plat::dialogs
