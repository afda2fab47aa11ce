// Where the Linux program keeps its settings file.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/os_files.h"

namespace {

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

std::string SettingsFolder() {
  // A build tree or an unpacked copy keeps its settings beside the program,
  // like the Windows program; an installed one, whose folder the player may
  // not write, keeps them in the player's configuration folder.
  std::string folder = OsProgramFolder();
  if (OsFolderWritable(folder) && !SystemFolder(folder)) return folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  std::string base = config && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
  if (base.back() != '/') base += '/';
  folder = base + "vennix/";
  OsMakeFolders(folder);
  return folder;
}
