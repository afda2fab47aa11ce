// UTF-8 and UTF-16 conversions for the Windows API, and paths without the
// 260-character limit.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The path in wide characters. A path beyond the classic limit is made full
// and given the "\\?\" prefix ("\\?\UNC\" for a share) so the file calls
// take it whole, however long.
std::wstring LongPath(const std::string& path);
