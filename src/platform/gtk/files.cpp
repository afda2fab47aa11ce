// Where the Linux program keeps its settings file. Its file calls are the
// POSIX ones of posix/files.cpp, which the program compiles in beside this.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/gtk/settings_folder.h"

namespace {

// Folder of the running program file, with its trailing separator, however long.
std::string ProgramFolder() {
  std::string path(PATH_MAX, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return "./";
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.rfind('/') + 1);
}

bool FolderWritable(const std::string& folder) {
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Makes the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

// A folder of the system's own programs: writable for root, yet no place for
// one player's settings (and a package removal would leave them behind).
bool SystemFolder(const std::string& folder) {
  for (const char* prefix : {"/usr/", "/bin/", "/sbin/", "/opt/"})
    if (folder.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

std::string SettingsFolder() { return gtkhost::SettingsFolderFor(ProgramFolder()); }

namespace gtkhost {

std::string SettingsFolderFor(const std::string& programFolder) {
  // A build tree or an unpacked copy keeps its settings beside the program,
  // like the Windows program; an installed one, whose folder the player may
  // not write, keeps them in the player's configuration folder.
  std::string folder = programFolder;
  if (FolderWritable(folder) && !SystemFolder(folder)) return folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  std::string base = config && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
  if (base.back() != '/') base += '/';
  folder = base + "vennix/";
  MakeFolders(folder);
  return folder;
}

}  // namespace gtkhost
