/*
 * Opens and saves situation files, plus the auto-save copies and the orbital data log kept beside
 * them. Relative paths are made absolute against CurrentFolder, or against the data folder.
 * Opening reads the whole file, parses it, and either applies the document or hands a value-list
 * file to its own opener. Saving checks write access, may ask to make the file writable, writes
 * atomically and then moves CurrentFolder. WriteAutoSave sends its save through AutoSaveWriter,
 * which holds the messages and asks the read-only question once per folder; after a full save,
 * ReferencesNotKeptNote compares each body's reference with what a reopen would find.
 */
#include "files/situationfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "engine/bodies.h"
#include "engine/boxslots.h"
#include "engine/calendar.h"
#include "engine/numtext.h"
#include "engine/orbits.h"
#include "files/fileio.h"
#include "files/situation.h"
#include "files/textitems.h"
#include "files/valuelist.h"

namespace molvane {

namespace {

// Only `s` is folded to lower case, so `tail` must be passed in lower case: "TRIP.MOLV" ends with
// ".molv".
bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char a = s[s.size() - tail.size() + i], b = tail[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsAbsolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

// The situation path less its ".molv", in absolute form.
std::string SituationStem(const State& s) {
  std::string name = s.isitname;
  // An empty name or "New" is a situation never saved, so the names built from it go into the data
  // folder.
  if (name.empty() || name == "New") return JoinFolder(s.dataFolder, "New");
  // A path that cannot be made absolute also falls back to "New" in the data folder.
  std::string abs = AbsoluteSituationPath(s, name).value_or(JoinFolder(s.dataFolder, "New"));
  if (EndsWithNoCase(abs, ".molv")) abs.resize(abs.size() - 5);
  return abs;
}

}  // namespace

std::optional<std::string> AbsoluteSituationPath(const State& s, const std::string& path) {
  if (IsAbsolute(path)) return path;
  // A relative CurrentFolder is not used as a base; the data folder takes its place.
  const std::string& base = IsAbsolute(s.CurrentFolder) ? s.CurrentFolder : s.dataFolder;
  return MakeAbsolutePath(path, base);
}

bool OpenSituationFile(State& s, FilesHost& files, EngineHost& engine, const std::string& path) {
  std::optional<std::string> abs = AbsoluteSituationPath(s, path);
  if (!abs) {
    files.message(path + " not found");
    // OpenSucceeded is cleared only in the not-found cases; the other failures return false and
    // leave it as it was.
    s.OpenSucceeded = false;
    return false;
  }
  std::string bytes;
  switch (ReadWholeFile(*abs, MaxSituationFileBytes, bytes)) {
    case ReadFileStatus::Ok: break;
    case ReadFileStatus::NotFound:
      files.message(*abs + " not found");
      s.OpenSucceeded = false;
      return false;
    case ReadFileStatus::TooLarge: files.message(*abs + " is larger than 16 MiB and was not opened"); return false;
    case ReadFileStatus::Failed: files.message(*abs + " could not be read"); return false;
  }
  ReadResult r = ReadSituation(bytes, s);
  switch (r.status) {
    case ReadStatus::Ok: break;
    // A value-list file is parsed again from the raw bytes, and that opener's result is the
    // result.
    case ReadStatus::ValueList: return OpenValueListSituation(s, files, engine, SplitItems(bytes), *abs);
    case ReadStatus::NotSituation: files.message(*abs + " is not a Molvane situation file"); return false;
    case ReadStatus::Damaged: files.message(*abs + " is damaged or incomplete"); return false;
  }
  ApplySituation(s, files, engine, r.doc, *abs);
  // Dropped records do not fail the open: the situation is applied first, then one message lists
  // what was left out.
  if (r.dropped.any())
    files.message(*abs + " holds more than Molvane can keep; left out: " + DescribeDropped(r.dropped));
  return true;
}

std::string CouldNotSave(const std::string& path, int error) {
  return "Could not save " + path + ": " + SystemErrorText(error) + ".";
}

bool WriteSituationFile(State& s, SaveHost& files, const std::string& path, SaveKind kind) {
  std::optional<std::string> abs = AbsoluteSituationPath(s, path);
  if (!abs) {
    files.message(CouldNotSave(path, ENOENT));
    return false;
  }
  // The question only where changing the file's mode lets the save go on.
  int error = 0;
  // Access is checked before anything is written, so that only a mode problem leads to the
  // question and a refusal reports the system's error.
  switch (CheckWriteAccess(*abs, error)) {
    case WriteAccess::Free: break;
    case WriteAccess::ModeForbids:
      if (!files.askYesNo(*abs +
                          " is a Read Only file.\nWould you like to change it's attributes so it may be overwritten?"))
        return false;
      // MakeWritable also fails when the file is still not writable after its mode changes.
      if (!MakeWritable(*abs, &error)) {
        files.message(*abs + " could not be made writable (" + SystemErrorText(error) + "); nothing was saved.");
        return false;
      }
      break;
    case WriteAccess::Refused: files.message(CouldNotSave(*abs, error)); return false;
  }
  // A save that failed moves nothing: the next relative path still means
  // the folder of before.
  if (!SaveFileAtomically(*abs, WriteSituation(DocumentFromState(s)), &error)) {
    files.message(CouldNotSave(*abs, error));
    return false;
  }
  s.CurrentFolder = GetFolderPart(*abs);
  // Only a full situation save reports lost references; auto-save copies skip the note.
  if (kind == SaveKind::Situation) {
    if (const std::string note = ReferencesNotKeptNote(s, *abs); !note.empty()) files.message(note);
  }
  return true;
}

// after[i] starts as the body a reopen finds by the stored name. The box loop then overrides it,
// so the last open box on a body wins.
BodyArray<int16_t> ReferencesAfterReopen(const State& s) {
  BodyArray<int16_t> after{};
  const int n = BodyCount(s);
  for (int i = 1; i <= n; ++i) after[i] = ReferenceByName(s, i);
  // The orbit boxes open in slot order and write the reference their list
  // shows into their body's element reference, unless it is that body.
  for (int k = 1; k <= MaxSlots; ++k) {
    const BoxSlot& box = s.orbitBoxes[k];
    if (!box.inUse) continue;
    const RestoredOrbitBox b = RestoreOrbitBox(s, box);
    // Heading rows, out-of-range indices and a body that refers to itself leave the name-based
    // result in place.
    if (b.object >= 1 && b.object <= n && !b.heading && b.referenceIndex >= 1 && b.referenceIndex <= n &&
        b.referenceIndex != b.object)
      after[b.object] = b.referenceIndex;
  }
  return after;
}

namespace {

// A body as the note names it: its name, and which of the bodies of that
// name it is when others share it.
std::string NoteBodyName(const State& s, int k) {
  // Example: three bodies named "Moon" at 2, 5 and 7; k = 5 counts rank 2 of 3 and gives "Moon
  // (body 2 of the 3 of that name)".
  if (k < 1 || k > BodyCount(s)) return "no body";
  int rank = 0, count = 0;
  for (int j = 1; j <= BodyCount(s); ++j) {
    if (s.objname[j] != s.objname[k]) continue;
    ++count;
    if (j <= k) ++rank;
  }
  const std::string& name = s.objname[k];
  if (count == 1) return name.empty() ? "the body without a name" : name;
  const std::string which = "body " + std::to_string(rank) + " of the " + std::to_string(count);
  return name.empty() ? which + " without a name" : name + " (" + which + " of that name)";
}

}  // namespace

std::string ReferencesNotKeptNote(const State& s, const std::string& path) {
  const BodyArray<int16_t> after = ReferencesAfterReopen(s);
  std::string lines;
  bool sharedName = false, picked = false;
  for (int i = 1; i <= BodyCount(s); ++i) {
    const int now = s.objrefindex[i];
    // Bodies with no valid reference, and those whose reference survives the reopen, get no line.
    if (now < 1 || now > BodyCount(s) || after[i] == now) continue;
    std::string body = NoteBodyName(s, i);
    // A line begins with a capital; a name stays as it is.
    if (s.objname[i].empty()) body[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
    lines += "\n" + body + ": about " + NoteBodyName(s, now) + " now, about " + NoteBodyName(s, after[i]) + " then.";
    (s.objname[now] == s.objref[i] ? sharedName : picked) = true;
  }
  if (lines.empty()) return "";
  // A save to the resume file is worded as kept for the next start, not by its file name.
  const bool resume = IsResumeFilePath(path);
  std::string note = resume ? "The situation was kept for the next start, but when Molvane starts again"
                            : GetFileNamePart(path) + " was saved, but when it is opened again";
  note += " these bodies will be about other bodies than now:" + lines +
          "\nA file keeps a reference by the body's name only, which stands for the last body of that name.";
  if (sharedName) note += " To keep these references, give the bodies they are about names of their own.";
  if (picked) note += " A reference picked in an orbit box is kept while that box stays open.";
  return note;
}

std::string ResumeFilePath(const State& s) { return JoinFolder(s.dataFolder, std::string(ResumeFileName)); }

std::string AutoSaveFileName(const State& s) {
  // Example: isitname "/data/Trip.molv" gives "/data/Trip ~ <date text>.molv", the date text
  // coming from SecondsElapsed.
  return SituationStem(s) + " ~ " + MakeFileDateText(FormatDateTimeText(s.SecondsElapsed)) + ".molv";
}

std::string DataLogFileName(const State& s) { return SituationStem(s) + ".txt"; }

void AppendOrbitalDataFields(std::string& out, const State& s, int i, bool hasRef) {
  // Velocities are divided by the timescale; a timescale of zero or below counts as 1, so nothing
  // is divided by zero.
  const double ts = s.timescale > 0 ? s.timescale : 1.0;
  out += s.objname[i];
  for (double v : {s.objsma[i], s.objecc[i], s.objinc[i], s.objper[i], s.objasc[i], s.objma[i]}) {
    out += ',';
    // Without a reference, the six elements are written as 0, so every body keeps the same number
    // of columns.
    out += ShortText(hasRef ? v : 0.0);
  }
  for (double v : {s.objx[i], s.objy[i], s.objz[i], s.objvx[i] / ts, s.objvy[i] / ts, s.objvz[i] / ts}) {
    out += ',';
    out += ShortText(v);
  }
}

std::string ArchiveRecord(State& s) {
  // One record: the date text, then for each body its name, six elements and six position and
  // velocity values.
  std::string out = MakeFileDateText(FormatDateTimeText(s.SecondsElapsed)) + ",";
  const int n = BodyCount(s);
  for (int i = 1; i <= n; ++i) {
    int k = BodyOfName(s, s.objrefindex[i], s.objref[i]);  // the one it holds, of equal names
    bool hasRef = k > 0 && k != i;
    if (hasRef) ComputeOrbitalElements(s, i, k);
    AppendOrbitalDataFields(out, s, i, hasRef);
    // Bodies are set apart by an empty field, with none after the last.
    if (i < n) out += ", ,";
  }
  out += "\r\n";  // also without bodies, so the next record starts a line
  return out;
}

namespace {

// Holds back the writer's messages, and asks its read-only question once
// per run and folder: the answer given there stands for every later copy.
class AutoSaveWriter : public SaveHost {
 public:
  // Messages go into `held` instead of to the user; the answers live in State, so they last for
  // the run across calls.
  AutoSaveWriter(SaveHost& to, State& s, std::string folder) : to_(to), s_(s), folder_(std::move(folder)) {}
  void message(const std::string& text) override { held.push_back(text); }
  bool askYesNo(const std::string& text) override {
    // A folder already asked about gets its recorded answer; the first question in a folder goes
    // to the real host and is recorded.
    for (const auto& [folder, yes] : s_.autoSaveReadOnlyAnswers) {
      if (folder == folder_) return yes;
    }
    const bool yes = to_.askYesNo(text);
    s_.autoSaveReadOnlyAnswers.emplace_back(folder_, yes);
    return yes;
  }
  std::vector<std::string> held;

 private:
  SaveHost& to_;
  State& s_;
  std::string folder_;
};

// Whether `folder` is told of now: the first failure there in this run.
bool FirstIn(std::vector<std::string>& told, const std::string& folder) {
  // Example: the first failure in "/d/" returns true and records the folder; every later one there
  // returns false.
  if (std::find(told.begin(), told.end(), folder) != told.end()) return false;
  told.push_back(folder);
  return true;
}

}  // namespace

bool WriteAutoSave(State& s, FilesHost& files) {
  std::string name = AutoSaveFileName(s);
  // Copies of an unsaved situation go into the data folder, which may not exist yet. The result is
  // not checked: a folder that cannot be made shows up as a failed save.
  if (s.isitname.empty() || s.isitname == "New") EnsureFolder(s.dataFolder);
  // A folder that refuses the copies or the records would otherwise stop
  // the run with a message at every copy: the first failure of each there
  // is told, once per run.
  const std::string folder = GetFolderPart(name);
  AutoSaveWriter writer(files, s, folder);
  bool ok = WriteSituationFile(s, writer, name, SaveKind::Copy);
  std::string told;
  // Only the first held message is shown; a later failure in a folder already told still makes the
  // result false, with no message.
  if (!writer.held.empty() && FirstIn(s.autoSaveFailureFolders, folder)) {
    told = writer.held.front() + "\nFurther auto-save copies that fail in " + folder + " are not reported.";
  }
  // The data record is appended even when the copy failed, and a failure of either makes the
  // result false.
  if (s.autoSave.dataFile) {
    const std::string log = DataLogFileName(s);
    if (!AppendToFile(log, ArchiveRecord(s))) {
      ok = false;
      if (FirstIn(s.dataLogFailureFolders, GetFolderPart(log))) {
        // Both notices share a single message.
        if (!told.empty()) told += "\n\n";
        told += "Could not add the orbital data record to " + log +
                "; the file is as it was.\nFurther records that fail in " + GetFolderPart(log) + " are not reported.";
      }
    }
  }
  if (!told.empty()) files.message(told);
  return ok;
}

std::string DialogInitialName(const State& s) {
  // For the resume file, the dialog offers the name the situation had before.
  return IsResumeFilePath(s.isitname) ? s.OriginalSituationName : s.isitname;
}

std::string WithSituationExtension(const std::string& path) {
  const std::string name = GetFileNamePart(path);
  // A name with any dot counts as having an extension: "a.b" stays as it is and "trip" becomes
  // "trip.molv". A path ending in "/" has an empty name and is returned unchanged.
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + ".molv";
}

std::string ArchiveFileName(const State& s) {
  const std::string& name = s.isitname;
  // The last four characters are dropped; a name under four characters gives an empty stem, so the
  // result begins " ~ ".
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
  return stem + " ~ " + MakeFileDateText(FormatDateTimeText(s.SecondsElapsed)) + ".molv";
}

std::string AutoSaveEntriesProblem(const std::string& interval, double unitSeconds, const std::string& maxSaves) {
  // A number too small to tell from 0 is 0: below a second, as 0 is.
  const double seconds = ParseNumberPrefix(interval) * unitSeconds;
  float kept = 0;
  // NaN, negatives and any value AssignNumber refuses (the message puts the limit at 3.4E+38) are
  // rejected before the count is checked.
  if (std::isnan(seconds) || seconds < 0 || !AssignNumber(seconds, kept)) {
    return "Save every must be a number from 0 to 3.4E+38 seconds.";
  }
  return TypedCountProblem("Maximum saves", maxSaves);
}

AutoSaveSettings AutoSaveFromEntries(const AutoSaveSettings& old, bool enabled, const std::string& interval,
                                     double unitSeconds, const std::string& maxSaves, bool dataFile) {
  AutoSaveSettings a = old;
  // New settings restart both the count of saves and the schedule.
  a.savesMade = 0;
  a.nextTime = 0;
  float seconds = 0;
  // An interval that does not fit becomes 0, which leaves auto-save off.
  if (!AssignNumber(ParseNumberPrefix(interval) * unitSeconds, seconds)) seconds = 0;
  a.interval = seconds;
  a.maxSaves = WholeFromText(maxSaves, 0);
  // Example: "0.5" with a 60-second unit gives 30 s and is on; "0.5" with a 1-second unit is below
  // 1 and stays off.
  a.enabled = enabled && a.interval >= 1;
  a.dataFile = dataFile;
  return a;
}

void ConsoleSaveHost::message(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// A console cannot ask, so the question is printed and answered no, and a read-only file's mode
// stays as it is.
bool ConsoleSaveHost::askYesNo(const std::string& text) {
  message(text);
  return false;
}

}  // namespace molvane
