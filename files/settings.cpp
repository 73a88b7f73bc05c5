/*
 * Reads and writes the settings file in the data folder: a preference line, four recent-file
 * lines, then 24 filler lines "rffu 24" down to "rffu 1". ReadSettingsFile fills State from it,
 * SettingsFileText builds it from State, and WriteSettingsFile makes the folder and saves it
 * atomically. UpdateRecentFiles keeps the RecentFiles[1..4] list that both use; slot 0 is never
 * touched.
 */
#include "files/settings.h"

#include "files/fileio.h"
#include "files/textitems.h"

namespace molvane {

namespace {
constexpr size_t kMaxSettingsBytes = 1024 * 1024;
}

std::string SettingsFilePath(const State& s) {
  if (s.dataFolder.empty()) return "molv.dat";
  return s.dataFolder.back() == '/' ? s.dataFolder + "molv.dat" : s.dataFolder + "/molv.dat";
}

void ReadSettingsFile(State& s) {
  std::string bytes;
  if (s.dataFolder.empty() || ReadWholeFile(SettingsFilePath(s), kMaxSettingsBytes, bytes) != ReadFileStatus::Ok)
    return;
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.empty()) return;
  std::string first = lines[0];
  while (!first.empty() && (first.back() == ' ' || first.back() == '\t')) first.pop_back();
  while (!first.empty() && (first.front() == ' ' || first.front() == '\t')) first.erase(0, 1);
  // The line is trimmed of spaces and tabs; anything but exactly "True", "False" included, leaves
  // ArchiveOnSave as it was.
  if (first == "True") s.ArchiveOnSave = true;
  // A short file leaves the later entries unchanged; the filler lines past the fifth are never
  // read.
  for (size_t i = 1; i <= 4 && i < lines.size(); ++i) s.RecentFiles[i] = lines[i];
}

std::string SettingsFileText(const State& s) {
  std::string out = s.ArchiveOnSave ? "True\r\n" : "False\r\n";
  for (int i = 1; i <= 4; ++i) out += s.RecentFiles[i] + "\r\n";
  for (int i = 24; i >= 1; --i) out += "rffu " + std::to_string(i) + "\r\n";
  return out;
}

bool WriteSettingsFile(const State& s) {
  if (s.ScreenSaverMode || s.dataFolder.empty()) return false;
  if (!EnsureFolder(s.dataFolder)) return false;
  return SaveFileAtomically(SettingsFilePath(s), SettingsFileText(s));
}

bool IsFreeRecentEntry(const std::string& entry) { return entry.empty() || entry.rfind("rffu", 0) == 0; }

void UpdateRecentFiles(State& s, const std::string& name) {
  // p stays 5 when the name is not listed, so every entry moves down a place. Example: A,B,C,D
  // with C at 3 gives C,A,B,D.
  int p = 5;
  for (int i = 1; i <= 4; ++i)
    if (s.RecentFiles[i] == name) p = i;
  for (int i = p; i >= 2; --i) s.RecentFiles[i] = s.RecentFiles[i - 1];
  s.RecentFiles[1] = name;
}

}  // namespace molvane
