// UTF-8 and UTF-16 conversions for the Windows API, and paths without the
// 260-character limit.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

// The path in wide characters; an absolute path beyond the classic limit gets
// the "\\?\" prefix so the file calls take it whole.
std::wstring LongPath(const std::string& path);
