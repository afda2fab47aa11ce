// The added keys (Highlight, CrossMarks, DailyDate, DailyBest): read with
// their defaults, written only once a value changed, so that a file of a
// player who never touched the additions stays byte for byte as it was.
#include <string>

#include "core/state.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace {

class AddedSettings : public StoreTest {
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

TEST_F(AddedSettings, UntouchedSwitchesLeaveTheFileAsItWas) {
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

TEST_F(AddedSettings, AChangedSwitchIsWrittenAfterTheOtherKeysAndReadBack) {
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

TEST_F(AddedSettings, HandWrittenValuesAreReadAsEveryKeyAndKeptUntilChanged) {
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

// The daily puzzle's date and best time are one record, written together;
// and a run that saves more than once (the page saves as it goes) compares
// each save with the one before, so a switch turned back is written back.
TEST_F(AddedSettings, ARecordIsWrittenWholeAndEachSaveFollowsTheLast) {
  Run(Untouched);
  const std::string plain = Saved();
  Run([] { Game.DailyBest = 40; });
  EXPECT_EQ(Saved(), plain + "DailyDate= 0\r\nDailyBest= 40\r\n");

  WriteText(Path(), plain);
  ResetGameState();
  SETTINGS("get");
  Game.Highlight = 1;
  SETTINGS("save");
  EXPECT_EQ(Saved(), plain + "Highlight= 1\r\n");
  Game.Highlight = 0;
  SETTINGS("save");
  EXPECT_EQ(Saved(), plain + "Highlight= 0\r\n");
}

}  // namespace
