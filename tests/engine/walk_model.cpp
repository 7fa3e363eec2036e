// The sweep's model: the rules in the order the sweep promises them, nothing more.
#include "tests/engine/walk_model.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/fs/base/file_services.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

class Model {
 public:
  Model(const std::string& typed, bool confirm, const std::function<bool(int)>& answer)
      : m_typed(typed), m_confirm(confirm), m_answer(answer) {}

  void ScanDrive(char letter, ModelEntry& root) {
    const std::string rootText = std::string(1, letter) + ":\\";
    bool first = true;
    for (ModelEntry& entry : root.entries) {
      if (!first) m_log.push_back("pump");
      first = false;
      if (entry.directory) {
        Walk(entry, rootText + entry.name);  // a top-level directory: never compared
        continue;
      }
      m_log.push_back("status " + entry.name);
      if (SameName(entry.name, m_typed)) HandOver(entry, rootText + entry.name);
    }
  }

  std::vector<std::string> m_log;

 private:
  void Walk(ModelEntry& dir, const std::string& path) {
    for (ModelEntry& entry : dir.entries) {  // first pass: every entry
      const std::string full = path + "\\" + entry.name;
      m_log.push_back("status " + full);
      if (SameName(entry.name, m_typed)) HandOver(entry, full);
    }
    for (ModelEntry& entry : dir.entries) {  // second pass: every subdirectory
      if (!entry.directory || entry.gone) continue;
      const std::string full = path + "\\" + entry.name;
      Walk(entry, full);
      if (m_typed == full && std::all_of(entry.entries.begin(), entry.entries.end(),
                                         [](const ModelEntry& e) { return e.gone; }))
        entry.gone = true;  // removed: it was empty
    }
  }

  void HandOver(ModelEntry& entry, const std::string& path) {
    m_log.push_back("found " + std::to_string(++m_found));
    bool proceed = true;
    if (m_confirm) {
      m_log.push_back("ask Deleting " + path + "\n Are you sure?|Confirm");
      proceed = m_answer(m_questions++);
    }
    if (!proceed || entry.directory) return;
    entry.gone = true;
    m_log.push_back("row " + path + "| - deleted|1");
  }

  const std::string&               m_typed;
  const bool                       m_confirm;
  const std::function<bool(int)>&  m_answer;
  int                              m_found = 0;
  int                              m_questions = 0;
};

void PathsLeft(const ModelEntry& dir, const std::string& prefix, std::vector<std::string>* out) {
  for (const ModelEntry& entry : dir.entries) {
    if (entry.gone) continue;
    out->push_back(prefix + entry.name);
    if (entry.directory) PathsLeft(entry, prefix + entry.name + "/", out);
  }
}

}  // namespace

ModelEntry ReadModelTree(const std::string& path) {
  ModelEntry dir;
  dir.directory = true;
  DIR* stream = opendir(path.c_str());
  if (!stream) return dir;
  while (const dirent* d = readdir(stream)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (lstat((path + "/" + name).c_str(), &st) != 0) continue;
    ModelEntry entry = S_ISDIR(st.st_mode) ? ReadModelTree(path + "/" + name) : ModelEntry{};
    entry.name = name;
    dir.entries.push_back(std::move(entry));
  }
  closedir(stream);
  return dir;
}

std::vector<std::string> ModelSweep(std::vector<ModelDrive>& drives, const std::string& typed,
                                    bool confirm, const std::function<bool(int)>& answer) {
  std::sort(drives.begin(), drives.end(),
            [](const ModelDrive& a, const ModelDrive& b) { return a.letter < b.letter; });
  Model model(typed, confirm, answer);
  for (ModelDrive& drive : drives)
    if (drive.type == DRIVE_FIXED) model.ScanDrive(drive.letter, drive.root);
  return model.m_log;
}

std::vector<std::string> ModelPathsLeft(const ModelEntry& root) {
  std::vector<std::string> paths;
  PathsLeft(root, "", &paths);
  std::sort(paths.begin(), paths.end());
  return paths;
}
