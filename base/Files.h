#pragma once
#include <optional>
#include <string>
#include <string_view>

// Paths and the few file operations the settings need. Paths are UTF-16;
// "\" and "/" both separate folders.

std::u16string ExtractFileDir(std::u16string_view path);   // without the trailing separator
std::u16string ExtractFileName(std::u16string_view path);
std::u16string ChangeFileExt(std::u16string_view path, std::u16string_view ext);
std::u16string IncludeTrailingPathDelimiter(std::u16string_view path);

bool FileExists(std::u16string_view path);  // a file, not a folder
bool DirectoryExists(std::u16string_view path);
// Creates the folder and every missing parent; false when that fails.
bool ForceDirectories(std::u16string_view path);
// Creates a new empty file (never one that exists); false when that fails.
bool CreateEmptyFile(std::u16string_view path);
bool DeleteFileAt(std::u16string_view path);
// The whole file; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(std::u16string_view path);
// Writes a file beside the target and renames it over the target, so the
// target holds either its old bytes or the new ones, never a part. Throws
// EFCreateError when the file cannot be written.
void WriteFileReplacing(std::u16string_view path, std::string_view bytes);
// Renames a finished file over the target (replacing it); on failure the
// finished file is deleted and EFCreateError names the target.
void RenameFileReplacing(std::u16string_view from, std::u16string_view to);
// The name of the file such a write makes beside the target.
std::u16string ReplacingTempName(std::u16string_view path);
// Renames a finished file over the target, which may exist; false when that fails.
bool MoveFileReplacing(std::u16string_view from, std::u16string_view to);
