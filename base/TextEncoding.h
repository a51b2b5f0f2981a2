#pragma once
#include <string>
#include <string_view>

// The bytes of a text file and its text: the settings file, a CSV list.

enum class TTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// UTF-8 or UTF-16 (either byte order) after their byte-order mark, else the
// ANSI code page; `encoding` tells which. Bytes that do not form UTF-8
// become U+FFFD.
std::u16string DecodeText(std::string_view bytes, TTextEncoding& encoding);
std::u16string DecodeText(std::string_view bytes);
// And back, with the mark of the encoding (none for the ANSI code page). In
// UTF-8 a lone surrogate becomes U+FFFD, as ToUtf8 writes it.
std::string EncodeText(std::u16string_view text, TTextEncoding encoding);
