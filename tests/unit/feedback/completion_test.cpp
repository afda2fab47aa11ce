// Completion and the records: what is recorded, shown, played and said when a
// puzzle is solved, and the "Reset Records" and "Show Records" messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/state.h"
#include "feedback/completion.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "store/settings.h"
#include "temporary_folder.h"
#include "view/surface.h"

namespace {

using Kind = headless::RasterOp::Kind;

// Starts each test with empty arrays, an attached board surface, all three records at 4000 ticks
// and a running clock, so that a stopped timer afterwards is the doing of the call under test.
class CompletionTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    SurfaceAttach(MainWindow, IDC_BOARD, SurfaceMode::Buffered);
    Game.RecordEasy = 4000;
    Game.RecordMedium = 4000;
    Game.RecordHard = 4000;
    TimerStart(ID_TIMER, TIMER_PERIOD_MS);
    VoiceCreate();
    // Must come last: the tests compare the whole log, so entries left by the set-up would fail
    // them.
    headless::ClearLog();
  }

  // The status lines drawn (at their place on the 800 x 800 client area),
  // and how many drawings were shown.
  static std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    // Only text at (10, 750) counts as a status line; text drawn elsewhere is passed over. The
    // order of drawing is kept.
    for (const headless::RasterOp& op : headless::RasterOps())
      if (op.kind == Kind::Text && op.x1 == 10 && op.y1 == 750) texts.push_back(op.text);
    return texts;
  }
  // Counts Show operations, not the single texts or shapes, so everything drawn before one Show is
  // one drawing.
  static int Drawings() {
    std::vector<headless::RasterOp> ops = headless::RasterOps();
    return static_cast<int>(std::count_if(ops.begin(), ops.end(),
                                          [](const auto& op) { return op.kind == Kind::Show; }));
  }
};

// One solved puzzle and what must follow. The circle count picks the record: 5 is Easy, 8 Medium,
// 12 Hard, and 10 belongs to none.
struct SolveCase {
  const char* name;
  int32_t showTime;
  int32_t celebrate;
  int32_t circleCount;
  int32_t ticks;
  int32_t record;              // of the difficulty played (all three start at it)
  int32_t easy, medium, hard;  // records afterwards
  std::string status;
  bool newRecord;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.name; }

const std::string solved = "Graph solved!";
const std::u16string plainSentence = u"Congratulations - you solved the Graph !";
const std::u16string recordSentence =
    u"Congratulations - you solved the Graph and set a new record!";

class Solve : public CompletionTest, public testing::WithParamInterface<SolveCase> {};

TEST_P(Solve, RecordsShowsAndCelebrates) {
  const SolveCase& c = GetParam();
  Game.ShowTime = c.showTime;
  Game.Celebrate = c.celebrate;
  Game.CircleCount = c.circleCount;
  Game.Ticks = c.ticks;
  // All three start equal, so a time written to the wrong difficulty shows up as a changed record.
  Game.RecordEasy = Game.RecordMedium = Game.RecordHard = c.record;

  CELEBRAT();

  EXPECT_EQ(Game.RecordEasy, c.easy);
  EXPECT_EQ(Game.RecordMedium, c.medium);
  EXPECT_EQ(Game.RecordHard, c.hard);
  EXPECT_EQ(Game.Ticks, c.ticks);
  // Shown by exactly one drawing, then cleared without another.
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.status});
  EXPECT_EQ(Drawings(), 1);
  EXPECT_EQ(Game.StatusText, "");
  // The sentence is set even with Celebrate at 0; only the sound and the speaking depend on that
  // option.
  EXPECT_EQ(Game.SpeechText, c.newRecord ? recordSentence : plainSentence);

  EXPECT_FALSE(headless::TimerRunning(ID_TIMER));
  // The log is compared whole and in order: the timer stops first, then the sound plays, then the
  // sentence is spoken. A quiet solve logs the stop alone.
  std::vector<std::string> expected{"TimerStop 523"};
  if (c.celebrate != 0) {
    expected.push_back("Sound winner");
    expected.push_back(c.newRecord
                           ? "Speak Congratulations - you solved the Graph and set a new record!"
                           : "Speak Congratulations - you solved the Graph !");
  }
  EXPECT_EQ(headless::Log(), expected);
}

// A tick is a quarter of a second: 51 ticks read 12.75s, 3 read 0.75s. A record needs strictly
// fewer ticks than the old one, so 4000 against 4000 changes nothing, nor does 0 against -5. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Solve,
    testing::Values(
        SolveCase{"EasyShorter", 1, 1, 5, 51, 4000, 51, 4000, 4000,
                  solved + "  New Easy record: 12.75s", true},
        SolveCase{"MediumShorter", 1, 1, 8, 50, 4000, 4000, 50, 4000,
                  solved + "  New Medium record: 12.50s", true},
        SolveCase{"HardShorterQuietly", 1, 0, 12, 3, 10000, 10000, 10000, 3,
                  solved + "  New Hard record: 0.75s", true},
        SolveCase{"BeforeTheFirstTick", 1, 1, 5, 0, 4000, 0, 4000, 4000,
                  solved + "  New Easy record: 0.00s", true},
        SolveCase{"EqualIsNoRecord", 1, 1, 5, 4000, 4000, 4000, 4000, 4000, solved, false},
        SolveCase{"LongerIsNoRecord", 1, 1, 8, 4001, 4000, 4000, 4000, 4000, solved, false},
        SolveCase{"ClockOff", 0, 1, 12, 3, 4000, 4000, 4000, 4000, solved, false},
        SolveCase{"ClockOnAsAnyNonzero", 2, 0, 12, 3, 4000, 4000, 4000, 3,
                  solved + "  New Hard record: 0.75s", true},
        SolveCase{"NoDifficulty", 1, 1, 10, 3, 4000, 4000, 4000, 4000, solved, false},
        SolveCase{"CelebrateAsAnyNonzero", 1, -1, 10, 3, 4000, 4000, 4000, 4000, solved, false},
        // A record from the settings file is compared as it stands.
        SolveCase{"NegativeRecord", 1, 0, 5, 0, -5, -5, -5, -5, solved, false}),
    [](const testing::TestParamInfo<SolveCase>& p) { return std::string(p.param.name); });

// The first call lowers the Medium record from 4000 to 50. The second compares the same 50 ticks
// with that 50, which is not shorter, so it gives the plain status and sentence, yet the winner
// sound plays again.
TEST_F(CompletionTest, SolvingAgainRepeatsTheCelebrationWithoutANewRecord) {
  Game.ShowTime = 1;
  Game.Celebrate = 1;
  Game.CircleCount = 8;
  Game.Ticks = 50;
  CELEBRAT();
  CELEBRAT();
  EXPECT_EQ(Game.RecordMedium, 50);
  EXPECT_EQ(DrawnTexts(),
            (std::vector<std::string>{solved + "  New Medium record: 12.50s", solved}));
  EXPECT_EQ(headless::CountLog("Sound winner"), 2);
  EXPECT_EQ(headless::CountLog("Speak Congratulations - you solved the Graph !"), 1);
  EXPECT_EQ(Game.SpeechText, plainSentence);
}

TEST_F(CompletionTest, ResetThenShowRecords) {
  Game.RecordEasy = 51;
  Game.RecordMedium = 50;
  Game.RecordHard = 3;
  SHOWRECO();
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Records: E-12.75s M-12.50s H-0.75s"});
  EXPECT_EQ(Game.StatusText, "");

  // Drops the earlier drawings so that the next check sees one message only. The log is left to
  // grow, as the beeps are counted over all three calls at the end.
  headless::ClearRasterOps();
  RESETREC();
  // A reset record is 10000 ticks, shown below as 2500.00s, and not the 4000 of a first start.
  EXPECT_EQ(Game.RecordEasy, 10000);
  EXPECT_EQ(Game.RecordMedium, 10000);
  EXPECT_EQ(Game.RecordHard, 10000);
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Records reset!"});
  EXPECT_EQ(Game.StatusText, "");

  headless::ClearRasterOps();
  SHOWRECO();
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Records: E-2500.00s M-2500.00s H-2500.00s"});
  EXPECT_EQ(Drawings(), 1);
  EXPECT_EQ(Game.StatusText, "");

  // Two beeps each, and the clock left running.
  EXPECT_EQ(headless::Log(), std::vector<std::string>(6, "Beep"));
  EXPECT_TRUE(headless::TimerRunning(ID_TIMER));
}

// The records of a first start, with no settings file yet.
TEST_F(CompletionTest, DefaultRecordsShowAsAThousandSeconds) {
  // Kept as a named local so that the folder lasts until the end of the test, past the reading of
  // the settings.
  const TemporaryWorkingFolder folder;
  headless::SetSettingsFolder(folder.Folder());
  ResetGameState();
  SETTINGS("get");
  headless::ClearRasterOps();
  SHOWRECO();
  // 4000 ticks at four to the second.
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Records: E-1000.00s M-1000.00s H-1000.00s"});
}

}  // namespace
