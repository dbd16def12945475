#include "profile/profile_text.h"

#include <unordered_set>

#include "profile/profile_names.h"

namespace plat::profile {
namespace {

constexpr std::string_view kNewFileLineEnding = "\r\n";

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ProfileText::ProfileText(std::string text, unsigned codePage)
    : text_(std::move(text)), codePage_(codePage) {
    Parse();
}

void ProfileText::Parse() {
    lines_.clear();
    sections_.clear();
    std::size_t begin = 0;
    while (begin < text_.size()) {
        const std::size_t brk = text_.find_first_of("\r\n", begin);
        std::size_t contentEnd = brk == std::string::npos ? text_.size() : brk;
        std::size_t end = contentEnd;
        if (end < text_.size()) {
            end += (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? 2 : 1;
        }
        lines_.push_back(ParseLine(begin, contentEnd, end));
        begin = end;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::kHeader) {
            if (!sections_.empty()) {
                sections_.back().end = i;
            }
            sections_.push_back({i, lines_.size()});
        }
    }
}

std::string_view ProfileText::Name(const Line& line) const {
    return std::string_view(text_.data() + line.nameBegin, line.nameEnd - line.nameBegin);
}

ProfileText::Line ProfileText::ParseLine(std::size_t begin, std::size_t contentEnd,
                                         std::size_t end) const {
    Line line;
    line.begin = begin;
    line.contentEnd = contentEnd;
    line.end = end;
    const std::string_view content(text_.data() + begin, contentEnd - begin);
    // Names are kept as offsets, so that they stay valid when the text moves.
    const auto setName = [&](std::string_view untrimmed) {
        const std::string_view name = TrimBlanks(untrimmed);
        line.nameBegin = begin + static_cast<std::size_t>(name.data() - content.data());
        line.nameEnd = line.nameBegin + name.size();
    };
    std::size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) {
        ++first;
    }
    if (first == content.size() || content[first] == ';') {
        return line;
    }
    if (content[first] == '[') {
        const std::size_t close = content.find(']', first + 1);
        const std::size_t nameEnd = close == std::string_view::npos ? content.size() : close;
        line.kind = LineKind::kHeader;
        setName(content.substr(first + 1, nameEnd - first - 1));
        return line;
    }
    const std::size_t equals = content.find('=', first);
    if (equals == std::string_view::npos) {
        return line;
    }
    line.kind = LineKind::kKey;
    setName(content.substr(first, equals - first));
    std::size_t value = equals + 1;
    while (value < content.size() && IsBlank(content[value])) {
        ++value;
    }
    line.valueBegin = begin + value;
    return line;
}

std::optional<std::size_t> ProfileText::FindSection(std::string_view name) const {
    name = TrimBlanks(name);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (NamesEqual(Name(lines_[sections_[i].header]), name, codePage_)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(const Section& section,
                                                std::string_view key) const {
    key = TrimBlanks(key);
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        if (lines_[i].kind == LineKind::kKey && NamesEqual(Name(lines_[i]), key, codePage_)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileText::Value(std::string_view section,
                                                   std::string_view key) const {
    const auto s = FindSection(section);
    if (!s) {
        return std::nullopt;
    }
    const auto k = FindKey(sections_[*s], key);
    if (!k) {
        return std::nullopt;
    }
    const Line& line = lines_[*k];
    const std::string_view value(text_.data() + line.valueBegin, line.contentEnd - line.valueBegin);
    return Unquote(TrimBlanks(value));
}

std::vector<std::string_view> ProfileText::SectionNames() const {
    std::vector<std::string_view> names;
    std::unordered_set<std::string> seen;
    for (const Section& section : sections_) {
        const std::string_view name = Name(lines_[section.header]);
        if (seen.insert(FoldedName(name, codePage_)).second) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string_view> ProfileText::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    const auto s = FindSection(section);
    if (!s) {
        return names;
    }
    const Section& found = sections_[*s];
    std::unordered_set<std::string> seen;
    for (std::size_t i = found.header + 1; i < found.end; ++i) {
        if (lines_[i].kind == LineKind::kKey &&
            seen.insert(FoldedName(Name(lines_[i]), codePage_)).second) {
            names.push_back(Name(lines_[i]));
        }
    }
    return names;
}

bool ProfileText::CanStore(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = TrimBlanks(key);
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos &&
           !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           (trimmedKey.empty() || (trimmedKey.front() != '[' && trimmedKey.front() != ';')) &&
           !HasLineBreak(value);
}

std::string_view ProfileText::LineEnding() const {
    for (const Line& line : lines_) {
        if (line.end > line.contentEnd) {
            return std::string_view(text_.data() + line.contentEnd, line.end - line.contentEnd);
        }
    }
    return kNewFileLineEnding;
}

void ProfileText::Insert(std::size_t afterLine, std::string_view newLines) {
    const Line& line = lines_[afterLine];
    std::string insertion;
    if (line.end == line.contentEnd) {
        insertion = LineEnding();
    }
    insertion += newLines;
    text_.insert(line.end, insertion);
    Parse();
}

bool ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const std::string eol(LineEnding());
    const auto s = FindSection(section);
    if (!s) {
        std::string added;
        if (!text_.empty() && lines_.back().end == lines_.back().contentEnd) {
            added = eol;
        }
        added.append("[").append(section).append("]").append(eol);
        added.append(key).append("=").append(value).append(eol);
        text_ += added;
        Parse();
        return true;
    }
    const Section& found = sections_[*s];
    if (const auto k = FindKey(found, key)) {
        const Line& line = lines_[*k];
        const std::size_t oldLength = line.contentEnd - line.valueBegin;
        if (std::string_view(text_.data() + line.valueBegin, oldLength) == value) {
            return false;
        }
        text_.replace(line.valueBegin, oldLength, value);
        Parse();
        return true;
    }
    std::size_t last = found.header;
    for (std::size_t i = found.header + 1; i < found.end; ++i) {
        if (lines_[i].kind == LineKind::kKey) {
            last = i;
        }
    }
    Insert(last, std::string(key).append("=").append(value).append(eol));
    return true;
}

void ProfileText::EraseLines(const std::vector<std::size_t>& lineIndexes) {
    std::string kept;
    kept.reserve(text_.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (next < lineIndexes.size() && lineIndexes[next] == i) {
            ++next;
            continue;
        }
        kept.append(text_, lines_[i].begin, lines_[i].end - lines_[i].begin);
    }
    text_ = std::move(kept);
    Parse();
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    const auto s = FindSection(section);
    if (!s) {
        return false;
    }
    const Section& found = sections_[*s];
    key = TrimBlanks(key);
    std::vector<std::size_t> doomed;
    for (std::size_t i = found.header + 1; i < found.end; ++i) {
        if (lines_[i].kind == LineKind::kKey && NamesEqual(Name(lines_[i]), key, codePage_)) {
            doomed.push_back(i);
        }
    }
    if (doomed.empty()) {
        return false;
    }
    EraseLines(doomed);
    return true;
}

bool ProfileText::DeleteSection(std::string_view section) {
    section = TrimBlanks(section);
    std::vector<std::size_t> doomed;
    for (const Section& s : sections_) {
        if (NamesEqual(Name(lines_[s.header]), section, codePage_)) {
            for (std::size_t i = s.header; i < s.end; ++i) {
                doomed.push_back(i);
            }
        }
    }
    if (doomed.empty()) {
        return false;
    }
    EraseLines(doomed);
    return true;
}

}  // namespace plat::profile
