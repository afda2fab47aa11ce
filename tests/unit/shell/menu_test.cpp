// The popup menu as built, its check marks and the shortcut table.
#include "shell/menu.h"
#include "shell_fixture.h"

namespace {

using MenuTest = ShellTest;

// The ids are the numbers the commands arrive with, from the menu and the
// shortcuts alike; 0 marks a separator.
TEST_F(MenuTest, HoldsEveryCommandOnceBetweenSixSeparators) {
  const std::vector<std::pair<uint16_t, std::string>> expected = {
      {501, "New Game"},
      {0, ""},
      {503, "Easy"},
      {504, "Medium"},
      {505, "Hard"},
      {0, ""},
      {521, "Solve"},
      {0, ""},
      {514, "Show Stats"},
      {515, "Show Time"},
      {506, "Show Circle Numbers"},
      {507, "Show Line Numbers"},
      {508, "Show CrossOver List"},
      {510, "Small Font"},
      {517, "Celebrate"},
      {520, "Quick Solve"},
      {518, "Hide Circles"},
      {513, "AutoSave Game"},
      {509, "Pre-Scramble Pause"},
      {0, ""},
      {511, "Save Game"},
      {512, "Restore Game"},
      {0, ""},
      {516, "Show Records"},
      {519, "Reset Records"},
      {0, ""},
      {502, "Exit"},
  };
  CREATECO();
  const std::vector<headless::MenuEntry> menu = headless::Menu();
  ASSERT_EQ(menu.size(), expected.size());
  for (size_t i = 0; i < menu.size(); i++) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(menu[i].separator, expected[i].first == 0);
    EXPECT_EQ(menu[i].command, expected[i].first);
    EXPECT_EQ(menu[i].text, expected[i].second);
    EXPECT_EQ(menu[i].state, 0u);
  }
}

TEST_F(MenuTest, DifficultyMarksFollowTheCircleCountAlone) {
  const struct {
    int32_t circles;
    uint16_t checked;  // 0: none
  } cases[] = {{5, IDM_EASY}, {8, IDM_MEDIUM}, {12, IDM_HARD}, {7, 0}, {13, 0}, {0, 0}, {-5, 0}};
  CREATECO();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.circles);
    Game.CircleCount = c.circles;
    Game.LineCount = 30;  // plays no part
    SETMENUS();
    for (uint16_t id : {IDM_EASY, IDM_MEDIUM, IDM_HARD})
      EXPECT_EQ(Mark(id), id == c.checked ? MFS_CHECKED : 0);
  }
}

TEST_F(MenuTest, SwitchMarksFollowTheirFlags) {
  const std::pair<uint16_t, int32_t GameState::*> switches[] = {
      {IDM_CNUMBERS, &GameState::ShowCNumbers},   {IDM_LNUMBERS, &GameState::ShowLNumbers},
      {IDM_CROSSLIST, &GameState::ShowCrossList}, {IDM_PAUSE, &GameState::ShowPause},
      {IDM_STATS, &GameState::ShowStats},         {IDM_HIDECIRCLES, &GameState::HideCircles},
      {IDM_SMALLFONT, &GameState::SmallFont},     {IDM_TIME, &GameState::ShowTime},
      {IDM_AUTOSAVE, &GameState::AutoSave},       {IDM_CELEBRATE, &GameState::Celebrate},
      {IDM_QUICKSOLVE, &GameState::QuickSolve},
  };
  CREATECO();
  // Each switch on alone (also as -1, which counts as on), then all off.
  for (const auto& [command, flag] : switches) {
    for (int32_t on : {1, -1}) {
      SCOPED_TRACE(command);
      ResetGameState();
      Game.*flag = on;
      SETMENUS();
      for (const auto& [other, unused] : switches)
        EXPECT_EQ(Mark(other), other == command ? MFS_CHECKED : 0);
    }
  }
  ResetGameState();
  SETMENUS();
  // The commands that are no switch never carry a mark.
  for (uint16_t id : {IDM_NEWGAME, IDM_SOLVE, IDM_SAVEGAME, IDM_RESTOREGAME, IDM_SHOWRECORDS,
                      IDM_RESETRECORDS, IDM_EXIT})
    EXPECT_EQ(Mark(id), 0);
  for (const auto& [command, unused] : switches) EXPECT_EQ(Mark(command), 0);
}

// The four menu shortcuts, then undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z),
// then the puzzle's keys: Ctrl+C, Ctrl+V and the plain letters R, D and F, and
// the plain letters G (highlight) and X (crossing marks).
TEST_F(MenuTest, ShortcutsAreCtrlNHLAndSThenUndoAndRedo) {
  BUILDACC();
  const std::vector<Accelerator> table = headless::Accelerators();
  const Accelerator expected[] = {{9, 78, 501}, {9, 72, 518}, {9, 76, 508},  {9, 83, 521},
                                  {9, 90, 530}, {9, 89, 531}, {13, 90, 531}, {9, 67, 537},
                                  {9, 86, 538}, {1, 82, 532}, {1, 68, 533},  {1, 70, 534},
                                  {1, 71, 535}, {1, 88, 536}};
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].flags, expected[i].flags);
    EXPECT_EQ(table[i].key, expected[i].key);
    EXPECT_EQ(table[i].command, expected[i].command);
  }
}

}  // namespace
