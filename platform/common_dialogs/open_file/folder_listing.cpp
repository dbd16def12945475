/*
 * Reads a folder into a sorted vector of entries, keeping its subfolders and those other entries
 * whose names match a pattern list. ListFolder asks MatchesFilter about each entry that is not a
 * folder; that splits the list at ';' and tries the patterns in turn until one matches. Names and
 * patterns are decoded to UTF-32 first, so '?' stands for a character and not a byte.
 */
#include "common_dialogs/open_file/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "controls/common/text_case.h"
#include "text/codepage.h"

namespace plat::common_dialogs {
namespace {

bool MatchesPattern(std::u32string_view name, std::u32string_view pattern) {
    // Iterative wildcard matching with one backtrack point for the last '*'.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::u32string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || controls::LowerCase(pattern[p]) ==
                                                             controls::LowerCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::u32string_view::npos) {
            // The last '*' takes one more character and matching resumes behind it. With "*.txt"
            // on "a.b.txt" the first dot matches, 'b' fails against 't', and the retry goes on
            // until the second dot.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only '*' may be left in the pattern, each matching nothing: "a*"
    // accepts "a".
    while (p < pattern.size() && pattern[p] == U'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool MatchesFilter(std::string_view name, std::string_view patterns, UINT codePage) {
    const std::u32string decodedName = text::DecodeText(codePage, name);
    const std::u32string all = text::DecodeText(codePage, patterns);
    std::size_t start = 0;
    // At start == size the last pattern is empty and matches nothing; the next start lies past the
    // end and stops the loop.
    while (start <= all.size()) {
        std::size_t end = all.find(U';', start);
        if (end == std::u32string::npos) {
            end = all.size();
        }
        std::u32string_view pattern(all.data() + start, end - start);
        while (!pattern.empty() && pattern.front() == U' ') {
            pattern.remove_prefix(1);
        }
        // "*.*" matches every name, one without a dot too.
        if (pattern == U"*.*" || (!pattern.empty() && MatchesPattern(decodedName, pattern))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns,
                                    UINT codePage) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // The error_code overloads report a failure without throwing; one in mid-folder ends the loop
    // with the entries read so far.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError);
        // Folders pass whatever the filter says, so that the user can still walk through them.
        if (isFolder || MatchesFilter(name, patterns, codePage)) {
            entries.push_back(FolderEntry{name, isFolder});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [codePage](const FolderEntry& a, const FolderEntry& b) {
                  if (a.isFolder != b.isFolder) {
                      return a.isFolder;
                  }
                  const int order = controls::CompareNoCase(text::DecodeText(codePage, a.name),
                                                            text::DecodeText(codePage, b.name));
                  // Names equal but for case are ordered by their bytes, which keeps the order the
                  // same from one listing to the next.
                  return order != 0 ? order < 0 : a.name < b.name;
              });
    return entries;
}

}  // namespace plat::common_dialogs
