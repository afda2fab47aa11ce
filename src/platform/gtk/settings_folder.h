// Where the Linux program keeps its settings file, from the folder of its
// program file. Plain POSIX: no GTK, so the file tests link it too.
#pragma once

#include <string>

namespace gtkhost {

// The settings folder of a program file in programFolder (with its trailing
// separator): that folder when the player may write to it and it is no system
// folder (under /usr, /bin, /sbin or /opt), else $XDG_CONFIG_HOME/vennix/
// (~/.config/vennix/ when that is unset or not absolute), made when missing.
// Caller: SettingsFolder, with the folder of the running program.
std::string SettingsFolderFor(const std::string& programFolder);

}  // namespace gtkhost
