// Writes .res images for the tests, record by record, in the standard layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace restest {

struct Id {
    int ordinal = -1;     // used when text is empty
    std::u16string text;  // a string id
};
inline Id Ord(int n) {
    return Id{n, {}};
}
inline Id Str(std::u16string s) {
    return Id{-1, std::move(s)};
}

class ResBuilder {
  public:
    // Every .res file starts with an empty record of type 0 and name 0.
    ResBuilder() { Add(Ord(0), Ord(0), {}); }

    ResBuilder& Add(const Id& type, const Id& name, const std::vector<std::uint8_t>& data,
                    std::uint16_t language = 0x0409) {
        std::vector<std::uint8_t> header;
        PutId(header, type);
        PutId(header, name);
        while (header.size() % 4 != 0) {
            header.push_back(0);
        }
        Put32(header, 0);         // DataVersion
        Put16(header, 0x1030);    // MemoryFlags
        Put16(header, language);  // LanguageId
        Put32(header, 0);         // Version
        Put32(header, 0);         // Characteristics
        Put32(bytes_, static_cast<std::uint32_t>(data.size()));
        Put32(bytes_, static_cast<std::uint32_t>(header.size() + 8));
        bytes_.insert(bytes_.end(), header.begin(), header.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    static void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        Put16(out, v & 0xFFFF);
        Put16(out, v >> 16);
    }

  private:
    static void PutId(std::vector<std::uint8_t>& out, const Id& id) {
        if (id.text.empty()) {
            Put16(out, 0xFFFF);
            Put16(out, static_cast<std::uint32_t>(id.ordinal));
            return;
        }
        for (char16_t unit : id.text) {
            Put16(out, unit);
        }
        Put16(out, 0);
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace restest
