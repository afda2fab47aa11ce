// The keys Highlight and CrossMarks: read with the host's defaults, written
// only once the player changed a switch, so that a file of a player who never
// touched them stays byte for byte as it was.
#include <string>

#include "core/state.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace {

class SwitchSettings : public StoreTest {
 protected:
  std::string Path() const { return Folder() + "vennix.ini"; }
  std::string Saved() const { return ReadText(Path()); }
  // A run of the program: load, what the player does, save.
  static void Run(void (*play)()) {
    ResetGameState();
    SETTINGS("get");
    play();
    SETTINGS("save");
  }
};

void Untouched() {}

TEST_F(SwitchSettings, UntouchedSwitchesLeaveTheFileAsItWas) {
  Run(Untouched);
  const std::string first = Saved();
  EXPECT_EQ(first.find("Highlight"), std::string::npos);
  EXPECT_EQ(first.find("CrossMarks"), std::string::npos);
  EXPECT_EQ(Game.Highlight, 0);
  EXPECT_EQ(Game.CrossMarks, 0);
  Run(Untouched);
  EXPECT_EQ(Saved(), first);

  // The page's host starts with the highlight on, and still writes nothing.
  headless::SetSwitchDefaults(1, 0);
  Run([] {
    EXPECT_EQ(Game.Highlight, 1);
    EXPECT_EQ(Game.CrossMarks, 0);
  });
  EXPECT_EQ(Saved(), first);
}

TEST_F(SwitchSettings, AChangedSwitchIsWrittenAfterTheOtherKeysAndReadBack) {
  Run(Untouched);
  const std::string plain = Saved();
  Run([] { Game.Highlight ^= 1; });
  EXPECT_EQ(Saved(), plain + "Highlight= 1\r\n");
  Run([] {
    EXPECT_EQ(Game.Highlight, 1);
    Game.CrossMarks ^= 1;
  });
  EXPECT_EQ(Saved(), plain + "Highlight= 1\r\nCrossMarks= 1\r\n");
  // Once in the file, the key keeps what the player chose, over the host's
  // default too.
  headless::SetSwitchDefaults(0, 0);
  Run([] { Game.Highlight ^= 1; });
  EXPECT_EQ(Saved(), plain + "Highlight= 0\r\nCrossMarks= 1\r\n");
  headless::SetSwitchDefaults(1, 1);
  Run([] {
    EXPECT_EQ(Game.Highlight, 0);
    EXPECT_EQ(Game.CrossMarks, 1);
  });

  // Toggled twice in a run, a switch is as it was: nothing is written.
  headless::SetSwitchDefaults(0, 0);
  WriteText(Path(), plain);
  Run([] {
    Game.CrossMarks ^= 1;
    Game.CrossMarks ^= 1;
  });
  EXPECT_EQ(Saved(), plain);
}

TEST_F(SwitchSettings, HandWrittenValuesAreReadAsEveryKeyAndKeptUntilChanged) {
  const std::string file = "[All]\r\nHighlight=&H1\r\nCrossMarks=  1.6\r\n";
  WriteText(Path(), file);
  Run([] {
    EXPECT_EQ(Game.Highlight, 1);
    EXPECT_EQ(Game.CrossMarks, 2);
  });
  const std::string saved = Saved();
  EXPECT_NE(saved.find("Highlight=&H1\r\nCrossMarks=  1.6\r\n"), std::string::npos);
  WriteText(Path(), "[All]\r\nHighlight=\r\n");
  headless::SetSwitchDefaults(1, 0);
  Run([] { EXPECT_EQ(Game.Highlight, 0); });  // present and empty: 0, not the default
}

}  // namespace
