// A profile file held in memory: lookups and edits that keep every byte of
// the lines they do not change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::profile {

// Lines end at LF, CR LF or a lone CR. A line whose first non-blank byte is
// '[' is a section header (the name runs to the first ']'); one starting
// with ';' is a comment; any other line with '=' is a key. Lines above the
// first header belong to no section. Where a name occurs twice, the first
// section, and the first key within it, is the one that counts.
class ProfileText {
  public:
    ProfileText(std::string text, unsigned codePage);

    const std::string& Text() const { return text_; }

    // The value of key, blanks trimmed and one pair of enclosing quotes
    // (double or single) removed.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // Names as they stand in the file, each once, in file order.
    std::vector<std::string_view> SectionNames() const;
    std::vector<std::string_view> KeyNames(std::string_view section) const;

    // False for names and values that, written, would read back as other
    // lines: line breaks anywhere, ']' in a section, '=' in a key or a key
    // that starts like a header or a comment. The edits below expect
    // arguments that pass.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

    // Changes the value of key in place, else adds the key after the last
    // key of its section, else adds the section at the end of the text; new
    // lines take the text's line ending. Returns whether the text changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of key in the section.
    bool DeleteKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    bool DeleteSection(std::string_view section);

  private:
    enum class LineKind { kOther, kHeader, kKey };
    struct Line {
        std::size_t begin = 0;
        std::size_t contentEnd = 0;  // start of the line end
        std::size_t end = 0;         // after the line end
        LineKind kind = LineKind::kOther;
        std::size_t nameBegin = 0;  // header: section name; key: key name
        std::size_t nameEnd = 0;
        std::size_t valueBegin = 0;  // key: first byte after '=' and its blanks
    };
    struct Section {
        std::size_t header = 0;  // index of the header line
        std::size_t end = 0;     // index after its last line
    };

    void Parse();
    std::string_view Name(const Line& line) const;
    Line ParseLine(std::size_t begin, std::size_t contentEnd, std::size_t end) const;
    std::optional<std::size_t> FindSection(std::string_view name) const;
    std::optional<std::size_t> FindKey(const Section& section, std::string_view key) const;
    std::string_view LineEnding() const;
    void Insert(std::size_t afterLine, std::string_view newLines);
    void EraseLines(const std::vector<std::size_t>& lineIndexes);

    std::string text_;
    unsigned codePage_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
};

}  // namespace plat::profile
