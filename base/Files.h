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
// The whole file, opened so that others may go on reading, writing, renaming
// or deleting it meanwhile (a registry hive or log a running system holds);
// nothing is locked or written. Nothing when it cannot be read, and then
// the system's reason in `reason`.
std::optional<std::string> ReadFileSharingAll(std::u16string_view path, std::u16string& reason);
// Writes the bytes to a new temporary file beside the target and renames it
// over the target, so the target holds either its old bytes or the new
// ones, never a part. The temporary file goes again on every failure.
// Throws EFCreateError saying which step failed.
void WriteFileReplacing(std::u16string_view path, std::string_view bytes);
// A new empty file beside the target, named after it with a random part and
// ".tmp". It is created exclusively: an existing file of that name (anyone
// else's) is never opened. Throws EFCreateError when the folder takes no
// new file.
std::u16string CreateTempBeside(std::u16string_view target);
// Renames a finished temporary file over the target, which may exist; on
// failure deletes the temporary file and throws EFCreateError saying that
// the target could not be replaced (and whether the temporary file stayed).
void RenameFileReplacing(std::u16string_view temp, std::u16string_view target);
