// Whole-file reading and safe whole-file writing.
#pragma once

#include <string>
#include <string_view>

namespace molvane {

enum class ReadFileStatus { Ok, NotFound, TooLarge, Failed };

// Reads the file whole when it is a regular file of at most `maxBytes`.
ReadFileStatus ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out);

// Writes `bytes` to a temporary file ".<name>.XXXXXX" in the target's folder
// and renames it over the target (through a symbolic link to the file it
// names). An existing file keeps its permission bits; a new one gets 0666
// less the umask. On failure the old file is as it was, false comes back
// and `error` (when given) holds the system's error number.
// A success also removes the temporary files of earlier saves of the same
// target that never got renamed (a save that was killed); nothing else. A
// save locks its temporary file until the rename, and a locked one is left
// alone: two programs saving one file never take each other's.
bool SaveFileAtomically(const std::string& path, const std::string& bytes, int* error = nullptr);

// The start of a save's temporary name: "." + name, cut short where the
// whole name would be longer than the file system takes (`nameMax` bytes),
// so that a name of the longest length still saves.
std::string SaveTemporaryStem(std::string_view name, size_t nameMax);
// Whether `entry` (a name in a folder) is the temporary file of a save of
// the file named `name`: the stem, "." and six letters or digits.
bool IsSaveTemporaryName(std::string_view entry, std::string_view name, size_t nameMax = 255);

// The system's own words for an error number ("Read-only file system").
std::string SystemErrorText(int error);

// Renames the file beside itself to "<path>.damaged" (or ".damaged-2",
// "-3", ... when that name is taken) and returns the new path; empty when
// it could not be moved.
std::string SetAsideDamagedFile(const std::string& path);

// Appends `bytes` to the file, creating it when missing. An append that
// fails (a full disk, say) leaves the file as it was: cut back to its old
// size, or gone again when this append created it.
bool AppendToFile(const std::string& path, const std::string& bytes);

// Creates the folder and its parents when missing (0777 less the umask);
// on failure `error` (when given) holds the system's error number.
bool EnsureFolder(const std::string& folder, int* error = nullptr);

// How this user stands to writing over the file at `path`: free (also when
// it is missing); forbidden by its mode alone, on a file of this user's on
// a writable file system, so that adding the owner's write permission helps
// (also for the superuser, who is asked as anyone else); or refused for the
// system's reason in `error` (a read-only file system, another user's file).
enum class WriteAccess { Free, ModeForbids, Refused };
WriteAccess CheckWriteAccess(const std::string& path, int& error);

// Whether something of that name exists (a file, a folder, ...).
bool FileExists(const std::string& path);
// Whether the two paths name one existing file (through links too).
bool SameFile(const std::string& a, const std::string& b);
// The process's current folder, ending in "/" (empty when it has gone):
// only for making a path typed on the command line absolute.
std::string CurrentDirectory();

// Adds the owner's write permission; false, with the system's reason in
// `error` when given, when the file stays read-only.
bool MakeWritable(const std::string& path, int* error = nullptr);

}  // namespace molvane
