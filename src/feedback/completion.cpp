// Completion of a puzzle and the three records: the clock stops, a faster
// solve of a preset difficulty becomes its record, the message is shown once
// and the game celebrates. Also the "Reset Records" and "Show Records"
// messages.
//
// Every message is a short one: it stays on the screen until the next drawing.
#include "feedback/completion.h"

#include <string>

#include "core/daily.h"
#include "core/difficulty.h"
#include "core/lock.h"
#include "core/state.h"
#include "core/texts.h"
#include "platform/audio.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "view/short_message.h"

namespace {

// "Reset Records" sets every record to 2500 s, above the 1000 s of a fresh
// installation, so that any later solve under 2500 s is a record.
constexpr int32_t ResetRecordTicks = 10000;

constexpr const char* DailyBestLabel = "  New daily best: ";

void BeepTwice() {
  SystemBeep();
  SystemBeep();
}

}  // namespace

void CELEBRAT() {
  std::string status;
  std::u16string sentence;
  bool celebrate = false;
  {
    GameGuard guard(GameLock());
    TimerStop(ID_TIMER);

    bool newRecord = false;
    std::string recordText;
    // The daily puzzle keeps a best time of its own; a puzzle from a code or
    // started again is one the player may know, and sets no record.
    const PuzzleSource source = CurrentPuzzleSource();
    if (Game.ShowTime != 0 && source == PuzzleSource::Daily) {
      const int32_t date = CurrentDailyDate();
      if (Game.DailyDate != date || Game.Ticks < Game.DailyBest) {
        Game.DailyDate = date;
        Game.DailyBest = Game.Ticks;
        newRecord = true;
        recordText = DailyBestLabel + TimeText(Game.Ticks);
      }
    }
    if (Game.ShowTime != 0 && source == PuzzleSource::Fresh) {
      if (const Difficulty* difficulty = DifficultyFor(Game.CircleCount)) {
        int32_t& record = Game.*difficulty->record;
        if (Game.Ticks < record) {
          record = Game.Ticks;
          newRecord = true;
          recordText = difficulty->recordLabel + TimeText(record);
        }
      }
    }
    status = "Graph solved!" + recordText;

    Game.SpeechText = u"Congratulations - you solved the Graph ";
    Game.SpeechText += newRecord ? u"and set a new record!" : u"!";
    sentence = Game.SpeechText;
    celebrate = Game.Celebrate != 0;
  }

  // The sound plays to its end (two seconds) while the message is up.
  ShowShortMessage(status, [&] {
    if (celebrate) {
      SoundPlayWinner();
      VoiceSpeak(sentence);
    }
  });
}

void RESETREC() {
  {
    GameGuard guard(GameLock());
    for (const Difficulty& d : Difficulties) Game.*d.record = ResetRecordTicks;
  }
  ShowShortMessage("Records reset!", BeepTwice);
}

void SHOWRECO() {
  std::string records;
  {
    GameGuard guard(GameLock());
    records = "Records: E-" + TimeText(Game.RecordEasy) + " M-" + TimeText(Game.RecordMedium) +
              " H-" + TimeText(Game.RecordHard);
  }
  ShowShortMessage(records, BeepTwice);
}
