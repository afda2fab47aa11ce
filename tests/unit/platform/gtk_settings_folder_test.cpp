// Where the Linux program keeps vennix.ini: beside a program the player may
// write to, else, as an installed program, in the player's configuration
// folder ($XDG_CONFIG_HOME/vennix/, by default ~/.config/vennix/), made on
// first use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/gtk/settings_folder.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nullopt) for as long as the
// object lives.
class Environment {
 public:
  Environment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(GtkSettingsFolder, AnInstalledProgramKeepsItsSettingsInTheConfigurationFolder) {
  const TemporaryWorkingFolder home;
  const std::string h = home.Path().string();
  struct Case {
    const char* name;
    std::string programFolder;
    std::optional<std::string> xdgConfigHome;
    std::string expected;
  };
  const Case cases[] = {
      {"installed under /usr, XDG_CONFIG_HOME unset", "/usr/games/", std::nullopt,
       h + "/.config/vennix/"},
      {"installed under /usr/local", "/usr/local/bin/", std::nullopt, h + "/.config/vennix/"},
      {"installed under /opt", "/opt/vennix/", std::nullopt, h + "/.config/vennix/"},
      {"installed in /bin", "/bin/", std::nullopt, h + "/.config/vennix/"},
      {"XDG_CONFIG_HOME set", "/usr/games/", h + "/conf", h + "/conf/vennix/"},
      {"XDG_CONFIG_HOME with a trailing separator", "/usr/games/", h + "/conf2/",
       h + "/conf2/vennix/"},
      {"a relative XDG_CONFIG_HOME is ignored", "/usr/games/", "conf", h + "/.config/vennix/"},
      {"an empty XDG_CONFIG_HOME is ignored", "/usr/games/", "", h + "/.config/vennix/"},
      {"a folder of the player's own: beside the program", h + "/bin/", std::nullopt, h + "/bin/"},
  };
  fs::create_directory(home.Path() / "bin");
  const Environment homeVariable("HOME", h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Environment config("XDG_CONFIG_HOME", c.xdgConfigHome);
    EXPECT_EQ(gtkhost::SettingsFolderFor(c.programFolder), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(GtkSettingsFolder, AFolderThePlayerMayNotWriteSendsTheSettingsToTheConfigurationFolder) {
  const TemporaryWorkingFolder home;
  const std::string h = home.Path().string();
  const fs::path locked = home.Path() / "locked";
  fs::create_directory(locked);
  chmod(locked.c_str(), 0555);
  // Root may write anywhere: then the folder counts as writable, as it is.
  const bool writable = access(locked.c_str(), W_OK) == 0;
  const Environment homeVariable("HOME", h);
  const Environment config("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(gtkhost::SettingsFolderFor(locked.string() + "/"),
            writable ? locked.string() + "/" : h + "/.config/vennix/");
  chmod(locked.c_str(), 0755);
}

}  // namespace
